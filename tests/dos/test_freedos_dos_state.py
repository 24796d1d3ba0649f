"""What a capture leaves of DOS's own state on a real DOS kernel (FreeDOS
in QEMU): the break setting, a Ctrl-C typed before the press, and the
extended error of the program's last failed call.

FreeDOS looks for Ctrl-C on every DOS call while BREAK is ON and clears
the extended error on entry to most file functions, so a capture's own
calls would take a waiting Ctrl-C (and run the program's break handler,
which under FreeCOM asks "Terminate batch file") and lose the error.
DOSSTATE makes a call fail, waits for its keys without calling DOS, and
reports the keys, the error and the break setting it finds afterwards."""

import time

import pytest

from klix_frame import frame_screen

REMOVED = "KLIX removed from memory .."


# A Ctrl-C waits in the keyboard buffer; a Ctrl-Break sets the BIOS's flag
# (40:71 bit 7), which FreeDOS also looks at.  QEMU's monitor cannot press
# Ctrl-Break, so DOSSTATE B sets the flag itself, as the BIOS would.
BREAKS = [
    pytest.param("ctrl+c", "", "2E03 2D78", "0", id="ctrl-c-waiting"),
    pytest.param(None, " B", "2D78", "1", id="ctrl-break-waiting"),
    pytest.param(None, "", "2D78", "0", id="no-break"),
]


@pytest.mark.parametrize("setting, flag", [("on", "1"), ("off", "0")])
@pytest.mark.parametrize("typed, option, keys, ctrl_break", BREAKS)
def test_a_capture_keeps_the_break_setting_a_waiting_break_and_the_extended_error(
        freedos, setting, flag, typed, option, keys, ctrl_break):
    def ready(session):
        session.wait_for("READY")
        time.sleep(0.3)
        if typed:
            session.key(typed)
            time.sleep(0.3)
        session.key("alt+s")
        session.wait_for("FRAME0.PCX", timeout=10)
        time.sleep(0.3)
        session.key("x")

    run = freedos(["@echo off", "cls", "echo WAITING", f"break {setting}", "KLIX > NUL",
                   f"DOSSTATE {len(keys.split())}{option}", "SIGNAL AFTER", "KLIX /U > U.TXT"],
                  programs=["KLIX", "DOSSTATE", "SIGNAL"], on_ready=ready)
    assert run.lines("STATE.TXT") == [f"{keys} CB {ctrl_break} ERR 0003 BREAK {flag}"]
    assert frame_screen(run.read("FRAME0.PCX")).text_rows[0] == "WAITING"
    assert "AFTER" in run.log.split()
    assert run.text("U.TXT") == REMOVED


# With one floppy drive DOS serves it as A: and B:, and a file call on the
# letter it does not answer to now makes DOS ask for the other diskette.
INSERT = "Insert diskette in drive"


def test_a_phantom_drive_is_refused_at_installation(freedos):
    run = freedos(["@echo off", "cls", "KLIX /D:B > OUT.TXT",
                   "if errorlevel 4 echo 4> LEVEL.TXT", "SCRDUMP", "KLIX /U > U.TXT"],
                  programs=["KLIX", "SCRDUMP"])
    assert run.screen().text_rows[0] == ("Drive B: is the same disk drive as A:. "
                                         "KLIX not installed")
    assert INSERT not in run.screen().text
    assert run.text("OUT.TXT") == ""
    assert run.lines("LEVEL.TXT") == ["4"]
    assert run.text("U.TXT") == "KLIX is not resident "


@pytest.mark.parametrize("tail", [" /D:A", ""], ids=["forced-a", "current-a"])
def test_a_capture_to_a_drive_that_has_become_a_phantom_writes_nothing_and_asks_nothing(
        freedos, tail):
    # FLIPB makes the one drive answer to B: (DOS asks for that diskette
    # once, for FLIPB's own file), then waits; the capture to A:, forced or
    # the current drive, must not make DOS ask for the diskette of A:.
    seen = {}

    def ready(session):
        session.wait_for_text(INSERT + " B")
        session.key("Return")
        session.wait_for("READY")
        time.sleep(0.3)
        session.key("alt+s")
        time.sleep(2)
        seen["rows"] = session.screen_rows()
        session.key("x")
        session.wait_for_text(INSERT + " A")  # the batch file, read from A: again
        session.key("Return")

    run = freedos(["@echo off", "cls", f"KLIX{tail} > NUL", "FLIPB", "SIGNAL AFTER",
                   "KLIX /U > U.TXT"],
                  programs=["KLIX", "FLIPB", "SIGNAL"], on_ready=ready)
    assert not any(INSERT + " A" in row for row in seen["rows"])
    assert run.lines("FLIP.TXT") == ["2D78"]
    assert not [name for name in run.names() if name.startswith("FRAME")]
    assert "AFTER" in run.log.split()
    assert run.text("U.TXT") == "KLIX removed from memory .."
