"""make dist: the FreeDOS package and the floppy image, their manuals as DOS
text, the package installed as FreeDOS's installer installs it (with and
without its source), the source it carries building the same programs, and
the programs run from the floppy and from the installed tree in DOSBox."""

import io
import re
import shutil
import subprocess
import sys
import zipfile
from pathlib import PurePosixPath

import pytest

from dosbox import REPO

VERSION = re.search(r'"(.+)"', (REPO / "version.h").read_text()).group(1)
# The keyword list of the command table, its literal pieces joined.
KEYWORDS = "".join(re.findall(r'"([a-z@\\0]*)"', re.search(
    r'kCommandKeywords = PackWordList\(\s*((?:"[^"]*"\s*)+)\);',
    (REPO / "zolt" / "core" / "dispatch.cpp").read_text()).group(1))).split("\\0")
PACKAGE_FILES = {"APPINFO/ZOLTKLIX.LSM", "BIN/ZOLT.COM", "BIN/ZOLTANSI.COM",
                 "BIN/KLIX.COM", "DOC/ZOLTKLIX/ZOLT.TXT", "DOC/ZOLTKLIX/KLIX.TXT",
                 "DOC/ZOLTKLIX/LICENSE.TXT", "SOURCE/ZOLTKLIX/SOURCES.ZIP"}
PACKAGE_FOLDERS = {"APPINFO/", "BIN/", "DOC/", "DOC/ZOLTKLIX/", "SOURCE/", "SOURCE/ZOLTKLIX/"}
EIGHT_THREE = re.compile(r"^[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?$")
# The fields a FreeDOS LSM is read for: each one there, and not empty.
LSM_FIELDS = ("Title", "Version", "Entered-date", "Description", "Keywords", "Author",
              "Maintained-by", "Primary-site", "Copying-policy")
# The folders of a package that FreeDOS's installers copy under %DOSDIR%;
# SOURCE only when the user asks for the source.
INSTALLED_FOLDERS = {"APPINFO", "BIN", "DOC", "HELP", "NLS", "SOURCE"}


@pytest.fixture(scope="module")
def dist(tmp_path_factory):
    out = tmp_path_factory.mktemp("dist")
    subprocess.run([sys.executable, str(REPO / "tools" / "dist.py"), "--out", str(out)],
                   check=True, capture_output=True)
    with zipfile.ZipFile(out / "ZOLTKLIX.ZIP") as package:
        files = {name: package.read(name) for name in package.namelist() if not name.endswith("/")}
    return out, files


def read_lsm(data):
    """The fields of an LSM as FreeDOS's package tools read it: "Begin3",
    then "Field: value" lines, then "End"; DOS text."""
    lines = data.decode("cp437").split("\r\n")
    assert lines[0] == "Begin3" and lines[-2:] == ["End", ""], lines
    fields = {}
    for line in lines[1:-2]:
        key, value = line.split(":", 1)
        assert re.fullmatch(r"[A-Za-z-]+", key) and key not in fields, line
        fields[key] = value.strip()
    return fields


def fdinst(package, dosdir, with_source):
    """Install PACKAGE (a .ZIP path) under DOSDIR as FreeDOS's installer
    does: the package's LSM must be APPINFO\\NAME.LSM for the package NAME;
    each file goes under %DOSDIR% at its own folder (BIN, DOC\\NAME, ...),
    the SOURCE folder only when the source is wanted.  Returns the list of
    files installed, as DOS names."""
    name = PurePosixPath(package.name).stem.upper()
    installed = []
    with zipfile.ZipFile(package) as archive:
        names = archive.namelist()
        assert f"APPINFO/{name}.LSM" in names, "no LSM: the installer refuses the package"
        read_lsm(archive.read(f"APPINFO/{name}.LSM"))
        for entry in archive.infolist():
            parts = entry.filename.rstrip("/").split("/")
            assert parts[0] in INSTALLED_FOLDERS, entry.filename
            assert ".." not in parts and all(EIGHT_THREE.match(part) for part in parts), entry.filename
            if parts[0] == "SOURCE" and not with_source:
                continue
            target = dosdir.joinpath(*parts)
            if entry.is_dir():
                target.mkdir(parents=True, exist_ok=True)
                continue
            assert target.parent.is_dir(), f"{entry.filename}: its folder has no entry of its own"
            target.write_bytes(archive.read(entry))
            installed.append("\\".join(parts))
    return installed


