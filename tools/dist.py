#!/usr/bin/python3
"""make dist: the release of ZOLT and KLIX in build/dist/.

- ZOLTKLIX.ZIP, a FreeDOS package: APPINFO/ZOLTKLIX.LSM, the programs in
  BIN/ and the manuals and licence in DOC/ZOLTKLIX/, 8.3 names throughout;
- ZOLTKLIX.IMG, a 1.44 MB floppy image (made with mtools) holding the
  programs, the manuals and the licence, for a real PC, DOSBox or QEMU.

The manuals (doc/*.TXT) and the licence become DOS text: CR LF line ends,
code page 437, at most 80 columns.  A manual is checked as a document first
(tools/manual_check.py: its contents list against its headings, the
sections' numbers, the tables' columns); anything wrong stops the release.
Its tables are kept whole on the 24-line screens of TYPE | MORE where a few
blank lines do it.

    tools/dist.py [--out DIR]
"""

import argparse
import datetime
import os
import re
import subprocess
import zipfile
from pathlib import Path

import manual_check

ROOT = Path(__file__).resolve().parent.parent
PROGRAMS = ["ZOLT.COM", "ZOLTANSI.COM", "KLIX.COM"]
MANUALS = ["ZOLT.TXT", "KLIX.TXT"]
PACKAGE = "ZOLTKLIX"
COLUMNS = 80
FLOPPY_KB = 1440


def version():
    text = (ROOT / "version.h").read_text()
    return re.search(r'#define RELEASE_VERSION "([^"]+)"', text).group(1)


def release_date():
    """The date of the last commit, so that a release made again is the
    same; today outside a git checkout."""
    found = subprocess.run(["git", "-C", str(ROOT), "log", "-1", "--format=%cs"],
                           capture_output=True, text=True)
    if found.returncode == 0 and found.stdout.strip():
        return found.stdout.strip()
    return datetime.date.today().isoformat()


def dos_text(text, name):
    """TEXT as DOS stores it; a line wider than the screen or a character
    outside code page 437 is an error of the source."""
    lines = text.rstrip("\n").split("\n")
    for number, line in enumerate(lines, 1):
        if len(line) > COLUMNS:
            raise SystemExit(f"{name}:{number}: {len(line)} columns, at most {COLUMNS}")
    return "".join(line + "\r\n" for line in lines).encode("cp437")


def lsm(release, date):
    fields = [
        ("Title", "ZOLT and KLIX"),
        ("Version", release),
        ("Entered-date", date),
        ("Description", "Batch-file enhancer and resident screen capture to PCX"),
        ("Summary", "ZOLT: colour text, boxes, questions, counters; KLIX: captures"),
        ("Keywords", "batch, menu, errorlevel, environment, screen capture, pcx"),
        ("Author", "Morvane"),
        ("Maintained-by", "Morvane"),
        ("Platforms", "DOS (386 or later), FreeDOS, DOSBox"),
        ("Copying-policy", "MIT"),
    ]
    lines = ["Begin3"] + [f"{key + ':':<16}{value}" for key, value in fields] + ["End"]
    return dos_text("\n".join(lines), "LSM")


def release_files(release):
    """{DOS name: bytes} of the programs, manuals and licence."""
    files = {}
    for name in PROGRAMS:
        path = ROOT / "build" / "dos" / name
        if not path.is_file():
            raise SystemExit(f"{path} not built: run make dos first")
        files[name] = path.read_bytes()
    problems = []
    for name in MANUALS:
        text = (ROOT / "doc" / name).read_text(encoding="utf-8").replace("@VERSION@", release)
        problems += manual_check.check(text, f"doc/{name}")
        files[name] = dos_text(manual_check.paginate(text), name)
    if problems:
        raise SystemExit("\n".join(problems))
    files["LICENSE.TXT"] = dos_text((ROOT / "LICENSE").read_text(), "LICENSE")
    return files


def write_package(path, files, release, date):
    stamp = tuple(int(part) for part in date.split("-")) + (0, 0, 0)
    entries = {f"APPINFO/{PACKAGE}.LSM": lsm(release, date)}
    entries.update({f"BIN/{name}": files[name] for name in PROGRAMS})
    entries.update({f"DOC/{PACKAGE}/{name}": data for name, data in files.items()
                    if name not in PROGRAMS})
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as package:
        for name, data in entries.items():
            package.writestr(zipfile.ZipInfo(name, stamp), data, zipfile.ZIP_DEFLATED)


def write_floppy(path, files, folder):
    env = dict(os.environ, MTOOLS_SKIP_CHECK="1")
    path.unlink(missing_ok=True)
    subprocess.run(["mformat", "-i", str(path), "-C", "-f", str(FLOPPY_KB),
                    "-v", PACKAGE, "::"], check=True, env=env)
    staged = []
    for name, data in files.items():
        (folder / name).write_bytes(data)
        staged.append(str(folder / name))
    subprocess.run(["mcopy", "-i", str(path), "-o", *staged, "::"], check=True, env=env)
    for name in staged:
        os.unlink(name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", type=Path, default=ROOT / "build" / "dist")
    out = parser.parse_args().out
    out.mkdir(parents=True, exist_ok=True)
    release, date = version(), release_date()
    files = release_files(release)
    write_package(out / f"{PACKAGE}.ZIP", files, release, date)
    write_floppy(out / f"{PACKAGE}.IMG", files, out)
    for name in (f"{PACKAGE}.ZIP", f"{PACKAGE}.IMG"):
        print(f"{out / name}")


if __name__ == "__main__":
    main()
