"""KLIX's text-screen capture file, read back by the end-to-end tests."""

import time

from dosbox import Screen

IMAGE_HEADER = bytes([0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F])


def frame_screen(data):
    """The text of a 4007-byte capture, read as a screen (80 x 25)."""
    assert len(data) == 4007 and data[:7] == IMAGE_HEADER
    return Screen(data[7:] + bytes([0, 0, 80, 24]))


def capture_then_screendump(shown, timeout=30):
    """on_ready on FreeDOS: QEMU's own picture of the screen into SHOWN, then
    one Alt+S; then x ends the helper's key wait.  The picture comes first:
    the file's entry is on the disk before the capture has read the
    palette, and reading the palette registers blanks a VGA's screen for
    that moment."""
    def ready(session):
        time.sleep(0.3)
        session.screendump(shown)
        session.key("alt+s")
        session.wait_for("FRAME0.PCX", timeout=timeout)
        session.key("x")
    return ready