def test_the_package_holds_the_programs_manuals_source_and_lsm_in_8_3_names(dist):
    out, files = dist
    assert set(files) == PACKAGE_FILES
    with zipfile.ZipFile(out / "ZOLTKLIX.ZIP") as package:
        folders = [info.filename for info in package.infolist() if info.is_dir()]
    assert set(folders) == PACKAGE_FOLDERS
    for name in list(files) + folders:
        assert all(EIGHT_THREE.match(part) for part in name.rstrip("/").split("/")), name
    for program in ("ZOLT.COM", "ZOLTANSI.COM", "KLIX.COM"):
        assert files[f"BIN/{program}"] == (REPO / "build" / "dos" / program).read_bytes()
    fields = read_lsm(files["APPINFO/ZOLTKLIX.LSM"])
    for field in LSM_FIELDS:
        assert fields.get(field), field
    assert fields["Version"] == VERSION
    assert fields["Copying-policy"] == "MIT"
    assert re.fullmatch(r"\d{4}-\d\d-\d\d", fields["Entered-date"])
    # No site yet: the field says so and where the source is.
    assert "SOURCE\\ZOLTKLIX" in fields["Primary-site"]
    assert "MIT License" in files["DOC/ZOLTKLIX/LICENSE.TXT"].decode("cp437")


@pytest.mark.parametrize("with_source", [True, False])
def test_the_installer_puts_each_file_in_its_place(dist, tmp_path, with_source):
    out, files = dist
    dosdir = tmp_path / "FDOS"
    installed = fdinst(out / "ZOLTKLIX.ZIP", dosdir, with_source)
    expected = {"BIN\\ZOLT.COM", "BIN\\ZOLTANSI.COM", "BIN\\KLIX.COM", "APPINFO\\ZOLTKLIX.LSM",
                "DOC\\ZOLTKLIX\\ZOLT.TXT", "DOC\\ZOLTKLIX\\KLIX.TXT", "DOC\\ZOLTKLIX\\LICENSE.TXT"}
    if with_source:
        expected.add("SOURCE\\ZOLTKLIX\\SOURCES.ZIP")
    assert set(installed) == expected
    assert (dosdir / "BIN" / "KLIX.COM").read_bytes() == files["BIN/KLIX.COM"]
    assert (dosdir / "SOURCE").exists() == with_source


def test_the_source_is_the_tree_the_release_was_built_from(dist, tmp_path):
    _, files = dist
    with zipfile.ZipFile(io.BytesIO(files["SOURCE/ZOLTKLIX/SOURCES.ZIP"])) as sources:
        names = {name for name in sources.namelist() if not name.endswith("/")}
        folders = {name for name in sources.namelist() if name.endswith("/")}
        sources.extractall(tmp_path / "src")
    tracked = set(subprocess.run(["git", "-C", str(REPO), "ls-files"], capture_output=True,
                                 text=True, check=True).stdout.split())
    assert {name for name in tracked if (REPO / name).is_file()} <= names
    assert not any(name.startswith("build/") for name in names)
    for needed in ("Makefile", "tools/textscreen.py", "tools/dist.py", "klix/main.cpp", "doc/KLIX.TXT"):
        assert needed in names
        assert (tmp_path / "src" / needed).read_bytes() == (REPO / needed).read_bytes()
    assert {str(PurePosixPath(name).parent) + "/" for name in names if "/" in name} <= folders
    # Built again from it, the programs are the same to the byte.
    programs = ["build/dos/ZOLT.COM", "build/dos/ZOLTANSI.COM", "build/dos/KLIX.COM"]
    subprocess.run(["make", "-j4", "-s", *programs], cwd=tmp_path / "src", check=True,
                   capture_output=True)
    for program in programs:
        assert (tmp_path / "src" / program).read_bytes() == (REPO / program).read_bytes(), program


