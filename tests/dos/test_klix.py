"""KLIX in DOSBox and on FreeDOS: installation, its messages, captures by
real key presses (under Xvfb, or through QEMU's monitor) at the prompt and
in programs waiting for keys, and removal."""

import time

import pytest

from klix_frame import IMAGE_HEADER, frame_screen


def banner_lines(label):
    return ["╔" + "═" * 33 + "╗",
            "║  KLIX - Screen Capture Utility  ║",
            "║  Saves screens as FRAMEnnn.PCX  ║",
            "║   Three tones confirm a snap    ║",
            f"║   Press █{label}█ to activate   ║",
            "║      Type: KLIX ? for Help      ║",
            "╚" + "═" * 33 + "╝"]


@pytest.mark.parametrize("tail, label", [("", " ALT-S "), (" /h:1 /H:4", "CTRL-S "),
                                         (" /H:12", "RSHFT-S")])
def test_install_shows_the_banner_and_a_second_run_finds_the_copy(dos, tail, label):
    run = dos(["@echo off", "cls", "KLIX" + tail, "KLIX > AGAIN.TXT", "SCRDUMP"],
              programs=["KLIX", "SCRDUMP"])
    rows = run.screen().text_rows
    assert rows[:9] == banner_lines(label) + ["", ""]
    assert run.text("AGAIN.TXT") == "KLIX already installed .."


def test_help_clears_the_screen_and_shows_24_lines(dos):
    run = dos(["@echo off", "cls", "echo OLD TEXT", "KLIX /D:?", "SCRDUMP",
               "KLIX /U > U.TXT"], programs=["KLIX", "SCRDUMP"])
    rows = run.screen().text_rows
    assert rows[0] == "Usage   : KLIX /u /h:n /d:drive /n /p"
    assert rows[8] == "          /N = never replaces a file  /P = text screens as pictures"
    assert rows[23] == "-" * 40 + " KLIX version 1.0"  # rows lose trailing blanks
    assert "OLD TEXT" not in run.screen().text
    assert run.text("U.TXT") == "KLIX is not resident "


def test_slash_question_mark_shows_the_help_and_an_unknown_switch_installs_nothing(dosbox):
    run = dosbox(["@echo off", "cls", "KLIX /? > HELP.TXT",
                  "KLIX /H:4 /X > OUT.TXT", "if errorlevel 255 echo 255> LEVEL.TXT",
                  "KLIX /U > U.TXT", "SCRDUMP"], programs=["KLIX", "SCRDUMP"])
    assert run.lines("HELP.TXT")[0] == "Usage   : KLIX /u /h:n /d:drive /n /p"
    assert run.text("OUT.TXT") == ""  # the message goes to standard error
    assert run.screen().text_rows[0] == "Unknown switch /X. Type KLIX ? for help"
    assert run.text("LEVEL.TXT") == "255\r\n"
    assert run.text("U.TXT") == "KLIX is not resident "


def test_removal_when_last_gives_all_memory_back(dos):
    run = dos(["@echo off", "MEMFREE > BEFORE.TXT", "KLIX > NUL", "MEMFREE > DURING.TXT",
               "KLIX /U > U1.TXT", "MEMFREE > AFTER.TXT", "KLIX /U > U2.TXT"],
              programs=["KLIX", "MEMFREE"])
    before, during, after = (int(run.text(n)) for n in ("BEFORE.TXT", "DURING.TXT", "AFTER.TXT"))
    assert run.text("U1.TXT") == "KLIX removed from memory .."
    assert after == before
    assert 0 < before - during < 14 * 1024
    assert run.text("U2.TXT") == "KLIX is not resident "


