"""The faults found on trial of ZOLT, each as it was found, shown mended:
on both machines where the kernel or the shell decide."""

import pytest

START = ["@echo off", "cls"]


def needs_ansi_console(dos, program):
    if program == "ZOLTANSI" and dos.machine == "freedos":
        pytest.skip("the FreeDOS boot floppy loads no ANSI console driver")


def test_a_scripts_error_message_leaves_the_next_lines_in_place(dos):
    # Was: 'Uellown command "sya"...', the hello lost under it, "=====" over it.
    run = dos(START + ["ZOLT T.ZLT", "SCRDUMP"], programs=["ZOLT", "SCRDUMP"],
              files={"T.ZLT": "sya oops\r\nsay hello\r\nreptchar = 5\r\n"})
    assert run.screen().text_rows[:4] == [
        'Unknown command "sya". Type ZOLT HELP for help', "hello", "=====", ""]


UNUSABLE_TIME_OUTS = ["/T:0,n", "/T:2,x", "/T:3601,n", "/T:2", "/T:n,0", "/T:x,2"]


@pytest.mark.parametrize("program", ["ZOLT", "ZOLTANSI"])
def test_an_unusable_time_out_is_an_error_at_once(dos, program):
    # Was: the switch dropped and the prompt waiting for ever.  No key is
    # waiting here: a wait would hold the run to its time limit.
    needs_ansi_console(dos, program)
    lines = []
    for number, word in enumerate(UNUSABLE_TIME_OUTS):
        lines += [f"{program} ask Q yn {word}", f"if errorlevel 255 echo {number}>> E.TXT"]
    # The order of FreeDOS's CHOICE: key first.
    lines += [f"{program} ask Q yn /T:n,1", "if errorlevel 2 echo choice>> E.TXT"]
    run = dos(START + lines, programs=[program], timeout=25)
    assert run.lines("E.TXT") == [str(n) for n in range(len(UNUSABLE_TIME_OUTS))] + ["choice"]


def test_inc_refuses_a_name_holding_an_equals_sign(dos):
    # Was: A changed to "B=6".
    run = dos(START + ["set A=5", "ZOLT inc A=B", "if errorlevel 1 echo refused> E.TXT",
                       "set > SET.TXT"], programs=["ZOLT"])
    assert run.text("E.TXT").strip() == "refused"
    assert "A=5" in run.lines("SET.TXT")


def test_input_from_nul_ends_at_once_with_nothing_set(dos):
    # Was: FreeDOS never returned.
    run = dos(START + ["set V=old", "ZOLT input V Q < NUL", "if errorlevel 1 echo 1> E.TXT",
                       "set > SET.TXT"], programs=["ZOLT"], timeout=20)
    assert run.text("E.TXT").strip() == "1"
    assert "V=old" in run.lines("SET.TXT")


@pytest.mark.parametrize("program", ["ZOLT", "ZOLTANSI"])
def test_an_unknown_colour_word_is_an_error(dos, program):
    # Was: read as 0, black on black.
    needs_ansi_console(dos, program)
    run = dos(START + [f"{program} say hi purple black", "if errorlevel 255 echo 255> E.TXT",
                       "SCRDUMP"], programs=[program, "SCRDUMP"])
    assert run.text("E.TXT").strip() == "255"
    assert run.screen().text_rows[:2] == [
        'Unknown colour "purple". Type ZOLT HELP for help', ""]


def test_zoltansi_takes_a_names_brightness_back_at_its_end(dosbox):
    # Was: after "b" in yellow, "c" (3 4: brown on blue) and DOS's own echo
    # came out yellow too.
    run = dosbox(START + ["ZOLTANSI say@ 3 1 a 3 4", "ZOLTANSI say@ 5 1 b yellow blue",
                          "ZOLTANSI say@ 7 1 c 3 4", "echo d", "SCRDUMP"],
                 programs=["ZOLTANSI", "SCRDUMP"])
    screen = run.screen()
    assert [screen.cell(row, 0) for row in (2, 4, 6, 7)] == [
        (ord("a"), 0x16), (ord("b"), 0x1E), (ord("c"), 0x16), (ord("d"), 0x16)]
    # A pair of numbers sends SGR 2 as ever.
    run = dosbox(START + ["ZOLTANSI say@ 3 1 a 3 4 > OUT.TXT"], programs=["ZOLTANSI"])
    assert run.read("OUT.TXT") == b"\x1b[2;33;44m\x1b[3;1Ha\r\n"
