#!/usr/bin/python3
"""make dist: the release of ZOLT and KLIX in build/dist/.

- ZOLTKLIX.ZIP, a FreeDOS package: APPINFO/ZOLTKLIX.LSM, the programs in
  BIN/, the manuals and licence in DOC/ZOLTKLIX/, and the source tree the
  release was built from in SOURCE/ZOLTKLIX/SOURCES.ZIP (its long names
  inside a ZIP of their own, as FreeDOS packages keep source); 8.3 names
  and an entry for every folder, as FreeDOS's installers expect;
- ZOLTKLIX.IMG, a 1.44 MB floppy image (made with mtools) holding the
  programs, the manuals, the licence and SOURCES.ZIP, for a real PC,
  DOSBox or QEMU.

The source tree is every file git tracks or would track (what the build's
wildcards see), as it is in the working tree; outside a git checkout (a
tree unpacked from SOURCES.ZIP) every file but build output.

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
import io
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
SOURCES = "SOURCES.ZIP"
# The package has no home on the network yet: the LSM says so, and where
# the source is, instead of a made-up address.
PRIMARY_SITE = ""
NO_SITE = "none yet; the source is in the package: SOURCE\\ZOLTKLIX"
# Never part of the source: build output and the caches of tools.
NOT_SOURCE = {"build", ".git", "__pycache__", ".pytest_cache"}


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
        ("Description", "ZOLT batch-file enhancer and KLIX resident screen capture to PCX"),
        ("Summary", "Batch-file enhancer (ZOLT) and screen capture to PCX (KLIX)"),
        ("Keywords", "batch, menu, errorlevel, environment, screen capture, pcx"),
        ("Author", "Morvane"),
        ("Maintained-by", "Morvane"),
        ("Primary-site", PRIMARY_SITE or NO_SITE),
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


def source_names():
    """The source tree's files, as paths relative to the root, sorted."""
    listed = subprocess.run(["git", "-C", str(ROOT), "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], capture_output=True)
    if listed.returncode == 0 and (ROOT / ".git").exists():
        names = {name for name in listed.stdout.decode().split("\0") if name}
    else:
        names = {str(path.relative_to(ROOT)) for path in ROOT.rglob("*")
                 if path.is_file() and not NOT_SOURCE & set(path.relative_to(ROOT).parts)}
    # A file deleted but not yet committed is no part of the tree built.
    return sorted(name for name in names if (ROOT / name).is_file())


def zip_folders(names):
    """Every folder that holds one of NAMES, parents first, as 'A/B/'."""
    folders = set()
    for name in names:
        parts = name.split("/")[:-1]
        folders.update("/".join(parts[:depth]) + "/" for depth in range(1, len(parts) + 1))
    return sorted(folders)


def write_zip(target, entries, date):
    """A ZIP of {name: bytes} with an entry for each folder before its
    files, stamped with the release date (the same release, the same
    bytes)."""
    stamp = tuple(int(part) for part in date.split("-")) + (0, 0, 0)
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as archive:
        for folder in zip_folders(entries):
            info = zipfile.ZipInfo(folder, stamp)
            info.external_attr = 0o40755 << 16 | 0x10  # a directory, to Unix and to DOS
            archive.writestr(info, b"")
        for name, data in sorted(entries.items()):
            info = zipfile.ZipInfo(name, stamp)
            info.external_attr = 0o644 << 16
            archive.writestr(info, data, zipfile.ZIP_DEFLATED)


def source_archive(date):
    """SOURCES.ZIP: the source tree."""
    buffer = io.BytesIO()
    write_zip(buffer, {name: (ROOT / name).read_bytes() for name in source_names()}, date)
    return buffer.getvalue()


def write_package(path, files, release, date):
    entries = {f"APPINFO/{PACKAGE}.LSM": lsm(release, date)}
    entries.update({f"BIN/{name}": files[name] for name in PROGRAMS})
    entries.update({f"DOC/{PACKAGE}/{name}": data for name, data in files.items()
                    if name not in PROGRAMS and name != SOURCES})
    entries[f"SOURCE/{PACKAGE}/{SOURCES}"] = files[SOURCES]
    write_zip(path, entries, date)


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
    files[SOURCES] = source_archive(date)
    write_package(out / f"{PACKAGE}.ZIP", files, release, date)
    write_floppy(out / f"{PACKAGE}.IMG", files, out)
    for name in (f"{PACKAGE}.ZIP", f"{PACKAGE}.IMG"):
        print(f"{out / name}")


if __name__ == "__main__":
    main()
