"""KLIX saves what the screen shows on every adapter, with real Alt+S
presses: VESA modes of DOSBox's S3 and of QEMU's VGA (on FreeDOS) through
their window, text screens of any size and page, and nothing (with the low
tone) for a screen it cannot save as it is.  DRAWWAIT draws the known
pattern (test_pattern.h) and waits."""

import time

import pytest

from klix_frame import capture_then_screendump
from pcx_pattern import DAC, assert_is_the_screen, assert_shows_pattern, text_image


def capture_once(session):
    time.sleep(0.3)
    session.key("alt+s")
    session.wait_for("FRAME0.PCX", timeout=30)
    session.key("x")


# mode, size, colours: the VESA modes of DOSBox's S3 (svga_s3), 640 x 400 up
# to 1280 x 1024, packed pixels and planes.
S3_VESA = [
    (0x100, (640, 400), 256), (0x101, (640, 480), 256), (0x103, (800, 600), 256),
    (0x105, (1024, 768), 256), (0x107, (1280, 1024), 256),
    (0x102, (800, 600), 16), (0x104, (1024, 768), 16), (0x106, (1280, 1024), 16),
]


# DRAWWAIT K leaves window A at position 1, which no capture ends on, and
# reads it back after the capture.
WINDOW_LEFT = "1 0 0"


@pytest.mark.parametrize("mode,size,colours", S3_VESA, ids=[f"{m[0]:X}h" for m in S3_VESA])
def test_a_vesa_mode_of_the_s3_is_saved_as_its_picture(dosbox_x, mode, size, colours):
    run = dosbox_x(["@echo off", "KLIX > NUL", f"DRAWWAIT {mode:X} P K > OUT.TXT"],
                   programs=["KLIX", "DRAWWAIT"], machine="svga_s3", marker="READY.TXT",
                   on_ready=capture_once, timeout=90)
    assert_shows_pattern(run.path("FRAME0.PCX"), size, colours, DAC if colours == 256 else DAC[:16])
    assert not run.exists("FRAME1.PCX")
    assert run.lines("OUT.TXT")[1] == WINDOW_LEFT


# The S3's direct-colour modes (110h-112h) are saved as 24-bit pictures:
# test_klix_colour.py.


# machine, DRAWWAIT arguments, the segment, page offset, columns and rows
# the capture must hold.
TEXT_SCREENS = [
    ("vgaonly", "03 X R", 0xB800, 0x0000, 80, 50),
    ("ega", "03 X R", 0xB800, 0x0000, 80, 43),
    ("vgaonly", "03 X G", 0xB800, 0x1000, 80, 25),
    ("vgaonly", "01 X", 0xB800, 0x0000, 40, 25),
    ("svga_et4000", "23 X", 0xB800, 0x0000, 132, 25),
    ("svga_paradise", "55 X", 0xB800, 0x0000, 132, 25),
    ("svga_s3", "54 X", 0xB800, 0x0000, 132, 43),
    ("svga_s3", "55 X", 0xB800, 0x0000, 132, 25),
]


@pytest.mark.parametrize("machine,arguments,segment,offset,columns,rows", TEXT_SCREENS,
                         ids=[f"{c[0]}-{c[1].replace(' ', '')}" for c in TEXT_SCREENS])
def test_a_text_screen_is_saved_at_its_size_and_page(dosbox_x, machine, arguments, segment, offset,
                                                     columns, rows):
    run = dosbox_x(["@echo off", "KLIX > NUL", f"DRAWWAIT {arguments} > NUL"],
                   programs=["KLIX", "DRAWWAIT"], machine=machine, marker="READY.TXT",
                   on_ready=capture_once, timeout=60)
    assert run.read("FRAME0.PCX") == text_image(segment, offset, columns, rows)


@pytest.mark.parametrize("arguments,offset,rows", [("03 X R", 0x0000, 50), ("03 X G", 0x1000, 25)],
                         ids=["80x50", "page1"])
def test_a_text_screen_of_qemus_vga_is_saved_at_its_size_and_page(freedos, arguments, offset, rows):
    run = freedos(["@echo off", "KLIX > NUL", f"DRAWWAIT {arguments} > NUL"],
                  programs=["KLIX", "DRAWWAIT"], marker="READY.TXT", on_ready=capture_once,
                  timeout=60)
    assert run.read("FRAME0.PCX") == text_image(0xB800, offset, 80, rows)


# QEMU's VGA offers a VESA BIOS of its own (Bochs VBE): a second VESA model
# under a real DOS kernel.  Its 16-colour VESA modes do not show what
# DRAWWAIT draws through the planes (the screen stays one colour), so only
# its 256-colour modes are tried.
QEMU_VESA = [(0x101, (640, 480), 256), (0x103, (800, 600), 256), (0x105, (1024, 768), 256)]


@pytest.mark.parametrize("mode,size,colours", QEMU_VESA, ids=[f"{m[0]:X}h" for m in QEMU_VESA])
def test_a_vesa_mode_of_qemus_vga_is_saved_as_the_screen_shows_it(freedos, tmp_path, mode, size,
                                                                  colours):
    run = freedos(["@echo off", "KLIX > NUL", f"DRAWWAIT {mode:X} P K > OUT.TXT"],
                  programs=["KLIX", "DRAWWAIT"], marker="READY.TXT",
                  on_ready=capture_then_screendump(tmp_path / "SHOWN.PPM"), timeout=90)
    assert_shows_pattern(run.path("FRAME0.PCX"), size, colours, DAC if colours == 256 else DAC[:16])
    assert_is_the_screen(run.path("FRAME0.PCX"), tmp_path / "SHOWN.PPM")
    assert run.lines("OUT.TXT")[1] == WINDOW_LEFT