def test_the_installed_programs_run_from_dosdir(dist, tmp_path, dosbox):
    out, _ = dist
    dosdir = tmp_path / "FDOS"
    fdinst(out / "ZOLTKLIX.ZIP", dosdir, with_source=False)
    files = {f"FDOS/{path.relative_to(dosdir).as_posix()}": path
             for path in dosdir.rglob("*") if path.is_file()}
    run = dosbox(["@echo off", "set DOSDIR=C:\\FDOS", "%DOSDIR%\\BIN\\KLIX ? > KHELP.TXT",
                  "%DOSDIR%\\BIN\\ZOLT HELP > ZHELP.TXT",
                  "type %DOSDIR%\\DOC\\ZOLTKLIX\\KLIX.TXT > MANUAL.TXT"], files=files)
    assert f"KLIX version {VERSION}" in run.text("KHELP.TXT")
    assert run.lines("ZHELP.TXT")[1].strip() == f"version {VERSION}"
    assert "First five minutes" in run.text("MANUAL.TXT")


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
                 "KLIX     TXT", "LICENSE  TXT", "SOURCES  ZIP"):
        assert name in listing
    assert run.lines("ZHELP.TXT")[1].strip() == f"version {VERSION}"
    assert f"KLIX version {VERSION}" in run.text("KHELP.TXT")
    assert "hello" in run.text("SAY.TXT")


def klix_manual_section(text, number):
    """The body of section NUMBER of the KLIX manual (DOS text)."""
    heading = re.search(rf"^{number}\. .*\r\n-+\r\n", text, re.M)
    rest = text[heading.end():]
    following = re.search(r"^\d+\. .*\r\n-+\r\n", rest, re.M)
    return rest[:following.start()] if following else rest


def test_the_klix_manual_names_every_switch_and_message_of_the_program(dist):
    text = dist[1]["DOC/ZOLTKLIX/KLIX.TXT"].decode("cp437")
    assert f"version {VERSION}" in text.splitlines()[0]
    options = klix_manual_section(text, 3)
    letters = re.findall(r"upper == '([A-Z])'", (REPO / "klix" / "options.cpp").read_text())
    assert len(letters) >= 5  # the switch letters read right
    for letter in letters:
        assert re.search(rf"^    /{letter}\b", options, re.M), f"/{letter} has no row in section 3"
    messages = klix_manual_section(text, 8)
    texts = (REPO / "klix" / "texts.h").read_text()
    found = re.findall(r'constexpr char k\w+Message\[\] = "([^"]+)";', texts)
    assert len(found) >= 4
    found.append(re.search(r'CpuRefusalMessage\[\] = "([^\\"]+)', (REPO / "klix" / "main.cpp").read_text()).group(1))
    found += [" ".join(re.findall(r'"([^"]*)"', line)) for line in
              (REPO / "klix" / "viewer.cpp").read_text().splitlines() if "return Refuse(" in line]
    for message in found:
        words = message.replace("  ", " ").strip()
        assert words.split(" ")[0] in messages, message
        # The fixed words of each message on one line of the list.
        fixed = [part for part in re.split(r"\s{2,}", words) if part]
        assert any(all(part in line for part in fixed) for line in messages.split("\r\n")), message


@pytest.mark.parametrize("program", ["ZOLT.COM", "ZOLTANSI.COM"])
def test_each_zolt_build_fits_in_12_kb(program):
    # The release's promise: each build within 12,288 bytes.
    assert (REPO / "build" / "dos" / program).stat().st_size <= 12288

