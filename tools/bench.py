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


def klix_resident_size():
    """The drop in the largest free block of conventional memory when KLIX
    installs, measured in DOSBox: the resident part, its environment block
    and their memory-control blocks."""
    sys.path.insert(0, str(ROOT / "tests" / "dos"))
    import dosbox
    import tempfile
    with tempfile.TemporaryDirectory() as folder:
        run = dosbox.run_dosbox(folder, ["@echo off", "MEMFREE > BEFORE.TXT", "KLIX > NUL",
                                         "MEMFREE > AFTER.TXT"], programs=["KLIX", "MEMFREE"])
        drop = int(run.text("BEFORE.TXT")) - int(run.text("AFTER.TXT"))
    print(f"  KLIX resident {drop:6d} bytes ({drop / 1024:.1f} KB) of free memory, measured in DOSBox")


def host_benchmarks():
    for bench in sorted(HOST.glob("*_bench")):
        print()
        sys.stdout.flush()
        subprocess.run([str(bench)], check=True)


if __name__ == "__main__":
    program_sizes()
    klix_resident_size()
    host_benchmarks()
