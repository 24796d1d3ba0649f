"""ZOLT's layout and prompt commands in DOSBox, in both builds: ZOLT.COM
through the BIOS, ZOLTANSI.COM through DOSBox's own ANSI console.  The
prompts read keys through DOS, so they run on FreeDOS too."""

import pytest

START = ["@echo off", "cls"]
FRAME_TOP, FRAME_BOTTOM = "╔", "╚"
H, V, TR, BR = "═", "║", "╗", "╝"
# Rows of dots under the boxes, so that a clear and a frame show.
DOTS = ["echo " + "." * 79] * 24


def run_zolt(dosbox, lines, programs=("ZOLT", "ZOLTANSI", "SCRDUMP"), **options):
    return dosbox(START + lines, programs=list(programs), **options)


def needs_ansi_console(dos, program):
    if program == "ZOLTANSI" and dos.machine == "freedos":
        pytest.skip("the FreeDOS boot floppy loads no ANSI console driver")


def frame_rows(width, height):
    inside = V + " " * (width - 2) + V
    return ([FRAME_TOP + H * (width - 2) + TR] + [inside] * (height - 2)
            + [FRAME_BOTTOM + H * (width - 2) + BR])


# ---------------------------------------------------------------------------
# The BIOS build


def test_cls_with_colours_paints_the_whole_screen_for_later_runs(dosbox):
    run = run_zolt(dosbox, DOTS + ["ZOLT cls 14 1", "ZOLT say next", "SCRDUMP"])
    screen = run.screen()
    assert screen.text_rows[0] == "next"
    assert screen.text.strip() == "next"
    assert {attr for row in range(25) for attr in screen.row_attrs(row)} == {0x1E}
    assert screen.cursor == (1, 0)


def test_box_clears_in_the_old_colour_and_frames_in_the_new(dosbox):
    run = run_zolt(dosbox, ["ZOLT cls 7 0"] + DOTS[:10]
                   + ["ZOLT box 3 5 7 20 14 1", "SCRDUMP"])
    screen = run.screen()
    for offset, expected in enumerate(frame_rows(16, 5)):
        assert screen.row_text(2 + offset)[3:21] == "." + expected + "."
    assert screen.row_attrs(3)[3:21] == [0x07, 0x1E] + [0x07] * 14 + [0x1E, 0x07]
    assert screen.row_attrs(2)[4:20] == [0x1E] * 16
    assert screen.cursor == (6, 20)


@pytest.mark.parametrize("program, attribute", [("ZOLT", 0x1F), ("ZOLTANSI", 0x47)])
def test_whole_screen_box_does_not_scroll(dosbox, program, attribute):
    run = run_zolt(dosbox, [f"{program} box 1 1 25 80 15 1", "SCRDUMP"])
    screen = run.screen()
    assert [screen.row_text(r) for r in range(25)] == frame_rows(80, 25)
    assert screen.attr(24, 79) == screen.attr(24, 78) == attribute
    assert screen.cursor == (24, 79)  # on the corner: nothing scrolled


@pytest.mark.parametrize("program", ["ZOLT", "ZOLTANSI"])
def test_text_past_the_bottom_right_cell_goes_on_below(dosbox, program):
    run = run_zolt(dosbox, [f"{program} say@ 25 79 XYZ", "SCRDUMP"])
    screen = run.screen()
    # Z begins a new row, the line feed another: two scrolls in all.
    assert screen.row_text(22)[78:] == "XY"
    assert screen.row_text(23).rstrip() == "Z"
    assert screen.cursor == (24, 0)


@pytest.mark.parametrize("program, attribute", [("ZOLT", 0x16), ("ZOLTANSI", 0x43)])
def test_the_bottom_right_cell_takes_the_commands_colours(dosbox, program, attribute):
    run = run_zolt(dosbox, [f"{program} say@ 25 80 Z 6 1",
                            f'{program} ask@ 25 80 "" yn 6 1 < KEYS.TXT', "SCRDUMP"],
                   files={"KEYS.TXT": b"y"})
    screen = run.screen()
    # Each line feed after the corner scrolled once.
    assert screen.cell(22, 79) == (ord("Z"), attribute)
    assert screen.cell(23, 79) == (ord("Y"), attribute)
    assert screen.attr(22, 78) == 0x07


