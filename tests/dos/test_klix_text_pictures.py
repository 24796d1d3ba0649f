"""KLIX /P: a colour text screen saved as a 16-colour PCX picture drawn in
the adapter's own font.  DRAWWAIT 03 X N loads a font of its own through
the BIOS (int 10h AX = 1110h) on an EGA or VGA, fills the screen with every
character and attribute (nothing blinking) and waits; Alt+S saves it, and
FRAME0.PCX must decode to the screen as pcx_pattern.py draws it and to the
emulator's own picture of it, pixel for pixel: QEMU's VGA on FreeDOS (9 x 16
cells), DOSBox's VGA (9 x 16), EGA (8 x 14) and CGA (the 8 x 8 ROM font).
The colours are compared as assert_is_the_screen does (the emulators widen
6-bit DAC values a few steps apart), and DOSBox's EGA shows colour 6 as
dark yellow where an EGA monitor shows brown."""

import time

import pytest
from PIL import Image

from klix_frame import capture_then_screendump
from test_klix_graphics import assert_stack_room, capture_once
from pcx_pattern import RGBI, assert_every_reader_agrees, decoded_rgb, own_font_picture

MODE = "03 X N"


def assert_is_the_text_picture(path, size, cell, **options):
    data = path.read_bytes()
    assert data[1] == 5 and data[3] == 1 and data[65] == 4  # version 5, 1 bit, 4 planes
    picture = Image.open(path)
    assert picture.size == (size[0] * cell[0], size[1] * cell[1])
    expected = own_font_picture(size[0], size[1], cell[0], cell[1], **options)
    assert list(picture.getdata()) == expected
    # The colours the screen shows: the BIOS's 16 text colours.
    assert [tuple(data[16 + 3 * i:19 + 3 * i]) for i in range(16)] == RGBI


BROWN, DARK_YELLOW = (170, 85, 0), (170, 170, 0)


def without_ninth_columns(picture):
    """The picture of 9-dot cells with each cell's ninth column left out."""
    width, height = picture.size
    kept = [x for x in range(width) if x % 9 != 8]
    narrow = Image.new("RGB", (len(kept), height))
    pixels = picture.load()
    narrow.putdata([pixels[x, y] for y in range(height) for x in kept])
    return narrow


def assert_equals_the_screen(path, screenshot, brown_shown_as=BROWN, eight_dots_shown=False):
    shown = Image.open(screenshot).convert("RGB")
    picture = decoded_rgb(path)
    if eight_dots_shown:
        picture = without_ninth_columns(picture)
    picture = picture.resize(shown.size, Image.NEAREST)
    wrong = sum(1 for a, b in zip(picture.getdata(), shown.getdata())
                if max(abs(p - q) for p, q in zip(brown_shown_as if a == BROWN else a, b)) > 4)
    assert wrong == 0, f"{wrong} of {shown.size[0] * shown.size[1]} pixels differ from the screen"


# DRAWWAIT's arguments, the screen's size and its cells: 80 x 25, and 80 x
# 50 after the BIOS's 8 x 8 font (AX = 1112h) with the program's own over it.
QEMU_CASES = [(MODE, (80, 25), (9, 16)), ("03 X R N", (80, 50), (9, 8))]


@pytest.mark.parametrize("arguments,size,cell", QEMU_CASES, ids=["80x25", "80x50"])
def test_a_text_screen_in_a_programs_own_font_is_saved_as_qemu_shows_it(freedos, tmp_path, arguments,
                                                                        size, cell):
    run = freedos(["@echo off", "KLIX /P > NUL", f"DRAWWAIT {arguments} > NUL"],
                  programs=["KLIX", "DRAWWAIT"], marker="READY.TXT",
                  on_ready=capture_then_screendump(tmp_path / "SHOWN.PPM"), timeout=90)
    assert_is_the_text_picture(run.path("FRAME0.PCX"), size, cell)
    assert_equals_the_screen(run.path("FRAME0.PCX"), tmp_path / "SHOWN.PPM")
    assert not run.exists("FRAME1.PCX")
    assert_every_reader_agrees(run.path("FRAME0.PCX"))


