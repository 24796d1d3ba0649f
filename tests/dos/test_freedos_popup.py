"""KLIX's hotkey in each state of a real DOS kernel (FreeDOS in QEMU): the
machine goes on, nothing typed or written is lost, and a capture is made
only where DOS may be entered.

DOSBox never shows these states: its DOS sets no InDOS flag, raises no
critical error and issues no idle call.  Where a capture cannot be made
safely (DOS inside a handle read of CON, a critical error being handled)
the request waits, and is served once DOS is free again unless it has
expired first: a frame written then shows the screen of after the state,
never one taken inside it."""

import time

import pytest

from klix_frame import frame_screen

REMOVED = "KLIX removed from memory .."
PROMPT = "(A)bort, (I)gnore, (R)etry, (F)ail?"


def frame_rows(run, number=0):
    return frame_screen(run.read(f"FRAME{number}.PCX")).text_rows


def press_alt_s(session, settle=0.3):
    time.sleep(settle)
    session.key("alt+s")


def test_at_a_shell_prompt_alt_s_captures_and_the_typed_line_runs(freedos):
    # A second shell's prompt: DOS in its line input, served by the idle call.
    def ready(session):
        session.wait_for("READY")
        session.wait_for_text("A:\\>")
        session.type("echo ")
        press_alt_s(session)
        session.wait_for("FRAME0.PCX", timeout=10)
        session.type("typed> E.TXT\rexit\r")

    run = freedos(["@echo off", "cls", "echo AT THE PROMPT", "KLIX > NUL", "SIGNAL READY",
                   "command", "KLIX /U > U.TXT"],
                  programs=["KLIX", "SIGNAL"], on_ready=ready)
    rows = frame_rows(run)
    assert rows[0] == "AT THE PROMPT"
    assert any(row.endswith(">echo") for row in rows)
    assert run.lines("E.TXT") == ["typed"]
    assert run.text("U.TXT") == REMOVED


def test_in_copy_con_nothing_typed_is_lost_and_no_capture_is_taken_inside(freedos):
    # COPY CON reads CON through a handle: DOS holds the stack that a file
    # call would take, so the request waits (and expires) there.
    def ready(session):
        session.wait_for("READY")
        time.sleep(0.5)
        session.type("abc")
        session.key("alt+s")
        time.sleep(3)
        session.type("def\r")
        session.key("ctrl+z", "Return")

    run = freedos(["@echo off", "cls", "KLIX > NUL", "SIGNAL READY", "copy con X.TXT > NUL",
                   "SIGNAL COPIED", "KLIX /U > U.TXT"],
                  programs=["KLIX", "SIGNAL"], on_ready=ready)
    assert run.read("X.TXT").rstrip(b"\x1a") == b"abcdef\r\n"
    assert "COPIED" in run.log.split()
    if run.exists("FRAME0.PCX"):
        assert not any(row.startswith("abc") and not row.startswith("abcdef")
                       for row in frame_rows(run))
    assert run.text("U.TXT") == REMOVED


# A critical error raised by the shell or by a program's own write, on an
# empty drive or a write-protected disk; Alt + S at DOS's prompt, then F.
CRITICAL_ERRORS = [
    pytest.param("dir B:", "empty", id="shell-empty-drive"),
    pytest.param("copy T.BAT B:", "readonly", id="shell-write-protected"),
    pytest.param("SIGNAL B:\\X.TXT", "empty", id="program-empty-drive"),
    pytest.param("SIGNAL B:\\X.TXT", "readonly", id="program-write-protected"),
]


@pytest.mark.parametrize("command, drive_b", CRITICAL_ERRORS)
def test_at_the_critical_error_prompt_the_request_waits_and_the_answer_is_kept(
        freedos, command, drive_b):
    # DOS runs the prompt's calls on its error stack: KLIX stays out of DOS
    # until the prompt has been answered.  Held for two seconds, the request
    # may outlive the prompt (ticks inside the BIOS key polls do not count)
    # and be served later; the capture in KEYWAIT is always the last frame.
    def ready(session):
        session.wait_for("READY")
        session.wait_for_text(PROMPT)
        press_alt_s(session)
        time.sleep(2)
        session.key("f")
        session.wait_for("READY2", timeout=10)
        press_alt_s(session)
        time.sleep(1)
        session.key("x")

    run = freedos(["@echo off", "cls", "KLIX > NUL", "SIGNAL READY", command, "SIGNAL AFTER",
                   "cls", "echo IN KEYWAIT", "SIGNAL READY2", "KEYWAIT 1",
                   "KLIX /U > U.TXT"],
                  programs=["KLIX", "SIGNAL", "KEYWAIT"], drive_b=drive_b,
                  on_ready=ready)
    assert "AFTER" in run.log.split()
    assert not (run.drive_b and (run.drive_b / "X.TXT").exists())
    frames = [name for name in run.names() if name.startswith("FRAME")]
    assert 1 <= len(frames) <= 2
    assert frame_rows(run, len(frames) - 1)[0] == "IN KEYWAIT"
    assert run.lines("KEYS.TXT") == ["2D78"]
    assert run.text("U.TXT") == REMOVED


