"""KLIX saves the screen that is shown, not page 0 from offset 0: tweaked
(unchained) 256-colour modes, a page other than the first, a screen moved
by the CRTC start address or the VESA display start, an 8-bit DAC, mode
0Fh's grey levels and VESA's 800 x 600 x 16 mode 6Ah; a screen whose layout
it cannot read (a split screen, a CGA mode moved by the CRTC start address)
gives the low tone and no file.  SHOWWAIT
draws each case; the picture must equal the emulator's own picture of the
screen: QEMU's screendump on FreeDOS, DOSBox's Ctrl+F5 capture."""

import time

import pytest
from PIL import Image

from klix_frame import capture_then_screendump, dosbox_screenshot_then_capture
from pcx_pattern import DAC, assert_is_the_screen, assert_shows_pattern, known

# case, size, colours: what the picture holds (test_pattern.h's pattern).
PICTURES = [
    ("X240", (320, 240), 256), ("X240B", (320, 240), 256), ("X400", (320, 400), 256),
    ("X360", (360, 480), 256), ("P0D", (320, 200), 16), ("P0E", (640, 200), 16),
    ("P10", (640, 350), 16), ("S12", (640, 480), 16), ("W12", (640, 480), 16),
    ("VSTART", (640, 480), 256),
]


def press_and_go_on(session):
    time.sleep(0.3)
    session.key("alt+s")
    time.sleep(1.5)
    session.key("x")


def check_picture(run, shown, case, size, colours):
    frame = run.path("FRAME0.PCX")
    assert frame is not None, "no capture"
    if case != "P0D" and case != "P0E" and case != "P10":
        assert_shows_pattern(frame, size, colours, DAC if colours == 256 else None)
    else:
        assert_shows_pattern(frame, size, colours, None)
    assert_is_the_screen(frame, shown)


@pytest.mark.parametrize("case,size,colours", PICTURES, ids=[p[0] for p in PICTURES])
def test_qemu_the_shown_screen_is_saved(freedos, tmp_path, case, size, colours):
    run = freedos(["@echo off", "KLIX > NUL", f"SHOWWAIT {case}"], programs=["KLIX", "SHOWWAIT"],
                  marker="READY.TXT", on_ready=capture_then_screendump(tmp_path / "SHOWN.PPM"),
                  timeout=90)
    check_picture(run, tmp_path / "SHOWN.PPM", case, size, colours)


# DOSBox's adapters: the VGA (vgaonly) and the S3 for VESA; the EGA pages
# on its EGA too, whose registers are write-only (the BIOS's page offset
# tells).
# The SVGA machines show the VGA's modes through the same registers.
DOSBOX_PICTURES = [("vgaonly",) + p for p in PICTURES if p[0] != "VSTART"] + \
    [("svga_s3",) + p for p in PICTURES if p[0] == "VSTART"] + \
    [("ega",) + p for p in PICTURES if p[0] in ("P0D", "P0E", "P10")] + \
    [(machine,) + p for machine in ("svga_s3", "svga_et4000", "svga_paradise")
     for p in PICTURES if p[0] in ("X360", "P10", "S12")]


@pytest.mark.parametrize("machine,case,size,colours", DOSBOX_PICTURES,
                         ids=[f"{p[0]}-{p[1]}" for p in DOSBOX_PICTURES])
def test_dosbox_the_shown_screen_is_saved(dosbox_x, machine, case, size, colours):
    run = dosbox_x(["@echo off", "KLIX > NUL", f"SHOWWAIT {case}"], programs=["KLIX", "SHOWWAIT"],
                   machine=machine, marker="READY.TXT", on_ready=dosbox_screenshot_then_capture,
                   timeout=90)
    shots = sorted(run.captures.glob("*.png"))
    assert shots
    shot = shots[0]
    if machine == "ega" and case == "P10":
        # DOSBox's EGA shows colour 6 of the 350-line default palette as
        # dark yellow, where the EGA's palette register (14h) gives brown.
        picture = Image.open(shot).convert("RGB")
        picture.putdata([(170, 85, 0) if p == (170, 170, 0) else p for p in picture.getdata()])
        shot = run.folder / "SHOT.PNG"
        picture.save(shot)
    check_picture(run, shot, case, size, colours)


