"""A text capture looked at: on DOS with KLIX /V, which shows it until a key
and puts the screen back; on another machine with tools/textscreen.py,
whose ANSI text typed on a DOS console that interprets ANSI gives the
captured screen back."""

import struct
import subprocess
import sys
import time

from dosbox import REPO

TOOL = REPO / "tools" / "textscreen.py"


def text_screen(cells, columns=80, rows=25):
    """Video memory of grey-on-black blanks with (row, column, bytes,
    attribute) written into it."""
    memory = bytearray(b"\x20\x07" * columns * rows)
    for row, column, text, attribute in cells:
        for i, character in enumerate(text):
            at = 2 * (row * columns + column + i)
            memory[at:at + 2] = bytes([character, attribute])
    return bytes(memory)


def capture_file(memory, segment=0xB800):
    """A KLIX text capture of MEMORY."""
    return b"\xfd" + struct.pack("<HHH", segment, 0, len(memory)) + memory


# Box lines, a full-width bar, bright, blinking and coloured blanks, and the
# control-code glyphs a program puts into video memory directly.
SCREEN = text_screen([
    (1, 0, b"\xc9" + b"\xcd" * 20 + b"\xbb", 0x1E),
    (2, 0, b"\xba Menu \x10 \x01\x02\x7f" + b" " * 9 + b"\xba", 0x1E),
    (3, 0, b"\xc8" + b"\xcd" * 20 + b"\xbc", 0x1E),
    (5, 0, b" Status: ready" + b" " * 66, 0x70),
    (7, 10, b"Blink", 0x8C),
    (8, 70, b" " * 10, 0x40),
    (24, 0, b"last row", 0x0A),
])


def test_ansi_text_typed_on_an_ansi_console_is_the_captured_screen(dosbox, tmp_path):
    (tmp_path / "CAP.PCX").write_bytes(capture_file(SCREEN))
    ansi = subprocess.run([sys.executable, str(TOOL), str(tmp_path / "CAP.PCX"), "--ansi", "-",
                           "--encoding", "cp437"], capture_output=True, check=True).stdout
    run = dosbox(["@echo off", "cls", "type SCREEN.ANS", "SCRDUMP"], programs=["SCRDUMP"],
                 files={"SCREEN.ANS": ansi})
    shown = run.read("SCREEN.BIN")[:4000]
    # The line end after the last row scrolls the screen up by one, as it
    # does after any TYPE of 25 lines.
    assert shown[:24 * 160] == SCREEN[160:]


def test_klix_v_shows_the_capture_until_a_key_and_puts_the_screen_back(dos):
    """A resident KLIX captures the screen that KLIX /V shows: the capture
    taken then is the file shown, to the byte."""
    def ready(session):
        session.wait_for("READY.TXT" if dos.machine == "dosbox" else "READY")
        time.sleep(0.8)  # KLIX /V has drawn the capture and waits for the key
        session.key("alt+s")
        session.wait_for("FRAME0.PCX", timeout=10)
        time.sleep(0.3)
        session.key("x")

    shown = capture_file(SCREEN)
    run = dos(["@echo off", "cls", "echo BEFORE THE VIEW", "KLIX > NUL",
               "SIGNAL " + ("READY.TXT" if dos.machine == "dosbox" else "READY"),
               "KLIX /V CAP.PCX", "if not errorlevel 1 echo SHOWN", "SCRDUMP", "KLIX /U > U.TXT"],
              programs=["KLIX", "SIGNAL", "SCRDUMP"], files={"CAP.PCX": shown},
              on_ready=ready, timeout=40)
    assert run.read("FRAME0.PCX") == shown
    rows = run.screen().text_rows
    assert rows[:2] == ["BEFORE THE VIEW", "SHOWN"]
    assert run.text("U.TXT") == "KLIX removed from memory .."


def test_klix_v_takes_its_key_from_the_keyboard_and_refuses_what_it_cannot_show(dos):
    pcx = (REPO / "tests" / "dos" / "test_text_views.py").read_bytes()[:200]
    run = dos(["@echo off", "cls", "echo BEFORE", "KEYPUT x", "KLIX /V CAP.PCX",
               "if not errorlevel 1 echo SHOWN, THE KEY TAKEN", "KLIX /V < NUL",
               "if errorlevel 5 if not errorlevel 6 echo 5 WITHOUT A NAME", "KLIX /V NONE.PCX",
               "if errorlevel 5 if not errorlevel 6 echo 5 WITHOUT THE FILE", "KLIX /V NOTCAP.PCX",
               "if errorlevel 5 if not errorlevel 6 echo 5 FOR ANOTHER FILE", "KLIX /V CAP.PCX /X",
               "if errorlevel 255 echo 255 FOR A SWITCH IT DOES NOT KNOW", "SCRDUMP"],
              programs=["KLIX", "KEYPUT", "SCRDUMP"],
              files={"CAP.PCX": capture_file(SCREEN), "NOTCAP.PCX": pcx}, timeout=40)
    rows = [row for row in run.screen().text_rows if row]
    assert rows == [
        "BEFORE", "SHOWN, THE KEY TAKEN",
        "Name the text capture to show: KLIX /V FRAME0.PCX", "5 WITHOUT A NAME",
        "Cannot open NONE.PCX", "5 WITHOUT THE FILE",
        "NOTCAP.PCX is not a KLIX text capture", "5 FOR ANOTHER FILE",
        "Unknown switch /X. Type KLIX ? for help", "255 FOR A SWITCH IT DOES NOT KNOW",
    ]
