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


@pytest.mark.parametrize("setting, flag", [("on", "1"), ("off", "0")])
@pytest.mark.parametrize("ctrl_c", [True, False], ids=["ctrl-c-waiting", "no-break"])
def test_a_capture_keeps_the_break_setting_a_waiting_ctrl_c_and_the_extended_error(
        freedos, setting, flag, ctrl_c):
    def ready(session):
        session.wait_for("READY")
        time.sleep(0.3)
        if ctrl_c:
            session.key("ctrl+c")
            time.sleep(0.3)
        session.key("alt+s")
        session.wait_for("FRAME0.PCX", timeout=10)
        time.sleep(0.3)
        session.key("x")

    keys = 2 if ctrl_c else 1
    run = freedos(["@echo off", "cls", "echo WAITING", f"break {setting}", "KLIX > NUL",
                   f"DOSSTATE {keys}", "SIGNAL AFTER", "KLIX /U > U.TXT"],
                  programs=["KLIX", "DOSSTATE", "SIGNAL"], on_ready=ready)
    typed = "2E03 2D78" if ctrl_c else "2D78"
    assert run.lines("STATE.TXT") == [f"{typed} ERR 0003 BREAK {flag}"]
    assert frame_screen(run.read("FRAME0.PCX")).text_rows[0] == "WAITING"
    assert "AFTER" in run.log.split()
    assert run.text("U.TXT") == REMOVED
