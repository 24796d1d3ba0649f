"""make dist: the FreeDOS package and the floppy image, their manuals as DOS
text, and the programs run from the floppy in DOSBox."""

import re
import subprocess
import sys
import zipfile

import pytest

from dosbox import REPO

VERSION = re.search(r'"(.+)"', (REPO / "version.h").read_text()).group(1)
# The keyword list of the command table, its literal pieces joined.
KEYWORDS = "".join(re.findall(r'"([a-z@\\0]*)"', re.search(
    r'kCommandKeywords = PackWordList\(\s*((?:"[^"]*"\s*)+)\);',
    (REPO / "zolt" / "core" / "dispatch.cpp").read_text()).group(1))).split("\\0")
PACKAGE_FILES = {"APPINFO/ZOLTKLIX.LSM", "BIN/ZOLT.COM", "BIN/ZOLTANSI.COM",
                 "BIN/KLIX.COM", "DOC/ZOLTKLIX/ZOLT.TXT", "DOC/ZOLTKLIX/KLIX.TXT",
                 "DOC/ZOLTKLIX/LICENSE.TXT"}
EIGHT_THREE = re.compile(r"^[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?$")


@pytest.fixture(scope="module")
def dist(tmp_path_factory):
    out = tmp_path_factory.mktemp("dist")
    subprocess.run([sys.executable, str(REPO / "tools" / "dist.py"), "--out", str(out)],
                   check=True, capture_output=True)
    with zipfile.ZipFile(out / "ZOLTKLIX.ZIP") as package:
        files = {name: package.read(name) for name in package.namelist()}
    return out, files


def test_the_package_holds_the_programs_manuals_and_lsm_in_8_3_names(dist):
    _, files = dist
    assert set(files) == PACKAGE_FILES
    for name in files:
        assert all(EIGHT_THREE.match(part) for part in name.split("/")), name
    for program in ("ZOLT.COM", "ZOLTANSI.COM", "KLIX.COM"):
        assert files[f"BIN/{program}"] == (REPO / "build" / "dos" / program).read_bytes()
    lsm = files["APPINFO/ZOLTKLIX.LSM"].decode("cp437").split("\r\n")
    assert lsm[0] == "Begin3" and lsm[-2:] == ["End", ""]
    fields = dict(re.match(r"([\w-]+):\s+(.*)", line).groups() for line in lsm[1:-2])
    assert fields["Version"] == VERSION
    assert fields["Copying-policy"] == "MIT"
    assert re.fullmatch(r"\d{4}-\d\d-\d\d", fields["Entered-date"])
    assert fields["Description"]
    assert "MIT License" in files["DOC/ZOLTKLIX/LICENSE.TXT"].decode("cp437")


@pytest.mark.parametrize("name", ["ZOLT.TXT", "KLIX.TXT", "LICENSE.TXT"])
def test_the_manuals_are_dos_text(dist, name):
    data = dist[1][f"DOC/ZOLTKLIX/{name}"]
    text = data.decode("cp437")
    assert data.endswith(b"\r\n") and b"\n" not in data.replace(b"\r\n", b"")
    assert max(len(line) for line in text.split("\r\n")) <= 80
    assert "@VERSION@" not in text


def test_the_zolt_manual_gives_every_command_its_syntax_and_errorlevel(dist):
    text = dist[1]["DOC/ZOLTKLIX/ZOLT.TXT"].decode("cp437")
    assert f"version {VERSION}" in text.splitlines()[0]
    assert len(KEYWORDS) >= 16  # the table read right
    # An entry: its syntax lines at the margin, then indented text.
    documented = {}
    for block in text.split("6. Commands")[2].split("\r\n\r\n"):
        for line in block.split("\r\n"):
            if line.startswith(" ") or not line:
                break
            documented[line.split()[0].lower()] = block
    for keyword in KEYWORDS:
        assert "ERRORLEVEL:" in documented[keyword], keyword
        assert "ZOLT " + keyword in documented[keyword], keyword  # an example
    for table in ("8. ERRORLEVEL table", "ZOLT.COM (BIOS)          ZOLTANSI.COM (ANSI)"):
        assert table in text
    for row in ("1     blue                     red", "14     yellow                   cyan"):
        assert row in text


def test_the_floppy_runs_both_programs_in_dosbox(dist, dosbox):
    out, _ = dist
    run = dosbox(["@echo off", "imgmount a ZOLTKLIX.IMG -t floppy > NUL", "dir a: > DIR.TXT",
                  "a:\\zolt help > ZHELP.TXT", "a:\\klix /? > KHELP.TXT",
                  "a:\\zoltansi say hello > SAY.TXT"],
                 files={"ZOLTKLIX.IMG": out / "ZOLTKLIX.IMG"})
    listing = run.text("DIR.TXT")
    for name in ("ZOLT     COM", "ZOLTANSI COM", "KLIX     COM", "ZOLT     TXT",
                 "KLIX     TXT", "LICENSE  TXT"):
        assert name in listing
    assert run.lines("ZHELP.TXT")[1].strip() == f"version {VERSION}"
    assert f"KLIX version {VERSION}" in run.text("KHELP.TXT")
    assert "hello" in run.text("SAY.TXT")


@pytest.mark.parametrize("program", ["ZOLT.COM", "ZOLTANSI.COM"])
def test_each_zolt_build_fits_in_12_kb(program):
    # The release's promise: each build within 12,288 bytes.
    assert (REPO / "build" / "dos" / program).stat().st_size <= 12288
