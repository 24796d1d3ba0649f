"""KLIX in the direct-colour VESA modes of QEMU's video BIOS (SeaVGABIOS,
on FreeDOS) and of DOSBox's S3: DRAWWAIT draws pcx_pattern.py's
direct-colour pattern through the VESA window, Alt+S saves the screen, and
FRAME0.PCX must be a 24-bit picture (three planes of 8 bits) that decodes
to the pattern and to the emulator's own picture of the screen, pixel for
pixel.

A 5- or 6-bit field is widened to 8 bits by repeating its high bits below
it, as DOSBox shows it and QEMU shows 16-bit screens: 31 is 255.  QEMU
shows a 15-bit screen with the low three bits of each part zero (31 is
248); there the screen must equal the picture with those bits dropped."""

import time

import pytest
from PIL import Image

from klix_frame import capture_then_screendump
from test_klix_graphics import assert_stack_room, capture_once
from pcx_pattern import assert_every_reader_agrees, direct_pattern


def assert_equals_the_screen(picture, shown, drop_low_bits=False):
    assert shown.size == picture.size
    mask = 0xF8 if drop_low_bits else 0xFF
    wrong = sum(1 for a, b in zip(picture.getdata(), shown.getdata())
                if tuple(v & mask for v in a) != b)
    assert wrong == 0, f"{wrong} of {shown.size[0] * shown.size[1]} pixels differ from the screen"


def assert_is_the_direct_pattern(path, size, bits):
    data = path.read_bytes()
    assert data[1] == 5 and data[3] == 8 and data[65] == 3  # version 5, 8 bits, 3 planes
    picture = Image.open(path)
    assert picture.mode == "RGB" and picture.size == size
    assert list(picture.getdata()) == direct_pattern(size, bits)
    return picture

# mode, bits a pixel, size: 15 and 16 bits (5- and 6-bit fields widened),
# 24 bits (pixels that straddle the 64 KB banks), 32 bits, up to 1280 x 1024.
DIRECT_CASES = [
    (0x110, 15, (640, 480)),
    (0x111, 16, (640, 480)),
    (0x112, 24, (640, 480)),
    (0x142, 32, (640, 480)),
    (0x114, 16, (800, 600)),
    (0x11B, 24, (1280, 1024)),
]


@pytest.mark.parametrize("mode,bits,size", DIRECT_CASES,
                         ids=[f"{m:X}h-{b}bit-{s[0]}x{s[1]}" for m, b, s in DIRECT_CASES])
def test_a_direct_colour_vesa_screen_is_saved_as_a_24_bit_picture(freedos, tmp_path, mode, bits, size):
    # QEMU emulates the processor in software: a 1280 x 1024 direct-colour
    # capture takes about half a minute alone, and longer beside other tests.
    run = freedos(["@echo off", "KLIX > NUL", f"DRAWWAIT {mode:X} > NUL"],
                  programs=["KLIX", "DRAWWAIT"], marker="READY.TXT",
                  on_ready=capture_then_screendump(tmp_path / "SHOWN.PPM", timeout=150),
                  timeout=200)
    picture = assert_is_the_direct_pattern(run.path("FRAME0.PCX"), size, bits)
    assert_equals_the_screen(picture, Image.open(tmp_path / "SHOWN.PPM").convert("RGB"),
                             drop_low_bits=bits == 15)
    assert not run.exists("FRAME1.PCX")
    if size == (640, 480):
        assert_every_reader_agrees(run.path("FRAME0.PCX"))


# DOSBox's S3 lists 15-, 16- and 32-bit modes; its screenshot (Ctrl+F5,
# before the capture) is what the screen shows.
DOSBOX_CASES = [(0x110, 15, (640, 480)), (0x111, 16, (640, 480)), (0x112, 32, (640, 480)),
                (0x114, 16, (800, 600))]


@pytest.mark.parametrize("mode,bits,size", DOSBOX_CASES,
                         ids=[f"{m:X}h-{b}bit-{s[0]}x{s[1]}" for m, b, s in DOSBOX_CASES])
def test_a_direct_colour_screen_of_dosbox_s3_is_saved_as_it_shows(dosbox_x, mode, bits, size):
    def capture_and_look(session):
        time.sleep(0.3)
        session.key("ctrl+F5")
        time.sleep(1.0)
        session.key("alt+s")
        session.wait_for("FRAME0.PCX", timeout=60)
        session.key("x")

    run = dosbox_x(["@echo off", "KLIX > NUL", f"DRAWWAIT {mode:X} > NUL"],
                   programs=["KLIX", "DRAWWAIT"], machine="svga_s3", marker="READY.TXT",
                   on_ready=capture_and_look, timeout=90)
    picture = assert_is_the_direct_pattern(run.path("FRAME0.PCX"), size, bits)
    screenshots = sorted(run.captures.glob("*.png"))
    assert len(screenshots) == 1
    assert_equals_the_screen(picture, Image.open(screenshots[0]).convert("RGB"))


def test_the_pop_up_stack_keeps_room_in_a_direct_colour_mode(freedos):
    run = freedos(["@echo off", "KLIX > NUL", "DRAWWAIT 112 > NUL", "SEGDUMP 08"],
                  programs=["KLIX", "DRAWWAIT", "SEGDUMP"], marker="READY.TXT",
                  on_ready=capture_once, timeout=90)
    assert run.path("FRAME0.PCX").read_bytes()[65] == 3
    assert_stack_room(run)