# machine, cell, and the font when it is not the helper's own: DOSBox's CGA
# draws with the ROM's 8 x 8 font, which the picture is compared with
# through DOSBox's screenshot only.
# machine, DRAWWAIT's arguments, the screen's size and its cells: also the
# ET4000's 132-column mode 23h.  DOSBox draws its S3's text in 8-dot cells
# whatever the sequencer's clocking mode says (a real S3 shows the 9 dots
# the register asks for): there the picture's ninth columns are left out
# of the comparison.
DOSBOX_CASES = [("vgaonly", MODE, (80, 25), (9, 16)), ("ega", MODE, (80, 25), (8, 14)),
                ("cga", MODE, (80, 25), (8, 8)), ("svga_s3", MODE, (80, 25), (9, 16)),
                ("svga_et4000", "23 X N", (132, 25), (8, 16))]


@pytest.mark.parametrize("machine,arguments,size,cell", DOSBOX_CASES,
                         ids=[f"{c[0]}-{c[2][0]}x{c[2][1]}" for c in DOSBOX_CASES])
def test_a_text_screen_is_saved_as_dosbox_shows_it(dosbox_x, machine, arguments, size, cell):
    def capture_and_look(session):
        time.sleep(0.3)
        session.key("ctrl+F5")
        time.sleep(1.0)
        session.key("alt+s")
        session.wait_for("FRAME0.PCX", timeout=60)
        session.key("x")

    run = dosbox_x(["@echo off", "KLIX /P > NUL", f"DRAWWAIT {arguments} > NUL"],
                   programs=["KLIX", "DRAWWAIT"], machine=machine, marker="READY.TXT",
                   on_ready=capture_and_look, timeout=90)
    if machine != "cga":
        assert_is_the_text_picture(run.path("FRAME0.PCX"), size, cell,
                                   attribute_mask=0x7F if machine == "ega" else 0xFF)
    screenshots = sorted(run.captures.glob("*.png"))
    assert len(screenshots) == 1
    assert_equals_the_screen(run.path("FRAME0.PCX"), screenshots[0],
                             DARK_YELLOW if machine == "ega" else BROWN,
                             eight_dots_shown=machine == "svga_s3")


# The text picture's compiled code runs on the pop-up stack too.
@pytest.mark.parametrize("machine", ["vgaonly", "cga"])
def test_the_pop_up_stack_keeps_room_while_a_text_picture_is_drawn(dosbox_x, machine):
    run = dosbox_x(["@echo off", "KLIX /P > NUL", f"DRAWWAIT {MODE} > NUL", "SEGDUMP 08"],
                   programs=["KLIX", "DRAWWAIT", "SEGDUMP"], machine=machine, marker="READY.TXT",
                   on_ready=capture_once, timeout=60)
    assert run.path("FRAME0.PCX").read_bytes()[65] == 4
    assert_stack_room(run)


def test_the_pop_up_stack_keeps_room_for_a_text_picture_under_qemus_bios(freedos):
    run = freedos(["@echo off", "KLIX /P > NUL", f"DRAWWAIT {MODE} > NUL", "SEGDUMP 08"],
                  programs=["KLIX", "DRAWWAIT", "SEGDUMP"], marker="READY.TXT",
                  on_ready=capture_once, timeout=60)
    assert run.path("FRAME0.PCX").read_bytes()[65] == 4
    assert_stack_room(run)


def test_p_keeps_the_text_picture_in_memory_and_removal_gives_it_all_back(dos):
    # In conventional memory: DOSBox's upper memory block, where KLIX would
    # go by itself, is switched off.
    upper_memory_off = {"extra_config": {"dos": {"umb": "false"}}} if dos.machine == "dosbox" else {}
    run = dos(["@echo off", "MEMFREE > BEFORE.TXT", "KLIX > NUL", "MEMFREE > PLAIN.TXT",
               "KLIX /U > U1.TXT", "KLIX /P > NUL", "MEMFREE > WITHP.TXT", "KLIX /U > U2.TXT",
               "MEMFREE > AFTER.TXT"], programs=["KLIX", "MEMFREE"], **upper_memory_off)
    before, plain, with_p, after = (int(run.text(n)) for n in
                                    ("BEFORE.TXT", "PLAIN.TXT", "WITHP.TXT", "AFTER.TXT"))
    assert run.text("U1.TXT") == run.text("U2.TXT") == "KLIX removed from memory .."
    assert after == before
    # The text picture's code and buffers: about 3 KB more.
    assert 2048 < plain - with_p < 4096
