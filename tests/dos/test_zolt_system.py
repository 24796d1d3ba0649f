"""ZOLT's system commands run from batch files in DOSBox: how long delay,
wait and beep take by the DOS clock (the helper DOSTIME writes it, CLOCKSET
moves it), and inc and dec changing the shell's own environment, in
DOSBox's shell and in FreeCOM's master environment on FreeDOS.

DOSBox 0.74 offers no printer: its configuration has no [parallel] or
[printer] section, and its PRN and LPT1 devices swallow what they get.  Its
shell hands programs handle 4 open on the console, though, so what type and
typechar send to handle 4 shows on the screen there; the exact bytes are
checked in the simulated PC."""

import time

import pytest

START = ["@echo off", "cls"]
PROGRAMS = ["ZOLT", "DOSTIME", "CLOCKSET", "SCRDUMP"]


def run_zolt(dosbox, lines, programs=PROGRAMS, **options):
    return dosbox(START + lines, programs=programs, **options)


def seconds_of_day(stamp):
    """ "YYYY-MM-DD HH:MM:SS.CC" to seconds; DOSBox's hours go past 23."""
    clock = stamp.split(" ")[1]
    hours, minutes, seconds = clock.split(":")
    return int(hours) * 3600 + int(minutes) * 60 + float(seconds)


def intervals(run, name="T.TXT"):
    """Seconds between successive DOSTIME lines of the file."""
    marks = [seconds_of_day(line) for line in run.lines(name)]
    return [round(b - a, 2) for a, b in zip(marks, marks[1:])]


def test_delay_and_beep_last_their_time_by_the_dos_clock(dosbox):
    steps = [
        ("ZOLT delay 2", 2.0, 3.0),
        ("ZOLT delay 0", 0.0, 0.5),
        ("ZOLT delay -5", 0.0, 0.5),
        ("ZOLT delay abc", 0.0, 0.5),
        ("ZOLT delay -2147484", 0.0, 0.5),   # x 1000 would wrap to 25 days
        ("ZOLT delay 2251927552", 0.0, 0.5),  # reads as a negative count
        ("ZOLT beep 440 10", 1.0, 2.0),  # tenths of a second
        ("ZOLT beep 0 10", 0.0, 0.5),    # frequency 0: milliseconds
        ("ZOLT beep 440", 0.0, 0.5),
    ]
    lines = ["DOSTIME > T.TXT"]
    for command, _, _ in steps:
        lines += [command, "DOSTIME >> T.TXT"]
    started = time.monotonic()
    run = run_zolt(dosbox, lines + ["SCRDUMP"])
    assert time.monotonic() - started >= 3.0
    for (command, shortest, longest), took in zip(steps, intervals(run)):
        assert shortest <= took <= longest, (command, took)
    assert run.screen().text == ""


def test_delay_and_wait_across_midnight(dosbox):
    run = run_zolt(dosbox, [
        "CLOCKSET 23:59:58", "DOSTIME > T.TXT", "ZOLT delay 3", "DOSTIME >> T.TXT",
        "CLOCKSET 23:59:58", "DOSTIME > W.TXT", "ZOLT wait 00:00", "DOSTIME >> W.TXT",
        "ZOLT wait 9:30", "ZOLT wait 24:00", "ZOLT wait 12:60", "DOSTIME >> W.TXT",
    ])
    [delay] = intervals(run)
    assert 3.0 <= delay <= 4.0
    until_midnight, invalid = intervals(run, "W.TXT")
    assert 1.5 <= until_midnight <= 3.0
    assert seconds_of_day(run.lines("W.TXT")[1]) >= 24 * 3600
    assert invalid <= 0.5


def test_inc_and_dec_keep_the_width_for_later_lines(dos):
    run = run_zolt(dos, [
        "set N=007", "ZOLT inc n", "echo N=%N%> OUT.TXT",
        "set N=099", "ZOLT inc N", "echo N=%N%>> OUT.TXT",
        "set N=100", "ZOLT dec n", "echo N=%N%>> OUT.TXT",
        "if errorlevel 1 echo failed> LEVEL.TXT",
        "set > SET.TXT",
    ])
    assert run.lines("OUT.TXT") == ["N=008", "N=100", "N=099"]
    assert run.text("LEVEL.TXT", missing="") == ""
    assert "N=099" in run.lines("SET.TXT")


def test_a_failing_inc_sets_errorlevel_and_leaves_the_value(dos):
    run = run_zolt(dos, [
        "set N=99", "ZOLT inc n", "if errorlevel 1 echo 99 failed>> LEVEL.TXT",
        "echo N=%N%> OUT.TXT",
        "set N=12a", "ZOLT inc n", "if errorlevel 1 echo 12a failed>> LEVEL.TXT",
        "echo N=%N%>> OUT.TXT",
        "ZOLT inc nosuch", "if errorlevel 1 echo nosuch failed>> LEVEL.TXT",
    ])
    assert run.lines("LEVEL.TXT") == ["99 failed", "12a failed", "nosuch failed"]
    assert run.lines("OUT.TXT") == ["N=99", "N=12a"]