# The pixel panning (attribute register 13h), which a VGA and DOSBox
# honour in graphics modes; QEMU's VGA shows graphics unpanned, so there
# the test would compare KLIX with a screen no VGA shows.
@pytest.mark.parametrize("case", ["S12P", "X240P"])
def test_dosbox_a_panned_screen_is_saved_from_its_first_shown_pixel(dosbox_x, case):
    run = dosbox_x(["@echo off", "KLIX > NUL", f"SHOWWAIT {case}"], programs=["KLIX", "SHOWWAIT"],
                   machine="vgaonly", marker="READY.TXT", on_ready=dosbox_screenshot_then_capture,
                   timeout=90)
    assert_is_the_screen(run.path("FRAME0.PCX"), sorted(run.captures.glob("*.png"))[0])
    # The screen's first pixel is the drawn pattern's fourth (16 colours,
    # 3 dots) or second (256 colours, 2 dots a pixel).
    shift, colours = (3, 16) if case == "S12P" else (1, 256)
    picture = Image.open(run.path("FRAME0.PCX"))
    width = picture.size[0]
    drawn = known("pixels", width, picture.size[1], colours)
    for y in (2, 100, 200):
        row = [picture.getpixel((x, y)) for x in range(width - 8)]
        assert row == [drawn[y * width + x + shift] for x in range(width - 8)]


def test_qemu_mode_0f_is_saved_as_shown(freedos, tmp_path):
    run = freedos(["@echo off", "KLIX > NUL", "SHOWWAIT M0F"], programs=["KLIX", "SHOWWAIT"],
                  marker="READY.TXT", on_ready=capture_then_screendump(tmp_path / "SHOWN.PPM"),
                  timeout=90)
    assert_is_the_screen(run.path("FRAME0.PCX"), tmp_path / "SHOWN.PPM")


# DOSBox's EGA shows mode 0Fh as a colour EGA would its palette values
# (dark blue and cyan), where the mode's monochrome display shows grey and
# white: the unit tests cover the EGA's levels.
def test_dosbox_mode_0f_keeps_its_grey_levels(dosbox_x):
    run = dosbox_x(["@echo off", "KLIX > NUL", "SHOWWAIT M0F"], programs=["KLIX", "SHOWWAIT"],
                   machine="vgaonly", marker="READY.TXT", on_ready=dosbox_screenshot_then_capture,
                   timeout=90)
    shot = sorted(run.captures.glob("*.png"))[0]
    assert_is_the_screen(run.path("FRAME0.PCX"), shot)
    # Black, grey and white, as the screen shows them.
    assert len(set(Image.open(shot).convert("RGB").getdata())) >= 3


def test_qemu_vesa_mode_6a_is_its_800x600x16_picture(freedos, tmp_path):
    run = freedos(["@echo off", "KLIX > NUL", "SHOWWAIT M6A"], programs=["KLIX", "SHOWWAIT"],
                  marker="READY.TXT", on_ready=capture_then_screendump(tmp_path / "SHOWN.PPM"),
                  timeout=90)
    assert_shows_pattern(run.path("FRAME0.PCX"), (800, 600), 16, DAC[:16])
    assert_is_the_screen(run.path("FRAME0.PCX"), tmp_path / "SHOWN.PPM")


def test_dosbox_mode_6a_of_the_s3_is_its_800x600x16_picture(dosbox_x):
    run = dosbox_x(["@echo off", "KLIX > NUL", "SHOWWAIT M6A"], programs=["KLIX", "SHOWWAIT"],
                   machine="svga_s3", marker="READY.TXT", on_ready=dosbox_screenshot_then_capture,
                   timeout=90)
    assert_shows_pattern(run.path("FRAME0.PCX"), (800, 600), 16, DAC[:16])
    assert_is_the_screen(run.path("FRAME0.PCX"), sorted(run.captures.glob("*.png"))[0])


