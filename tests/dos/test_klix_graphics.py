"""KLIX in graphics modes, with real key presses: DRAWWAIT draws the known
pattern and palette of pcx_pattern.py in each mode that DOSBox's adapters
(under Xvfb) and QEMU's VGA (FreeDOS) offer and waits; Alt+S saves the
screen, and FRAME0.PCX must decode to exactly that pattern and palette.
Half of DOSBox's cases wait in the BIOS (KLIX pops up from its idle path),
half in a polling loop (from the timer)."""

import subprocess
import time

import pytest

from dosbox import REPO
from klix_frame import capture_then_screendump, dosbox_screenshot_then_capture
from pcx_pattern import (CASE_IDS, CASES, DAC, RGBI, arguments, assert_is_the_screen,
                         assert_shows_pattern)

KLIX_ELF = REPO / "build" / "dos" / "KLIX.elf"
# What the pop-up stack must keep free after the capture's own use: room
# for the hardware interrupts and resident programs that nest on it
# (DOS's own STACKS frames for a hardware interrupt are 128 bytes).
STACK_ROOM = 256

TICK_US = 54925  # a BIOS timer tick in microseconds

WAITS = ["bios" if i % 2 == 0 else "poll" for i in range(len(CASES))]


def capture_once(session):
    time.sleep(0.3)
    session.key("alt+s")
    session.wait_for("FRAME0.PCX", timeout=30)
    session.key("x")


@pytest.mark.parametrize("machine,mode,load_dac,size,colours,palette,wait",
                         [case + (wait,) for case, wait in zip(CASES, WAITS)],
                         ids=[f"{name}-{wait}" for name, wait in zip(CASE_IDS, WAITS)])
def test_alt_s_saves_the_graphics_screen_as_its_picture(dosbox_x, machine, mode, load_dac, size,
                                                        colours, palette, wait):
    poll = " T" if wait == "poll" else ""
    run = dosbox_x(["@echo off", "KLIX > NUL", f"DRAWWAIT {arguments(mode, load_dac)}{poll} > GAP.TXT"],
                   programs=["KLIX", "DRAWWAIT"], machine=machine, marker="READY.TXT",
                   on_ready=capture_once, timeout=60)
    assert_shows_pattern(run.path("FRAME0.PCX"), size, colours, palette)
    assert not run.exists("FRAME1.PCX")
    if wait == "poll":
        # The loop stood still while the pop-up ran: the capture came from
        # the timer.  The tones came after it, with the loop running: the
        # loop saw the speaker sound the rising tones (the rest of the
        # capture's tick and two more; the clock's reading of a tick's edge
        # can be a tick off on a loaded machine).
        held, speaker = map(int, run.text("GAP.TXT").split())
        assert held >= 1000
        assert 0.5 * TICK_US <= speaker <= 4.5 * TICK_US


# What DRAWWAIT K reads after the capture from the bank registers it left
# (bank_registers.h): the ET4000's segment select; the Paradise's graphics
# index, PR5 (locked again) and PR0A, in a banked mode and in a planar one,
# whose plane reads share the graphics index.
BANKS_LEFT = [("svga_et4000", 0x2E, [0x21, 0, 0]), ("svga_paradise", 0x5F, [0x06, 0x00, 0x30]),
              ("svga_paradise", 0x5D, [0x06, 0x00, 0x30])]


@pytest.mark.parametrize("machine,mode,left", BANKS_LEFT, ids=[f"{m}-{n:02X}h" for m, n, _ in BANKS_LEFT])
def test_the_interrupted_program_gets_its_bank_registers_back(dosbox_x, machine, mode, left):
    run = dosbox_x(["@echo off", "KLIX > NUL", f"DRAWWAIT {mode:02X} P K > OUT.TXT"],
                   programs=["KLIX", "DRAWWAIT"], machine=machine, marker="READY.TXT",
                   on_ready=capture_once, timeout=60)
    assert run.exists("FRAME0.PCX")
    assert list(map(int, run.lines("OUT.TXT")[1].split())) == left


# The CGA modes' colours, set with int 10h AH = 0Bh (S: the other set, on a
# brown background); 05h is 04h with the colour burst off.
CGA_COLOUR_CASES = [("cga", "04"), ("cga", "04 S"), ("cga", "05"), ("cga", "05 S"), ("cga", "06"),
                    ("ega", "04 S"), ("vgaonly", "04"), ("vgaonly", "05 S"), ("vgaonly", "06")]


@pytest.mark.parametrize("machine,drawing", CGA_COLOUR_CASES,
                         ids=[f"{m}-{d.replace(' ', '')}" for m, d in CGA_COLOUR_CASES])
def test_a_cga_mode_is_saved_in_the_colours_it_shows(dosbox_x, machine, drawing):
    # A CGA's colour select register is write-only, and so are an EGA's
    # palette registers: the kit reads the BIOS's copy of the colour select
    # and of the mode select register (the EGA shows 04h as a CGA does).  A
    # VGA BIOS answers
    # int 10h AH = 0Bh through the palette registers, which the kit reads
    # back.  DOSBox's own screenshot (Ctrl+F5), taken before the capture
    # (see capture_then_screendump), is what the screen shows.
    run = dosbox_x(["@echo off", "KLIX > NUL", f"DRAWWAIT {drawing} > NUL"],
                   programs=["KLIX", "DRAWWAIT"], machine=machine, marker="READY.TXT",
                   on_ready=dosbox_screenshot_then_capture, timeout=60)
    screenshots = sorted(run.captures.glob("*.png"))
    assert len(screenshots) == 1
    assert_is_the_screen(run.path("FRAME0.PCX"), screenshots[0])