def test_removal_refused_after_a_later_program_hooked_the_timer_leaves_klix_whole(dos):
    # The refusal gives no vector back: the hotkey still captures, and every
    # later removal is refused alike while the later program stays.
    def ready(session):
        session.wait_for("READY.TXT")
        time.sleep(0.3)
        session.key("alt+s")
        session.wait_for("FRAME0.PCX", timeout=10)
        time.sleep(0.3)
        session.key("x")

    run = dos(["@echo off", "cls", "KLIX > NUL", "HOOK08", "KLIX /U > U1.TXT",
               "KLIX > AGAIN.TXT", "echo STILL CAPTURING", "SIGNAL READY.TXT", "KEYWAIT",
               "KLIX /U > U2.TXT"],
              programs=["KLIX", "HOOK08", "SIGNAL", "KEYWAIT"], on_ready=ready, timeout=30)
    assert run.text("U1.TXT") == "Cannot remove KLIX from memory .."
    assert run.text("AGAIN.TXT") == "KLIX already installed .."
    assert frame_screen(run.read("FRAME0.PCX")).text_rows[0] == "STILL CAPTURING"
    assert run.lines("KEYS.TXT") == ["2D78"]
    assert run.text("U2.TXT") == "Cannot remove KLIX from memory .."


def press_and_wait(keys, frames, finish=()):
    """on_ready: presses each key group, waiting for its FRAME file when one
    is expected, then presses the keys that end the waiting program."""
    def ready(session):
        time.sleep(0.3)
        for key, frame in zip(keys, frames):
            session.key(key)
            if frame:
                session.wait_for(frame, timeout=10)
            time.sleep(0.4)
        if finish:
            session.key(*finish)
    return ready


def test_alt_s_at_the_prompt_writes_frame0_then_frame1(dos):
    run = dos(["@echo off", "cls", "echo HELLO KLIX", "KLIX > NUL",
               "SIGNAL READY.TXT", "command"],
              programs=["SIGNAL", "KLIX"], marker="READY.TXT", timeout=30,
              on_ready=press_and_wait(["alt+s", "alt+s"], ["FRAME0.PCX", "FRAME1.PCX"],
                                      ["e", "x", "i", "t", "Return"]))
    first = frame_screen(run.read("FRAME0.PCX"))
    assert first.text_rows[0] == "HELLO KLIX"
    assert any(row[1:3] == ":\\" and row.endswith(">") for row in first.text_rows)
    assert first.attr(0, 0) == 0x07
    assert len(run.read("FRAME1.PCX")) == 4007
    assert not run.exists("FRAME2.PCX")


@pytest.mark.parametrize("tail, captures, passes", [
    ("", "alt+s", "alt+shift+s"),
    (" /H:4", "ctrl+s", "alt+s"),
])
def test_a_capture_in_a_bios_key_wait_matches_the_screen(dos, tail, captures, passes):
    # The other combination reaches the waiting program and captures nothing.
    run = dos(["@echo off", "cls", "echo WAITING IN THE BIOS", "KLIX" + tail + " > NUL",
               "SCRDUMP", "SIGNAL READY.TXT", "KEYWAIT 2"],
              programs=["SIGNAL", "KLIX", "SCRDUMP", "KEYWAIT"], marker="READY.TXT", timeout=30,
              on_ready=press_and_wait([captures, passes], ["FRAME0.PCX", None],
                                      ["x"]))
    data = run.read("FRAME0.PCX")
    assert data[:7] == IMAGE_HEADER
    assert data[7:] == run.screen().raw[:4000]
    assert not run.exists("FRAME1.PCX")
    keys = run.lines("KEYS.TXT")
    assert len(keys) == 2 and keys[0][:2] == "1F" and keys[1] == "2D78"


def test_a_capture_while_a_program_waits_in_dos_character_input(dos):
    run = dos(["@echo off", "cls", "echo WAITING IN DOS", "KLIX > NUL",
               "SIGNAL READY.TXT", "DOSWAIT"],
              programs=["SIGNAL", "KLIX", "DOSWAIT"], marker="READY.TXT", timeout=30,
              on_ready=press_and_wait(["alt+s"], ["FRAME0.PCX"], ["q"]))
    assert frame_screen(run.read("FRAME0.PCX")).text_rows[0] == "WAITING IN DOS"
    assert run.lines("DOSKEY.TXT") == ["71"]  # the S never reached the program