def test_dec_to_zero_and_below(dos):
    run = run_zolt(dos, [
        "set N=1", "ZOLT dec n", "if errorlevel 1 echo first failed>> LEVEL.TXT",
        "echo N=%N%> OUT.TXT",
        "ZOLT dec n", "if errorlevel 1 echo second failed>> LEVEL.TXT",
        "echo N=%N%>> OUT.TXT",
    ])
    assert run.lines("OUT.TXT") == ["N=0", "N=0"]
    assert run.lines("LEVEL.TXT") == ["second failed"]


def test_inc_from_a_script_and_under_a_secondary_shell(dos):
    run = run_zolt(dos, [
        "set N=5", "ZOLT COUNT.ZLT", "if errorlevel 1 echo failed> LEVEL.TXT",
        "echo N=%N%> OUT.TXT",
        "command /c ZOLT inc n", "echo N=%N%>> OUT.TXT",
    ], files={"COUNT.ZLT": "inc n\r\ninc n\r\ninc missing\r\ndec n\r\n"})
    # The failed line leaves ERRORLEVEL 1; the others still count.
    assert run.lines("OUT.TXT") == ["N=6", "N=7"]
    assert run.lines("LEVEL.TXT") == ["failed"]


def test_printer_bytes_reach_handle_4_which_dosbox_puts_on_the_console(dosbox):
    run = run_zolt(dosbox, [
        "ZOLT type hello", "ZOLT typechar 65 66 67", "ZOLT type LF 2",
        "ZOLT type LF 0", "ZOLT type FF 0", 'ZOLT type "two words"',
        "if errorlevel 1 echo set> LEVEL.TXT", "SCRDUMP",
    ])
    screen = run.screen()
    assert screen.text_rows[:5] == ["hello", "ABC", "", "two words", ""]
    assert screen.cursor == (4, 0)
    assert run.text("LEVEL.TXT", missing="") == ""


# ---------------------------------------------------------------------------
# input: a typed line into the shell's master environment, which later lines
# see: DOSBox's shell (which has no SET /P) and FreeCOM.

INPUT_PROGRAMS = PROGRAMS + ["KEYPUT", "ZOLTANSI"]


def needs_ansi_console(dos, program):
    if program == "ZOLTANSI" and dos.machine == "freedos":
        pytest.skip("the FreeDOS boot floppy loads no ANSI console driver")


@pytest.mark.parametrize("program", ["ZOLT", "ZOLTANSI"])
def test_input_sets_a_variable_that_later_lines_see(dos, program):
    needs_ansi_console(dos, program)
    run = run_zolt(dos, [
        "set PATH=A:\\", "set > BEFORE.TXT",
        r"KEYPUT Jo\x08oe Smith\x0d", f'{program} input name "Name? " yellow blue',
        "if errorlevel 1 echo failed> LEVEL.TXT", "echo [%NAME%]> OUT.TXT",
        r"KEYPUT C:\\BIN\x0d", f"{program} input PATH Path?", "echo [%PATH%]>> OUT.TXT",
        "set X=1", "set > SET.TXT", "SCRDUMP",
    ], programs=INPUT_PROGRAMS)
    assert run.lines("OUT.TXT") == ["[Joe Smith]", r"[C:\BIN]"]
    assert run.text("LEVEL.TXT", missing="") == ""
    # PATH replaced where it stood, NAME added behind the others, and the
    # shell's own SET goes on working on the block.
    before = run.lines("BEFORE.TXT")
    expected = [r"PATH=C:\BIN" if entry.startswith("PATH=") else entry for entry in before]
    assert run.lines("SET.TXT") == expected + ["NAME=Joe Smith", "X=1"]
    screen = run.screen()
    assert screen.text_rows[:3] == ["Name? Joe Smith", r"Path?C:\BIN", ""]
    assert screen.row_attrs(0)[:6] == [0x1E] * 6


@pytest.mark.parametrize("keys, values, level", [
    (b"first\r\nsecond\r\n", ["[first]", "[second]"], 0),
    (b"only", ["[only]", "[]"], 1),     # the file ends without a second line
    (b"\r\nlast", ["[]", "[last]"], 0),  # an empty line changes nothing
    (b"", ["[]", "[]"], 1),
])
def test_input_from_a_redirected_file(dos, keys, values, level):
    run = run_zolt(dos, [
        "ZOLT T.ZLT < KEYS.TXT", "if errorlevel 1 echo failed> LEVEL.TXT",
        "echo [%A%]> OUT.TXT", "echo [%B%]>> OUT.TXT",
    ], files={"KEYS.TXT": keys, "T.ZLT": "input a A?\r\ninput b B?\r\n"}, timeout=15)
    assert run.lines("OUT.TXT") == values
    assert run.text("LEVEL.TXT", missing="").strip() == ("failed" if level else "")


def test_ctrl_c_in_the_typed_line_changes_nothing(dosbox):
    # DOSBox hands Ctrl-C over as 03h, into the line: ERRORLEVEL 1 (was 0).
    run = run_zolt(dosbox, [
        "set NAME=old", r"KEYPUT ab\x03c\x0d", "ZOLT input NAME Name?",
        "if errorlevel 1 echo failed> LEVEL.TXT", "echo [%NAME%]> OUT.TXT",
    ], programs=INPUT_PROGRAMS, timeout=15)
    assert run.lines("OUT.TXT") == ["[old]"]
    assert run.text("LEVEL.TXT").strip() == "failed"