# Reading the DAC moves the index that a program loading it writes through
# (one address register on a VGA, as DOSBox models it): the capture gives
# the write index back, in the 16-colour modes (the palette registers'
# colours) and in the 256-colour ones (the whole DAC).
@pytest.mark.parametrize("mode,size,colours", [(0x12, (640, 480), 16), (0x13, (320, 200), 256)],
                         ids=["12h", "13h"])
def test_a_program_loading_the_dac_goes_on_where_it_was(dosbox_x, mode, size, colours):
    run = dosbox_x(["@echo off", "KLIX > NUL", f"DRAWWAIT {mode:02X} P L > OUT.TXT"],
                   programs=["KLIX", "DRAWWAIT"], machine="vgaonly", marker="READY.TXT",
                   on_ready=capture_once, timeout=60)
    assert_shows_pattern(run.path("FRAME0.PCX"), size, colours, DAC[:colours])
    assert run.lines("OUT.TXT")[1].split() == ["63", "0", "42"]


def klix_symbols():
    """Addresses of the linked KLIX's symbols, from its ELF image."""
    listing = subprocess.run(["nm", str(KLIX_ELF)], capture_output=True, text=True,
                             check=True).stdout
    return {parts[2]: int(parts[0], 16) for parts in map(str.split, listing.splitlines())
            if len(parts) == 3}


# The modes of QEMU's own VGA, on FreeDOS: a second model of the adapter's
# registers beside DOSBox's, under a real kernel and SeaBIOS.  In the CGA
# modes the colours are those the VGA shows after int 10h AH = 0Bh: its BIOS
# sets the palette registers (in 06h the background yellow, the foreground
# brown), not a CGA's colour select register.
QEMU_VGA_CASES = [
    (0x04, False, (320, 200), 4, [RGBI[1], RGBI[10], RGBI[12], RGBI[14]]),
    (0x06, False, (640, 200), 2, [RGBI[14], RGBI[6]]),
    (0x0D, True, (320, 200), 16, DAC[:16]),
    (0x0E, True, (640, 200), 16, DAC[:16]),
    (0x10, True, (640, 350), 16, DAC[:16]),
    (0x12, True, (640, 480), 16, DAC[:16]),
    (0x13, True, (320, 200), 256, DAC),
]


@pytest.mark.parametrize("mode,load_dac,size,colours,palette", QEMU_VGA_CASES,
                         ids=["04h", "06h", "0Dh", "0Eh", "10h", "12h", "13h"])
def test_alt_s_saves_the_screen_of_qemus_vga_on_freedos(freedos, tmp_path, mode, load_dac, size,
                                                        colours, palette):
    run = freedos(["@echo off", "KLIX > NUL", f"DRAWWAIT {arguments(mode, load_dac)} > NUL"],
                  programs=["KLIX", "DRAWWAIT"], marker="READY.TXT",
                  on_ready=capture_then_screendump(tmp_path / "SHOWN.PPM"), timeout=60)
    assert_shows_pattern(run.path("FRAME0.PCX"), size, colours, palette)
    assert_is_the_screen(run.path("FRAME0.PCX"), tmp_path / "SHOWN.PPM")
    assert not run.exists("FRAME1.PCX")


def assert_stack_room(run):
    # The stack is zeros in the image: the lowest byte written since
    # installation shows how deep the capture went.
    assert run.exists("FRAME0.PCX")
    symbols = klix_symbols()
    bottom, top = symbols["PopupStack"], symbols["PopupStackTop"]
    stack = run.read("SEG.BIN")[bottom:top]
    used = len(stack) - next(i for i, byte in enumerate(stack) if byte != 0)
    assert used > 0
    assert len(stack) - used >= STACK_ROOM, f"{used} of {len(stack)} bytes used"


@pytest.mark.parametrize("machine,mode,wait", [("cga", 0x04, "poll"), ("vgaonly", 0x12, "bios"),
                                               ("svga_et4000", 0x30, "poll")])
def test_the_pop_up_stack_keeps_room_for_interrupts(dosbox_x, machine, mode, wait):
    poll = " T" if wait == "poll" else ""
    run = dosbox_x(["@echo off", "KLIX > NUL", f"DRAWWAIT {mode:02X} P{poll} > NUL", "SEGDUMP 08"],
                   programs=["KLIX", "DRAWWAIT", "SEGDUMP"], machine=machine, marker="READY.TXT",
                   on_ready=capture_once, timeout=60)
    assert_stack_room(run)


# QEMU's video BIOS is compiled code that runs on its caller's stack: the
# VESA calls of a banked capture go deepest there.
@pytest.mark.parametrize("mode", [0x12, 0x101])
def test_the_pop_up_stack_keeps_room_under_qemus_video_bios(freedos, mode):
    run = freedos(["@echo off", "KLIX > NUL", f"DRAWWAIT {mode:X} P > NUL", "SEGDUMP 08"],
                  programs=["KLIX", "DRAWWAIT", "SEGDUMP"], marker="READY.TXT",
                  on_ready=capture_once, timeout=60)
    assert_stack_room(run)
