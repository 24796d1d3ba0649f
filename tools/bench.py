#!/usr/bin/python3
"""make bench: the sizes of the DOS programs and the host-side benchmarks."""

import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DOS = ROOT / "build" / "dos"
HOST = ROOT / "build" / "host"


def program_sizes():
    print("DOS programs:")
    for program in sorted(DOS.glob("*.COM")):
        size = program.stat().st_size
        print(f"  {program.name:<13} {size:6d} bytes ({size / 1024:.1f} KB)")


def host_benchmarks():
    for bench in sorted(HOST.glob("*_bench")):
        print()
        sys.stdout.flush()
        subprocess.run([str(bench)], check=True)


if __name__ == "__main__":
    program_sizes()
    host_benchmarks()