@pytest.mark.parametrize("program, control, next_row", [
    ("ZOLT", "\t", " " * 8 + "C"), ("ZOLTANSI", "\t", " " * 8 + "C"),
    ("ZOLT", "\a", "\aC"),  # the BIOS build shows the bell's glyph
    ("ZOLTANSI", "\a", "C"),
])
def test_a_tab_or_bell_after_the_bottom_right_cell_keeps_it(dosbox, program, control,
                                                           next_row):
    # From a script file: DOSBox drops a bell from a batch file's line.
    run = run_zolt(dosbox, [f"{program} T.ZLT", "SCRDUMP"],
                   files={"T.ZLT": f'say@ 25 79 "AB{control}C"\r\n'})
    screen = run.screen()
    assert screen.row_text(22)[78:] == "AB"
    assert screen.text_rows[23] == next_row
    assert screen.cursor == (24, 0)


@pytest.mark.parametrize("program", ["ZOLT", "ZOLTANSI"])
@pytest.mark.parametrize("arguments", ["1 1 2 3 14 1", "1 1 3 2 14 1", "0 1 3 3 14 1",
                                       "1 1 26 80 14 1", "1 1 25 81 14 1", "5 1 3 3 14 1",
                                       "x 1 3 3 14 1", "1 1 3"])
def test_failed_box_changes_nothing(dosbox, program, arguments):
    run = run_zolt(dosbox, DOTS[:3] + [f"{program} box {arguments}",
                                       f"{program} say after", "SCRDUMP"])
    screen = run.screen()
    assert screen.text_rows[:4] == ["." * 79] * 3 + ["after"]
    assert set(screen.row_attrs(3)) == {0x07}


# ---------------------------------------------------------------------------
# Prompts answered from redirected standard input


ASK_CASES = [
    # answers, keys in the file, ERRORLEVEL, echo
    ("yn", b"y", 1, "Y"),
    ("yn", b"N", 2, "N"),
    ("yn", b"xq 7n", 2, "N"),       # refused keys are silent
    ("YNY", b"y", 1, "Y"),
    ("123", b"a3", 3, "3"),
    ("y;H", b"\x00;\x00Hy", 1, "Y"),  # extended keys with their scan codes
    ("yn", b"abc", 0, ""),          # the file ends: no answer
    ('""', b"abc", 0, ""),          # no answer can be given at all
]


@pytest.mark.parametrize("program", ["ZOLT", "ZOLTANSI"])
@pytest.mark.parametrize("answers,keys,level,echo", ASK_CASES)
def test_ask_from_redirected_input(dos, program, answers, keys, level, echo):
    levels = [f"if errorlevel {n} echo {n}>> LEVEL.TXT" for n in range(1, 5)]
    run = run_zolt(dos, [f"{program} ask Choose: {answers} < KEYS.TXT"] + levels
                   + ["SCRDUMP"], files={"KEYS.TXT": keys}, timeout=15)
    assert run.text("LEVEL.TXT", missing="").split() == [str(n) for n in range(1, level + 1)]
    screen = run.screen()
    assert screen.text_rows[0] == "Choose:" + echo
    assert screen.cursor == (1, 0)


@pytest.mark.parametrize("program", ["ZOLT", "ZOLTANSI"])
def test_ask_at_from_nul_ends_without_an_answer(dos, program):
    needs_ansi_console(dos, program)
    run = run_zolt(dos, [f"{program} ask@ 12 30 Sure? yn 15 4 < NUL",
                            "if errorlevel 1 echo set> LEVEL.TXT", "SCRDUMP"], timeout=15)
    assert run.text("LEVEL.TXT", missing="") == ""
    assert run.screen().find("Sure?") == (11, 29)


