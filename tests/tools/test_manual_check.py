"""tools/manual_check.py: the manuals checked as documents, and make dist
refusing a manual that fails."""

import shutil
import subprocess
import sys
from pathlib import Path

import pytest

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tools"))
import manual_check  # noqa: E402

# The manual as the scrambled merge left it (contents cut off after
# section 2, a newer section 6 in its place, the older one further down,
# the messages table overrun).
SCRAMBLED_COMMIT = "2207bb1"

GOOD = """\
DEMO - a manual                                                   version 1.0
==============================================================================

First five minutes
------------------
Type DEMO.

Contents
  1. Installing
  2. Options

1. Installing
-------------
Copy it:

    name     what
    ------   --------------------
    /A       does A
    /BB      does B, and goes on
             on a second line

2. Options
----------
    DEMO /A     the first way
    DEMO /B     the second way
    DEMO /C     the third way
"""


def problems(text):
    return manual_check.check(text, "DEMO.TXT")


def test_a_sound_manual_passes():
    assert problems(GOOD) == []


@pytest.mark.parametrize("old, new, expected", [
    # The contents and the headings disagree.
    ("  2. Options\n", "", "section 2. 'Options' is not in the contents"),
    ("  2. Options\n", "  2. Switches\n", "contents say 2. 'Switches', the heading says 'Options'"),
    ("  2. Options\n", "  2. Options\n  3. Licence\n", "contents entry 3 has no section"),
    ("Contents\n", "Contents\n  Some text\n", "not a contents entry: 'Some text'"),
    # A number repeats or is missing.
    ("2. Options\n----------", "1. Options\n----------", "section 1 again"),
    ("2. Options\n----------", "3. Options\n----------", "section 3 where 2 belongs"),
    ("  2. Options\n", "  3. Options\n", "contents entry 3 where 2 belongs"),
    # A heading that lost its underline, an underline under nothing.
    ("2. Options\n----------\n", "2. Options\n", "a section heading without its underline"),
    ("1. Installing\n-------------\n", "1. Installing\n----------\n", "an underline that matches no heading"),
    ("Copy it:\n", "Heading\n-------\nCopy it:\n", "a heading without a number: 'Heading'"),
    # A column overrun, in a ruled table and in one without a ruler.
    ("    /BB      does B", "    /BBBBBBBBB does B", "runs into the column at 14"),
    ("    DEMO /B     the second way", "    DEMO /B /LONG the second way", "runs into the column at 17"),
    # The old rules: width and code page.
    ("Type DEMO.", "Type DEMO." + "x" * 80, "90 columns, at most 80"),
    ("Type DEMO.", "Type DEMO \u2192 now.", "'\u2192' is not in code page 437"),
])
def test_each_fault_is_named_with_its_line(old, new, expected):
    assert old in GOOD
    found = problems(GOOD.replace(old, new, 1))
    assert any(expected in problem for problem in found), found
    assert all(problem.startswith("DEMO.TXT:") for problem in found)


def test_quoted_text_may_hold_any_blanks():
    text = GOOD.replace("    DEMO /B     the second way",
                        '    DEMO /B     the second way\n    "A  B"      the fourth way')
    assert problems(text) == []


def test_the_shipped_manuals_pass():
    for name in ("KLIX.TXT", "ZOLT.TXT"):
        assert problems((REPO / "doc" / name).read_text(encoding="utf-8")) == [], name


def scrambled_manual():
    found = subprocess.run(["git", "-C", str(REPO), "show", f"{SCRAMBLED_COMMIT}:doc/KLIX.TXT"],
                           capture_output=True, text=True)
    if found.returncode != 0:
        pytest.skip(f"commit {SCRAMBLED_COMMIT} is not in this checkout")
    return found.stdout


def test_the_scrambled_klix_manual_fails_on_each_of_its_faults():
    found = "\n".join(manual_check.check(scrambled_manual(), "KLIX.TXT"))
    for fault in ("KLIX.TXT:12: an underline that matches no heading",
                  "KLIX.TXT:63: a section heading without its underline: '7. The text-screen image'",
                  "KLIX.TXT:100: section 3. 'Options' is not in the contents",
                  "KLIX.TXT:219: runs into the column at 40: 'Unknown switch /X. Type KLIX ? for help'",
                  "KLIX.TXT:176: runs into the column at 17: '29h, 2Dh, 2Eh, 30h"):
        assert fault in found


@pytest.mark.skipif(not shutil.which("mformat"), reason="mtools not installed")
def test_make_dist_stops_at_a_scrambled_manual(tmp_path):
    """dist.py run on a copy of the tree whose KLIX.TXT is the scrambled one."""
    old = scrambled_manual()
    tree = tmp_path / "tree"
    for part in ("tools", "doc"):
        shutil.copytree(REPO / part, tree / part)
    for name in ("version.h", "LICENSE"):
        shutil.copy(REPO / name, tree / name)
    (tree / "build" / "dos").mkdir(parents=True)
    for program in ("ZOLT.COM", "ZOLTANSI.COM", "KLIX.COM"):
        (tree / "build" / "dos" / program).write_bytes(b"\xc3")
    (tree / "doc" / "KLIX.TXT").write_text(old)
    run = subprocess.run([sys.executable, str(tree / "tools" / "dist.py"), "--out", str(tmp_path / "out")],
                         capture_output=True, text=True)
    assert run.returncode != 0
    assert "doc/KLIX.TXT:100: section 3. 'Options' is not in the contents" in run.stderr
    assert not (tmp_path / "out" / "ZOLTKLIX.ZIP").exists()


def table_text(before, rows):
    """BEFORE lines of prose, a short introduction, then a ruled table of
    ROWS rows."""
    prose = [f"Line {n} of the text before the table." for n in range(before)]
    table = ["    key   value", "    ---   -----"] + [f"    k{n:<3}  v{n}" for n in range(rows)]
    return "\n".join(prose + ["", "The table:", ""] + table + ["", "After."]) + "\n"


@pytest.mark.parametrize("before, rows, moved", [
    (16, 6, True),    # cut 2 rows from its end: the introduction and table move on
    (10, 6, False),   # fits on the first screen
    (12, 30, False),  # longer than a screen: it is cut wherever it stands
    (8, 14, False),   # its move would leave 15 lines empty
    (14, 10, True),   # 9 blank lines: the introduction and table start the next screen
])
def test_tables_are_kept_whole_on_24_line_screens(before, rows, moved):
    text = table_text(before, rows)
    paged = manual_check.paginate(text)
    # Only blank lines are added.
    assert [line for line in paged.split("\n") if line.strip()] == [
        line for line in text.split("\n") if line.strip()]
    assert (paged != text) == moved
    if moved:
        lines = paged.split("\n")
        assert lines.index("The table:") == 24  # the first line of the second screen
        assert manual_check.cut_tables(paged) == []


def test_a_heading_right_above_a_table_moves_with_it():
    prose = [f"Line {n} of the text before the section." for n in range(17)]
    table = ["    key   value", "    ---   -----"] + [f"    k{n:<3}  v{n}" for n in range(6)]
    text = "\n".join(prose + ["", "2. Table", "--------"] + table + ["", "After."]) + "\n"
    lines = manual_check.paginate(text).split("\n")
    assert lines.index("2. Table") == 24 and lines[25] == "--------"
    assert manual_check.cut_tables("\n".join(lines)) == []
