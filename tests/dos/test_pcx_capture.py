"""The PCX kit on DOSBox's adapters: PCXSHOT sets a mode, draws a known
pattern with a known palette, saves the screen through the kit and exits;
the picture must decode to that pattern and palette.

The colours are those the screen shows: the DAC's 6-bit values as DOSBox
renders them (v * 4 + v // 16), the CGA's and the EGA's RGBI colours."""

import io
import subprocess

import pytest
from PIL import Image

RGBI = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
        (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
        (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]


def shown(six):
    return six * 4 + six // 16


DAC = [(shown(i * 5 % 64), shown(i * 11 % 64), shown(63 - i % 64)) for i in range(256)]

# machine, mode, P (load the DAC), size, colours, the palette the screen shows
CASES = [
    ("cga", 0x04, False, (320, 200), 4, [RGBI[1], RGBI[10], RGBI[12], RGBI[14]]),
    ("cga", 0x06, False, (640, 200), 2, [RGBI[0], RGBI[14]]),
    ("hercules", 0x08, False, (720, 348), 2, None),
    ("ega", 0x0D, False, (320, 200), 16, RGBI),
    ("ega", 0x0E, False, (640, 200), 16, RGBI),
    ("ega", 0x10, False, (640, 350), 16, RGBI),
    ("vgaonly", 0x0D, True, (320, 200), 16, DAC[:16]),
    ("vgaonly", 0x10, True, (640, 350), 16, DAC[:16]),
    ("vgaonly", 0x11, True, (640, 480), 2, DAC[:2]),
    ("vgaonly", 0x12, True, (640, 480), 16, DAC[:16]),
    ("vgaonly", 0x13, True, (320, 200), 256, DAC),
    ("svga_et4000", 0x29, True, (800, 600), 16, DAC[:16]),
    ("svga_et4000", 0x2D, True, (640, 350), 256, DAC),
    ("svga_et4000", 0x2E, True, (640, 480), 256, DAC),
    ("svga_et4000", 0x30, True, (800, 600), 256, DAC),
    ("svga_paradise", 0x58, True, (800, 600), 16, DAC[:16]),
    ("svga_paradise", 0x5E, True, (640, 400), 256, DAC),
    ("svga_paradise", 0x5F, True, (640, 480), 256, DAC),
]
# DOSBox 0.74's Paradise has no mode 59h ("Paradise 800x600x2"): only the
# unit tests cover that type.


def pattern(x, y, colours):
    if y & 15 < 2:
        return (y >> 4) & (colours - 1)
    return ((x >> 2) + (y >> 1) * 3 + ((x * y) >> 7)) & (colours - 1)


def file_palette(data, colours):
    raw = data[-768:] if colours == 256 else data[16:64]
    return [tuple(raw[i * 3:i * 3 + 3]) for i in range(min(colours, 16) if colours < 256 else 256)]


@pytest.mark.parametrize("machine,mode,load_dac,size,colours,palette", CASES,
                         ids=[f"{c[0]}-{c[1]:02X}h" for c in CASES])
def test_the_saved_picture_is_the_drawn_screen(dosbox, machine, mode, load_dac, size, colours,
                                               palette):
    run = dosbox(["@echo off", f"PCXSHOT {mode:02X}{' P' if load_dac else ''} > OUT.TXT"],
                 programs=["PCXSHOT"], machine=machine, timeout=60)
    hercules = mode == 0x08
    # set, palette, save, write: Hercules has no palette to read or write.
    assert run.lines("OUT.TXT")[0].split()[:4] == (["0", "-9", "0", "-9"] if hercules
                                                  else ["0", "0", "0", "0"])
    path = run.path("SHOT.PCX")
    data = path.read_bytes()
    width, height = size
    expected = [pattern(x, y, colours) for y in range(height) for x in range(width)]
    if colours == 4:
        # Pillow has no 2-bit PCX form; netpbm's reader decodes it.
        ppm = subprocess.run(["pcxtoppm", str(path)], capture_output=True, check=True).stdout
        picture = Image.open(io.BytesIO(ppm)).convert("RGB")
        assert picture.size == size
        assert list(picture.getdata()) == [palette[c] for c in expected]
        return
    picture = Image.open(path)
    assert picture.size == size
    pixels = [1 if v else 0 for v in picture.getdata()] if picture.mode == "1" \
        else list(picture.getdata())
    assert pixels == expected
    if palette is not None:
        assert file_palette(data, colours) == palette
    if colours == 256:
        assert data[-769] == 0x0C