def test_ask_at_in_colour_then_the_menu_branches(dos):
    run = run_zolt(dos, ["ZOLT ask@ 12 30 Sure? yn 15 4 < KEYS.TXT",
                            "if errorlevel 2 goto no",
                            "echo yes> PICKED.TXT", "goto end",
                            ":no", "echo no> PICKED.TXT", ":end", "SCRDUMP"],
                   files={"KEYS.TXT": b"n"})
    assert run.text("PICKED.TXT").strip() == "no"
    screen = run.screen()
    assert screen.row_text(11)[29:35] == "Sure?N"
    assert screen.row_attrs(11)[29:35] == [0x4F] * 6
    assert screen.cursor == (12, 0)


CTRL_C_WAYS = {
    # DOSBox hands a typed Ctrl-C over as 03h, as redirected input does.
    "typed": ([r"KEYPUT x\x03y"], ""),
    "redirected": ([], " < KEYS.TXT"),
}


@pytest.mark.parametrize("program", ["ZOLT", "ZOLTANSI"])
@pytest.mark.parametrize("way", CTRL_C_WAYS)
def test_ctrl_c_as_a_byte_ends_the_prompt_and_the_batch_goes_on(dos, program, way):
    needs_ansi_console(dos, program)
    if way == "typed" and dos.machine == "freedos":
        pytest.skip("FreeDOS breaks at a typed Ctrl-C itself (test_zolt_freedos.py)")
    before, redirection = CTRL_C_WAYS[way]
    run = run_zolt(dos, before + [f"{program} ask Q yn{redirection}",
                                     "if errorlevel 1 echo set> LEVEL.TXT",
                                     "echo goes> GOES.TXT", "SCRDUMP"],
                   files={"KEYS.TXT": b"x\x03y"},
                   programs=["ZOLT", "ZOLTANSI", "SCRDUMP", "KEYPUT"], timeout=15)
    assert run.text("LEVEL.TXT", missing="") == ""
    assert run.text("GOES.TXT").strip() == "goes"
    assert run.screen().text_rows[:2] == ["Q^C", ""]


TIME_OUT_CASES = [
    # keys waiting, command, ERRORLEVEL, echo, least seconds, most
    ("", "ask Q yn /T:1,n", 2, "N", 1.0, 2.5),
    ("x", "ask Q yn /t:2,N", 2, "N", 2.0, 3.5),  # a refused key keeps the time
    ("y", "ask Q yn /T:5,n", 1, "Y", 0.0, 0.8),
    ("", "ask Q yn /T:n,1", 2, "N", 1.0, 2.5),   # the order of FreeDOS's CHOICE
    ("", "ask@ 1 1 Q yn 14 1 /T:1,y", 1, "Y", 1.0, 2.5),
]


@pytest.mark.parametrize("program", ["ZOLT", "ZOLTANSI"])
@pytest.mark.parametrize("keys,command,level,echo,least,most", TIME_OUT_CASES)
def test_time_out_answers_with_its_key(dos, program, keys, command, level, echo,
                                       least, most):
    # The keyboard is polled through IOCTL 4406h, which each DOS answers
    # itself.
    needs_ansi_console(dos, program)
    levels = [f"if errorlevel {n} echo {n}>> LEVEL.TXT" for n in range(1, 4)]
    run = run_zolt(dos, ([f"KEYPUT {keys}"] if keys else [])
                   + ["DOSTIME > T.TXT", f"{program} {command}"] + levels
                   + ["DOSTIME >> T.TXT", "SCRDUMP"],
                   programs=["ZOLT", "ZOLTANSI", "SCRDUMP", "KEYPUT", "DOSTIME"], timeout=20)
    assert run.text("LEVEL.TXT", missing="").split() == [str(n) for n in range(1, level + 1)]
    assert run.screen().text_rows[0] == "Q" + echo
    start, end = [line.split(" ")[1] for line in run.lines("T.TXT")]
    took = sum(float(part) * 60 ** (2 - i) for i, part in enumerate(end.split(":"))) - \
        sum(float(part) * 60 ** (2 - i) for i, part in enumerate(start.split(":")))
    assert least <= took <= most, took


