"""KLIX's text-screen capture file, read back by the end-to-end tests."""

import time

from dosbox import Screen

IMAGE_HEADER = bytes([0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F])


def frame_screen(data):
    """The text of a 4007-byte capture, read as a screen (80 x 25)."""
    assert len(data) == 4007 and data[:7] == IMAGE_HEADER
    return Screen(data[7:] + bytes([0, 0, 80, 24]))


def capture_then_screendump(shown):
    """on_ready on FreeDOS: one Alt+S, then QEMU's own picture of the screen
    the capture saved, into SHOWN; then x ends the helper's key wait."""
    def ready(session):
        time.sleep(0.3)
        session.key("alt+s")
        session.wait_for("FRAME0.PCX", timeout=30)
        session.screendump(shown)
        session.key("x")
    return ready
