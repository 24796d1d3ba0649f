"""KLIX's resident handlers in DOSBox and on FreeDOS: when a hotkey request
pops up, waits, expires or is dropped, what a pop-up leaves of the
interrupted program, and what the DOS wrapper makes of function 00h.  Keys
are real presses (under Xvfb, or through QEMU's monitor).

DOSBox's own DOS and BIOS are never busy at a timer tick, and FreeDOS's
only briefly, so small helpers of ours create the conditions: a long
wrapped BIOS service (BIOSHOLD), a busy DOS (DOSBUSY), a slow file creation
in the middle of a capture (SLOWMAKE), a program that keeps values in every
register (REGKEEP).  Each waits for the test's Alt + S to come and go, then
holds the condition a given number of ticks, and leaves notes on the screen
that the capture copies, so a frame tells when it was taken."""

import time

import pytest

from klix_frame import frame_screen


def press_alt_s(session):
    """on_ready: one hotkey press once the helper is holding."""
    time.sleep(0.3)
    session.key("alt+s")


@pytest.mark.parametrize("tail, note", [("", "BIOS FREE"), (" /D", "BIOS LATER")])
def test_a_request_waits_for_a_wrapped_bios_service_and_is_served_after_it(dos, tail,
                                                                           note):
    # BIOSHOLD is installed before KLIX, so its long int 10h function runs
    # inside KLIX's wrapper: its 36 ticks neither pop up nor wear the
    # request out.  Alone, the capture comes as soon as the service is over
    # ("BIOS FREE"); inside a busy DOS (/D), once DOS is free ("BIOS LATER"),
    # the 9 busy ticks after the service being too few for the request to
    # expire.
    run = dos(["@echo off", "cls", "BIOSHOLD /R", "KLIX > NUL", "BIOSHOLD" + tail],
              programs=["BIOSHOLD", "KLIX"], marker="HOLDING.TXT", timeout=30,
              on_ready=press_alt_s)
    assert run.lines("HELD.TXT") == ["seen"]
    assert frame_screen(run.read("FRAME0.PCX")).text_rows[12] == note
    assert not run.exists("FRAME1.PCX")


@pytest.mark.parametrize("ticks, frames", [
    (36, [("DOS IS FREE NOW", "DOS FREE")]),
    (9, [("", "DOS FREE"), ("DOS IS FREE NOW", "DOS FREE")]),
])
def test_a_request_meeting_a_busy_dos_expires_after_18_ticks(dos, ticks, frames):
    # DOSBUSY raises InDOS outside any character function.  A press held
    # off for 36 busy ticks is dropped; one held off for 9 is served once
    # DOS is free.  A later press in a BIOS key wait captures either way.
    def ready(session):
        time.sleep(0.3)
        session.key("alt+s")
        session.wait_for("READY.TXT", timeout=15)
        time.sleep(0.3)
        session.key("alt+s")
        session.wait_for(f"FRAME{len(frames) - 1}.PCX", timeout=10)
        time.sleep(0.4)
        session.key("x")

    run = dos(["@echo off", "cls", "KLIX > NUL", f"DOSBUSY {ticks}",
               "echo DOS IS FREE NOW", "SIGNAL READY.TXT", "KEYWAIT"],
              programs=["SIGNAL", "KLIX", "DOSBUSY", "KEYWAIT"], marker="HOLDING.TXT",
              timeout=30, on_ready=ready)
    assert run.lines("BUSY.TXT") == ["seen"]
    for number, (top, note) in enumerate(frames):
        rows = frame_screen(run.read(f"FRAME{number}.PCX")).text_rows
        assert (rows[0], rows[12]) == (top, note)
    assert not run.exists(f"FRAME{len(frames)}.PCX")


def test_a_capture_leaves_the_interrupted_programs_32_bit_registers_alone(dos):
    # The capture happens inside REGKEEP's loop ("IN THE LOOP"), and its
    # C++ code uses the 32-bit registers and FS.
    run = dos(["@echo off", "cls", "KLIX > NUL", "REGKEEP"],
              programs=["KLIX", "REGKEEP"], marker="HOLDING.TXT", timeout=30,
              on_ready=press_alt_s)
    assert frame_screen(run.read("FRAME0.PCX")).text_rows[12] == "IN THE LOOP"
    assert run.lines("REGS.TXT") == ["OK"]


def test_a_press_during_a_capture_is_dropped(dos):
    # SLOWMAKE holds the first capture's file creation until the second
    # press has come and gone ("HELD" in the frame); a tick inside the
    # capture then drops that press.  A third press, after the capture,
    # gives FRAME1.
    early = []

    def ready(session):
        time.sleep(0.3)
        session.key("alt+s")
        time.sleep(0.5)
        session.key("alt+s")
        session.wait_for("FRAME0.PCX", timeout=15)
        time.sleep(1.0)
        early.append(session.exists("FRAME1.PCX"))
        session.key("alt+s")
        session.wait_for("FRAME1.PCX", timeout=10)
        time.sleep(0.4)
        session.key("x")

    run = dos(["@echo off", "cls", "SLOWMAKE", "KLIX > NUL", "SIGNAL READY.TXT",
               "KEYWAIT"],
              programs=["SIGNAL", "SLOWMAKE", "KLIX", "KEYWAIT"], marker="READY.TXT",
              timeout=40, on_ready=ready)
    assert frame_screen(run.read("FRAME0.PCX")).text_rows[20] == "HELD"
    assert early == [False]  # no frame from the second press
    assert frame_screen(run.read("FRAME1.PCX")).text_rows[20] == "HELD"
    assert not run.exists("FRAME2.PCX")
    assert run.lines("KEYS.TXT") == ["2D78"]


def errorlevel_lines(name, levels):
    return [f"if errorlevel {n} echo {n}>> {name}" for n in levels]


def test_dos_function_00h_ends_through_4ch_with_al_as_the_return_code(dos):
    # Without KLIX, function 00h ends with code 0; KLIX turns it into 4Ch.
    levels = (1, 7, 8)
    run = dos(["@echo off", "QUIT00 7", *errorlevel_lines("BEFORE.TXT", levels),
               "KLIX > NUL", "QUIT00 7", *errorlevel_lines("AFTER.TXT", levels),
               "QUIT00 0", *errorlevel_lines("ZERO.TXT", levels)],
              programs=["KLIX", "QUIT00"])
    assert run.text("BEFORE.TXT", missing="") == ""
    assert run.lines("AFTER.TXT") == ["1", "7"]
    assert run.text("ZERO.TXT", missing="") == ""