def test_qemu_a_direct_colour_screen_is_saved_from_its_display_start(freedos, tmp_path):
    run = freedos(["@echo off", "KLIX > NUL", "SHOWWAIT DSTART"], programs=["KLIX", "SHOWWAIT"],
                  marker="READY.TXT", on_ready=capture_then_screendump(tmp_path / "SHOWN.PPM"),
                  timeout=90)
    assert Image.open(run.path("FRAME0.PCX")).size == (640, 480)
    assert_is_the_screen(run.path("FRAME0.PCX"), tmp_path / "SHOWN.PPM")


def test_qemu_an_eight_bit_dac_gives_its_colours_unscaled(freedos, tmp_path):
    run = freedos(["@echo off", "KLIX > NUL", "SHOWWAIT DAC8"], programs=["KLIX", "SHOWWAIT"],
                  marker="READY.TXT", on_ready=capture_then_screendump(tmp_path / "SHOWN.PPM"),
                  timeout=90)
    data = run.read("FRAME0.PCX")
    raw = data[-768:]
    palette = [tuple(raw[i * 3:i * 3 + 3]) for i in range(256)]
    assert palette == [((i * 7) & 255, (i * 3 + 3) & 255, 255 - i) for i in range(256)]
    assert palette[0] == (0, 3, 255)
    shown = Image.open(tmp_path / "SHOWN.PPM").convert("RGB")
    picture = Image.open(run.path("FRAME0.PCX")).convert("RGB")
    assert picture.size == shown.size
    assert list(picture.getdata()) == list(shown.getdata())  # exactly, no tolerance


def test_dosbox_refuses_the_dac_call_so_the_helper_cannot_draw_it(dosbox):
    # DOSBox's VESA BIOS refuses 4F08h: no 8-bit DAC case exists there.
    run = dosbox(["@echo off", "SHOWWAIT DAC8", "if errorlevel 3 echo refused> R.TXT"],
                 programs=["SHOWWAIT"], machine="svga_s3")
    assert run.exists("R.TXT")


# case, machine (None: both machines, DOSBox's vgaonly), saved: a screen
# the registers leave unclear (a split screen), and modes read from offset 0
# (CGA 04h, the ET4000's 2Eh), which are saved only while shown from there.
SHOWN_OR_REFUSED = [
    ("SPLIT", None, False),
    ("C04", None, True), ("C04M", None, False),
    ("T2E", "svga_et4000", True), ("T2EM", "svga_et4000", False),
]
SHOWN_OR_REFUSED_RUNS = [(runner, case, machine, saved) for case, machine, saved in SHOWN_OR_REFUSED
                         for runner in (["freedos", "dosbox"] if machine is None else ["dosbox"])]


@pytest.mark.parametrize("runner,case,machine,saved", SHOWN_OR_REFUSED_RUNS,
                         ids=[f"{c}-{r}" for r, c, m, s in SHOWN_OR_REFUSED_RUNS])
def test_a_screen_is_saved_as_shown_or_refused_with_no_file(request, runner, case, machine, saved):
    lines = ["@echo off", "KLIX > NUL", "SHOWWAIT " + case, "echo done> DONE.TXT"]
    if runner == "freedos":
        run = request.getfixturevalue("freedos")(lines, programs=["KLIX", "SHOWWAIT"], marker="READY.TXT",
                                                 on_ready=press_and_go_on, timeout=60)
    else:
        run = request.getfixturevalue("dosbox_x")(lines, programs=["KLIX", "SHOWWAIT"],
                                                  machine=machine or "vgaonly", marker="READY.TXT",
                                                  on_ready=press_and_go_on, timeout=60)
    assert run.exists("DONE.TXT")
    assert run.exists("FRAME0.PCX") == saved
