#!/usr/bin/python3
"""Turns each conditional jump of KLIX's resident assembly round in turn (in
the checker's image, ASMCHECK_MUTATE) and runs the checks that should notice:
the twin comparisons for the kit, the handlers' tests for the handlers.
Prints the jumps whose reversal no check notices.  Usage:
tools/mutate_resident.py [workers]  (after make unit)."""

import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
IMAGE = ROOT / "build" / "dos" / "checker"
TESTS = ROOT / "build" / "host" / "asm_check_tests"


def symbols():
    table = {}
    for line in (IMAGE / "resident.syms").read_text().splitlines():
        address, _, name = line.split()
        table[name] = int(address, 16)
    return table


def jumps(table):
    """(address, text) of every jcc the mutation can turn round: not loop
    or jcxz, which have no opposite."""
    found = []
    for line in (IMAGE / "resident.dis").read_text().splitlines():
        m = re.match(r"^\s*([0-9a-f]+):\s+(j(?!mp)[a-z]+)\s+(.*)$", line)
        if m and int(m.group(1), 16) < table["CheckerReturn"] and m.group(2) not in ("jcxz", "jecxz"):
            found.append((int(m.group(1), 16), f"{m.group(2)} {m.group(3)}"))
    return found


def caught(address, handlers):
    environment = dict(os.environ, ASMCHECK_MUTATE=f"{address:x}")
    run = subprocess.run([str(TESTS), "--gtest_filter=" + ("Handlers.*" if handlers else "Resident/*")],
                         env=environment, capture_output=True, text=True)
    return run.returncode != 0


def main():
    workers = int(sys.argv[1]) if len(sys.argv) > 1 else 4
    table = symbols()
    found = jumps(table)
    with ThreadPoolExecutor(workers) as pool:
        results = list(pool.map(lambda jump: caught(jump[0], jump[0] < table["HandlersEnd"]), found))
    missed = [jump for jump, noticed in zip(found, results) if not noticed]
    print(f"{len(found) - len(missed)} of {len(found)} conditional jumps turned round are noticed")
    for address, text in missed:
        print(f"  not noticed: {address:04x} {text}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