COLOUR_NAMES = [
    # foreground, background, attribute on the screen
    ("yellow", "blue", 0x1E), ("LightGray", "BLACK", 0x07), ("red", "cyan", 0x34),
    ("black", "white", 0xF0), ("lightmagenta", "darkgray", 0x8D), ("white", "brown", 0x6F),
]


@pytest.mark.parametrize("program", ["ZOLT", "ZOLTANSI"])
def test_colour_names_look_the_same_in_both_builds(dos, program):
    needs_ansi_console(dos, program)
    lines = [f"{program} say@ {row} 1 hi {fg} {bg}"
             for row, (fg, bg, _) in enumerate(COLOUR_NAMES, start=3)]
    run = run_zolt(dos, lines + [f"{program} cls green magenta", f"{program} say x",
                                 "SCRDUMP"])
    screen = run.screen()
    assert screen.text_rows[0] == "x"
    assert screen.row_attrs(0)[:2] == [0x52, 0x52]
    run = run_zolt(dos, lines + ["SCRDUMP"])
    screen = run.screen()
    for row, (_, _, attribute) in enumerate(COLOUR_NAMES, start=2):
        assert screen.row_text(row)[:2] == "hi"
        assert screen.row_attrs(row)[:2] == [attribute] * 2, row


# ---------------------------------------------------------------------------
# The ANSI build as DOSBox's ANSI console shows it.  SGR colour n is ANSI's
# colour n: 6 (cyan) is the PC's 3, 1 (red) the PC's 4.


def test_ansi_say_at_and_colours(dosbox):
    run = run_zolt(dosbox, ["ZOLTANSI say@ 3 5 hello 6 1", "ZOLTANSI say@ 0 5 here",
                            "SCRDUMP"])
    screen = run.screen()
    assert screen.row_text(2)[4:9] == "hello"
    assert screen.row_attrs(2)[4:9] == [0x43] * 5
    # Refused position: at the console's cursor, below the first text.
    assert screen.text_rows[3] == "here"
    assert screen.cursor == (4, 0)


def test_ansi_cls_clears_through_the_console(dosbox):
    run = run_zolt(dosbox, DOTS + ["ZOLTANSI cls 6 1", "ZOLTANSI say top", "SCRDUMP"])
    screen = run.screen()
    assert screen.text.strip() == "top"
    assert {attr for row in range(25) for attr in screen.row_attrs(row)} == {0x43}


def test_ansi_box(dosbox):
    run = run_zolt(dosbox, ["ZOLT cls 7 0"] + DOTS[:10]
                   + ["ZOLTANSI box 3 5 7 20 6 1", "SCRDUMP"])
    screen = run.screen()
    for offset, expected in enumerate(frame_rows(16, 5)):
        assert screen.row_text(2 + offset)[3:21] == "." + expected + "."
    # The inside cleared through the BIOS in the start-up attribute, the
    # frame in the console's new colours.
    assert screen.row_attrs(3)[3:21] == [0x07, 0x43] + [0x07] * 14 + [0x43, 0x07]
    assert screen.cursor == (6, 20)


def test_ansi_output_to_a_file_keeps_its_order(dosbox):
    script = b'say@ 3 4 hi 14 1\r\nsay "x\xffy"\r\ncls\r\n'
    run = run_zolt(dosbox, ["ZOLTANSI MENU.ZLT > OUT.TXT", "ZOLTANSI MENU.ZLT", "SCRDUMP"],
                   files={"MENU.ZLT": script})
    assert run.read("OUT.TXT") == b"\x1b[2;36;41m\x1b[3;4Hhi\r\nx\xffy\r\n\x1b[2J"
    # On the console, code 255 is shown, not taken as a request for a key.
    code_255 = b"\xff".decode("cp437")
    run = run_zolt(dosbox, [f'ZOLTANSI say "x{code_255}y"', "SCRDUMP"])
    assert run.screen().cell(0, 1) == (0xFF, 0x07)