# A program waiting for a key: in DOS's character input (ZOLT's prompt and
# its help's pause), in the BIOS, or in a loop of its own.  The capture
# comes at once and the key typed after it reaches the program.
KEY_WAITS = [
    pytest.param('ZOLT ask "Go on?" yn', "n", "WAITING", "Go on?",
                 "if errorlevel 2 echo two> E.TXT", ["two"], id="dos-ask"),
    # The help's first page scrolls WAITING away.
    pytest.param("ZOLT HELP", "x", "Morvane's Vantrel", "Press a key...",
                 "echo after> E.TXT", ["after"], id="dos-help"),
    pytest.param("KEYWAIT 1", "x", "WAITING", "WAITING", "type KEYS.TXT > E.TXT", ["2D78"],
                 id="bios"),
]


@pytest.mark.parametrize("command, key, top, bottom, then, expected", KEY_WAITS)
def test_in_a_key_wait_alt_s_captures_and_the_next_key_reaches_the_program(
        freedos, command, key, top, bottom, then, expected):
    def ready(session):
        session.wait_for("READY")
        press_alt_s(session, settle=0.6)
        session.wait_for("FRAME0.PCX", timeout=10)
        time.sleep(0.3)
        session.key(key)

    run = freedos(["@echo off", "cls", "echo WAITING", "KLIX > NUL", "SIGNAL READY", command, then,
                   "KLIX /U > U.TXT"],
                  programs=["KLIX", "SIGNAL", "ZOLT", "KEYWAIT"], on_ready=ready)
    rows = [row.strip() for row in frame_rows(run) if row]
    assert (rows[0], rows[-1]) == (top, bottom)
    assert run.lines("E.TXT") == expected
    assert not run.exists("FRAME1.PCX")
    assert run.text("U.TXT") == REMOVED


def test_in_a_polling_loop_alt_s_captures_on_the_tick_and_keeps_every_register(freedos):
    run = freedos(["@echo off", "cls", "KLIX > NUL", "REGKEEP", "KLIX /U > U.TXT"],
                  programs=["KLIX", "REGKEEP"], marker="HOLDING.TXT", on_ready=press_alt_s)
    assert frame_rows(run)[12] == "IN THE LOOP"
    assert run.lines("REGS.TXT") == ["OK"]
    assert run.text("U.TXT") == REMOVED


def test_while_dos_copies_large_files_presses_leave_the_copies_byte_for_byte(freedos):
    # Alt + S again and again while DOS reads and writes the disk: the
    # requests wait for the disk service and for DOS, and each either gives
    # a whole capture or expires.
    data = bytes((i * 7 + (i >> 8) * 13) & 0xFF for i in range(256 * 1024))
    presses = []

    def ready(session):
        session.wait_for("READY")
        while "COPIED" not in session.signals():
            session.key("alt+s")
            presses.append(time.monotonic())
            time.sleep(0.1)

    copies = ["C1.DAT", "C2.DAT", "C3.DAT"]
    run = freedos(["@echo off", "cls", "KLIX > NUL", "SIGNAL READY"]
                  + [f"copy BIG.DAT {name} > NUL" for name in copies]
                  + ["SIGNAL COPIED", "KLIX /U > U.TXT"],
                  programs=["KLIX", "SIGNAL"], files={"BIG.DAT": data}, on_ready=ready)
    assert presses, "no press came while DOS was copying"
    for name in copies:
        assert run.read(name) == data, name
    for name in run.names():
        if name.startswith("FRAME"):
            frame_screen(run.read(name))  # whole text captures only
    assert run.text("U.TXT") == REMOVED


# KLIX's own capture onto a disk that raises a critical error: its handler
# answers, DOS asks the user nothing, no file is left and the program goes on.
@pytest.mark.parametrize("tail, drive_a, drive_b, results", [
    pytest.param("/D:A", "readonly", "writable", "B:", id="write-protected"),
    pytest.param("/D:B", "writable", "empty", "A:", id="no-disk"),
])
def test_a_capture_onto_a_failing_disk_asks_nothing_and_leaves_no_file(
        freedos, tail, drive_a, drive_b, results):
    def ready(session):
        session.wait_for("READY")
        press_alt_s(session)
        time.sleep(1.5)
        session.key("x")

    run = freedos([results, "@echo off", "cls", "echo WAITING", f"A:\\KLIX {tail} > NUL",
                   "A:\\SIGNAL READY", "A:\\KEYWAIT 1", "A:\\SCRDUMP", "A:\\KLIX /U > U.TXT"],
                  programs=["KLIX", "SIGNAL", "KEYWAIT", "SCRDUMP"], drive_a=drive_a,
                  drive_b=drive_b, on_ready=ready)
    drive = run.drive if results == "A:" else run.drive_b
    names = [path.name for path in drive.iterdir()] + run.names()
    assert not [name for name in names if name.startswith("FRAME")]
    results_run = type(run)(run.folder, drive, run.returncode, run.timed_out, run.log)
    assert results_run.lines("KEYS.TXT") == ["2D78"]
    assert PROMPT not in results_run.screen().text
    assert results_run.text("U.TXT") == REMOVED
