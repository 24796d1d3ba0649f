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

from freedos import speaker_tones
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


def near(frequency, wanted):
    return abs(frequency - wanted) < 0.15 * wanted


# The PC speaker as QEMU records it: the tones a user hears after a capture
# that wrote its file and one that could not (no diskette in B:).  QEMU's
# recording may miss the first tens of milliseconds of a sound and stretch
# or shorten the rest, so the test goes by the frequencies heard, and by
# length only to tell the click (at most a fifth of a second) from a tone.
@pytest.mark.parametrize("tail, drive_b, heard", [
    pytest.param("", None, "rising", id="saved"),
    pytest.param(" /D:B", "empty", "low", id="not-saved"),
    pytest.param(" /Q", None, "nothing", id="quiet-saved"),
    pytest.param(" /Q /D:B", "empty", "click", id="quiet-not-saved"),
])
def test_the_tones_say_whether_a_capture_was_saved_and_q_keeps_only_a_click(
        freedos, tail, drive_b, heard):
    def ready(session):
        session.wait_for("READY")
        time.sleep(0.5)
        session.key("alt+s")
        time.sleep(2)
        session.key("x")

    run = freedos(["@echo off", "cls", f"KLIX{tail} > NUL", "SIGNAL READY", "KEYWAIT",
                   "KLIX /U > U.TXT"],
                  programs=["KLIX", "SIGNAL", "KEYWAIT"], drive_b=drive_b, on_ready=ready,
                  record_speaker=True)
    tones = speaker_tones(run.folder / "speaker.wav")
    frequencies = [f for f, length in tones if length >= 20]
    assert run.exists("FRAME0.PCX") == (drive_b is None)
    if heard == "rising":  # 200 (its start may be lost), 400, 600 Hz
        assert any(near(f, 400) for f in frequencies) and near(frequencies[-1], 600), tones
        assert all(f > 150 and f < 700 for f in frequencies), tones
    elif heard == "low":
        assert frequencies and all(near(f, 110) for f in frequencies), tones
    elif heard == "nothing":
        assert tones == [], tones
    else:
        assert frequencies and all(near(f, 1000) for f in frequencies), tones
        assert sum(length for _, length in tones) <= 200, tones
    assert run.text("U.TXT") == REMOVED
