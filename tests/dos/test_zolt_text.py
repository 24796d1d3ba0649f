"""ZOLT.COM run from batch files: banner, help, command-line quoting, script
files and the text commands, as the user sees them."""

BANNER = b"Morvane's Vantrel\r\nType ZOLT HELP for help\r\n"
START = ["@echo off", "cls"]


def run_zolt(dosbox, lines, **options):
    return dosbox(START + lines, programs=["ZOLT", "SCRDUMP"], **options)


def test_banner_and_exit_code(dosbox):
    run = run_zolt(dosbox, ["ZOLT > OUT.TXT",
                            "if errorlevel 1 echo set>> LEVEL.TXT"])
    assert run.read("OUT.TXT") == BANNER
    assert run.text("LEVEL.TXT", missing="") == ""


def test_help_pauses_once_for_a_key(dosbox):
    run = run_zolt(dosbox, ["ZOLT help < KEY.TXT > HELP.TXT",
                            "echo after> AFTER.TXT"],
                   files={"KEY.TXT": "x"})
    lines = run.read("HELP.TXT").split(b"\r\n")
    assert lines[0] == b"              Morvane's Vantrel"
    assert lines[24] == b"Press a key..."
    assert lines[25] == b"Time functions:"
    assert lines[40] == b" " * 42 + b"lasting for d tenths of a second"
    assert lines[42].startswith(b"   ZOLT INPUT NAME")
    assert lines[48].endswith(b"yellow white")
    assert lines[49:] == [b""]
    assert b"\n" not in b"".join(lines)  # every line end is CR LF
    assert run.exists("AFTER.TXT")


def test_not_help_and_unknown_keywords_do_nothing(dosbox):
    run = run_zolt(dosbox, ["ZOLT HELPX > A.TXT", "ZOLT help me > B.TXT",
                            "ZOLT /? > C.TXT", "ZOLT SKPLINE", "SCRDUMP"])
    for name in ("A.TXT", "B.TXT", "C.TXT"):
        assert run.read(name) == b""
    assert run.screen().cursor == (0, 0)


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


def test_script_file_with_comments_quotes_and_a_long_line(dosbox):
    long_line = "say " + "L" * 90  # 79 characters, then the rest on its own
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
    run = run_zolt(dosbox, ["ZOLT MENU.ZLT", "SCRDUMP"],
                   files={"MENU.ZLT": script})
    rows = run.screen().text_rows
    assert rows[0] == "single quoted words"
    assert rows[1] == "double quoted"
    assert rows[9] == "    at row ten"
    assert rows[10] == "L" * 75
    assert rows[11] == "last-line-without-end"
    assert run.screen().cursor == (12, 0)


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


def test_the_second_help_page_fits_one_screen(dosbox):
    run = run_zolt(dosbox, ["ZOLT help < KEY.TXT", "SCRDUMP"], files={"KEY.TXT": "x"})
    rows = run.screen().text_rows
    assert rows[0] == "Time functions:"
    assert rows[17].startswith("   ZOLT INPUT NAME")
    assert rows[23].endswith("yellow white")
    assert run.screen().cursor == (24, 0)
