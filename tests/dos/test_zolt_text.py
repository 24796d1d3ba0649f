"""ZOLT.COM run from batch files: banner, help, command-line quoting, script
files and the text commands, as the user sees them.  The help's pause and
script files go through DOS, so they run on FreeDOS too."""

import pytest

BANNER = b"Morvane's Vantrel\r\nType ZOLT HELP for help\r\n"
START = ["@echo off", "cls"]


def run_zolt(dosbox, lines, **options):
    return dosbox(START + lines, programs=["ZOLT", "SCRDUMP"], **options)


def test_banner_and_exit_code(dosbox):
    run = run_zolt(dosbox, ["ZOLT > OUT.TXT",
                            "if errorlevel 1 echo set>> LEVEL.TXT"])
    assert run.read("OUT.TXT") == BANNER
    assert run.text("LEVEL.TXT", missing="") == ""


HELP_TITLE = [b"              Morvane's Vantrel", b"                 version 1.0"]
UNKNOWN = "Unknown command \"{}\". Type ZOLT HELP for help"


def test_redirected_help_is_written_whole_without_a_pause(dos):
    # No key is waiting: a pause would hang the run.
    run = run_zolt(dos, ["ZOLT help > HELP.TXT", "ZOLT /? > SLASH.TXT",
                            "echo after> AFTER.TXT"])
    text = run.read("HELP.TXT")
    lines = text.split(b"\r\n")
    assert lines[:2] == HELP_TITLE
    assert lines[10] == b'   ZOLT SAY@ row col "text" [fg bg]'
    assert lines[14] == b'   ZOLT ASK@ row col "prompt" "answers" [fg bg]'
    assert lines[17].startswith(b"   ZOLT SKIPLINE [count] ")
    assert lines[24] == b"Time functions:"
    assert lines[39] == b" " * 42 + b"lasting for d tenths of a second"
    assert lines[41].startswith(b"   ZOLT INPUT NAME")
    assert lines[44].startswith(b'   ZOLT MENU row col "item|item..."')
    assert lines[46].endswith(b"yellow white")
    assert lines[47:] == [b""]
    assert b"Press a key" not in text
    assert b"\n" not in b"".join(lines)  # every line end is CR LF
    assert run.read("SLASH.TXT") == text
    assert run.exists("AFTER.TXT")


@pytest.mark.parametrize("key", ["x", "\x03"])
def test_help_at_the_console_pauses_once_for_a_key(dos, key):
    # A Ctrl-C redirected from a file is a key like any other there (FreeDOS's
    # own key read would fail on it).
    run = run_zolt(dos, ["ZOLT help < KEY.TXT", "SCRDUMP"], files={"KEY.TXT": key})
    rows = run.screen().text_rows
    # 24 lines, the prompt and 23 more: the first 24 rows have scrolled away.
    assert rows[0] == "Press a key..."
    assert rows[1] == "Time functions:"
    assert rows[18].startswith("   ZOLT INPUT NAME")
    assert rows[21].startswith("   ZOLT MENU")
    assert rows[23].endswith("yellow white")


@pytest.mark.parametrize("program", ["ZOLT", "ZOLTANSI"])
def test_unknown_words_are_named_with_errorlevel_255(dosbox, program):
    run = dosbox(START + [
        f"{program} frobnicate 1 2 > OUT1.TXT",
        "if errorlevel 255 echo frobnicate>> LEVEL.TXT",
        f"{program} SKPLINE > OUT2.TXT",
        "if errorlevel 255 echo skpline>> LEVEL.TXT",
        f"{program} say %UNSET% > OUT3.TXT",
        "if errorlevel 1 echo say>> LEVEL.TXT",
        "SCRDUMP"], programs=[program, "SCRDUMP"])
    assert run.lines("LEVEL.TXT") == ["frobnicate", "skpline"]
    for n in range(1, 4):
        assert run.read(f"OUT{n}.TXT") == b""  # standard error, on the screen
    assert run.screen().text_rows[:3] == [
        UNKNOWN.format("frobnicate"), UNKNOWN.format("skpline"), ""]


def test_command_line_quoting_as_dos_passes_it(dosbox):
    run = run_zolt(dosbox, [
        'ZOLT say "two  words"',
        "ZOLT say 'single quoted'",
        r'ZOLT say a\"b',
        r'ZOLT say "x\\" y',
        'ZOLT say ab"c d"ef',
        "SCRDUMP"])
    assert run.screen().text_rows[:5] == [
        "two  words", "'single", 'a"b', "x\\", "abc def"]


def test_script_file_with_comments_quotes_and_a_long_line(dos):
    long_line = "say " + "L" * 75 + "say continued"  # 79 characters, then the rest
    script = "\r\n".join([
        "# a comment",
        "   # an indented comment",
        "",
        "say 'single quoted words'",
        'say "double quoted" ignored',
        "SAY@ 10 5 \"at row ten\"",
        long_line,
        "say last-line-without-end",
    ])
    run = run_zolt(dos, ["ZOLT MENU.ZLT", "SCRDUMP"],
                   files={"MENU.ZLT": script})
    rows = run.screen().text_rows
    assert rows[0] == "single quoted words"
    assert rows[1] == "double quoted"
    assert rows[9] == "    at row ten"
    assert rows[10] == "L" * 75
    assert rows[11] == "continued"
    assert rows[12] == "last-line-without-end"
    assert run.screen().cursor == (13, 0)


def test_say_at_bottom_right_scrolls_once(dosbox):
    run = run_zolt(dosbox, ["ZOLT say top", "ZOLT say@ 25 80 Z", "SCRDUMP"])
    screen = run.screen()
    assert screen.char(23, 79) == "Z"
    assert screen.text_rows[0] == ""  # "top" scrolled away
    assert screen.cursor == (24, 0)


def test_say_with_colours(dosbox):
    run = run_zolt(dosbox, ["ZOLT say yellow 14 1", "ZOLT say plain 14", "SCRDUMP"])
    screen = run.screen()
    assert screen.row_attrs(0)[:6] == [0x1E] * 6
    # Every run takes its attribute afresh from the top-left cell.
    assert screen.row_attrs(1)[:5] == [0x1E] * 5


def test_reptchar_fills_a_row_exactly(dosbox):
    run = run_zolt(dosbox, ["ZOLT reptchar - 80", "ZOLT say next", "SCRDUMP"])
    rows = run.screen().text_rows
    assert rows[0] == "-" * 80
    assert rows[1] == "next"


def test_skipline_moves_down_and_scrolls_at_the_bottom(dosbox):
    run = run_zolt(dosbox, ["ZOLT say first", "ZOLT skipline 2", "ZOLT say third",
                            "ZOLT say@ 24 1 bottom", "ZOLT skipline 3", "SCRDUMP"])
    screen = run.screen()
    # skipline 3 from the last row scrolled three times: "first" is gone.
    assert screen.find("first") is None
    assert screen.find("third") == (0, 0)
    assert screen.find("bottom") == (20, 0)
    assert screen.cursor == (24, 0)

