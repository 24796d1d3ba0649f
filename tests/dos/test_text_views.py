"""A text capture looked at: tools/textscreen.py's ANSI text typed on a DOS
console that interprets ANSI gives the captured screen back."""

import struct
import subprocess
import sys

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
