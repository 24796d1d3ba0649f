"""The known picture that the helpers of test_pattern.h draw on DOSBox's
adapters (PCXSHOT, DRAWWAIT), and the check that a PCX file decodes to it.
The pictures themselves are tests/pattern.h's, which build/host/pattern_shot
writes out.

The colours are those the screen shows: the DAC's 6-bit values as DOSBox
renders them (v * 4 + v // 16), the CGA's and the EGA's RGBI colours."""

import functools
import io
import subprocess

from PIL import Image

from dosbox import REPO

PATTERN_SHOT = REPO / "build" / "host" / "pattern_shot"


@functools.lru_cache(maxsize=None)
def known(*request):
    """One of tests/pattern.h's pictures, as pattern_shot writes it."""
    if not PATTERN_SHOT.exists():
        raise RuntimeError(f"{PATTERN_SHOT} is missing: make host-tools builds it")
    return subprocess.run([str(PATTERN_SHOT), *map(str, request)], capture_output=True, check=True).stdout

RGBI = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
        (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
        (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]


def shown(six):
    return six * 4 + six // 16


DAC = [tuple(shown(part) for part in known("dac")[i * 3:i * 3 + 3]) for i in range(256)]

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
    ("svga_et4000", 0x2F, True, (640, 400), 256, DAC),
    ("svga_et4000", 0x38, True, (1024, 768), 256, DAC),
    ("svga_paradise", 0x5D, True, (1024, 768), 16, DAC[:16]),
]
# DOSBox 0.74's Paradise has no mode 59h ("Paradise 800x600x2"): only the
# unit tests cover that type.

CASE_IDS = [f"{c[0]}-{c[1]:02X}h" for c in CASES]


def arguments(mode, load_dac):
    """The helpers' command line for a case."""
    return f"{mode:02X}{' P' if load_dac else ''}"


def text_cells(columns, rows):
    """The text pattern: character, attribute per cell."""
    return known("text", columns, rows)


def text_image(segment, offset, columns, rows):
    """The KLIX text capture of a screen filled with the text pattern."""
    cells = text_cells(columns, rows)
    return bytes([0xFD]) + segment.to_bytes(2, "little") + offset.to_bytes(2, "little") + \
        len(cells).to_bytes(2, "little") + cells


def file_palette(data, colours):
    raw = data[-768:] if colours == 256 else data[16:64]
    return [tuple(raw[i * 3:i * 3 + 3]) for i in range(min(colours, 16) if colours < 256 else 256)]


def decoded_rgb(path):
    """The PCX file at PATH as an RGB picture (netpbm for 2-bit pictures,
    which Pillow cannot read)."""
    data = path.read_bytes()
    if data[3] == 2:
        ppm = subprocess.run(["pcxtoppm", str(path)], capture_output=True, check=True).stdout
        return Image.open(io.BytesIO(ppm)).convert("RGB")
    picture = Image.open(path)
    if picture.mode == "1":
        # Pillow reads a two-colour picture as black and white: its colours
        # are the first two of the header's colour map.
        colours = [tuple(data[16:19]), tuple(data[19:22])]
        rgb = Image.new("RGB", picture.size)
        rgb.putdata([colours[1 if v else 0] for v in picture.getdata()])
        return rgb
    return picture.convert("RGB")


def assert_is_the_screen(path, screendump):
    """The PCX file at PATH shows what the emulator's own picture of the
    screen shows, pixel for pixel (200-line modes are shown doubled); the
    emulators widen 6-bit colours slightly differently, hence the tolerance."""
    shown = Image.open(screendump).convert("RGB")
    picture = decoded_rgb(path).resize(shown.size, Image.NEAREST)
    wrong = sum(1 for a, b in zip(picture.getdata(), shown.getdata())
                if max(abs(p - q) for p, q in zip(a, b)) > 4)
    assert wrong == 0, f"{wrong} of {shown.size[0] * shown.size[1]} pixels differ"


def assert_shows_pattern(path, size, colours, palette):
    """The PCX file at PATH decodes to the pattern in the palette."""
    data = path.read_bytes()
    width, height = size
    expected = list(known("pixels", width, height, colours))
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


# Direct-colour VESA modes: the field sizes and positions (red, green,
# blue) that VESA BIOSes give, and the pattern DRAWWAIT draws in them
# (test_pattern.h's DirectField).
DIRECT_FIELDS = {15: ((5, 10), (5, 5), (5, 0)), 16: ((5, 11), (6, 5), (5, 0)),
                 24: ((8, 16), (8, 8), (8, 0)), 32: ((8, 16), (8, 8), (8, 0))}


def widened(value, size):
    """A field of SIZE bits as the screen shows it in 8: its bits from the
    top, repeated below them."""
    shown = value << (8 - size)
    filled = size
    while filled < 8:
        shown |= shown >> filled
        filled *= 2
    return shown & 0xFF


def direct_pattern(size, bits):
    """tests/pattern.h's direct-colour picture as the screen shows it."""
    width, height = size
    sizes = [field[0] for field in DIRECT_FIELDS[bits]]
    values = known("direct", width, height, *sizes)
    return [tuple(widened(values[i + f], sizes[f]) for f in range(3)) for i in range(0, len(values), 3)]


# The text screen of DRAWWAIT's N (test_pattern.h's OwnFontScreen): every
# character in the tests' own font, every attribute, nothing blinking.
def own_font_picture(columns, rows, cell_width, cell_height, line_graphics=True, attribute_mask=0xFF):
    """The colour indexes of the screen as the adapter draws it, row after
    row: 8- or 9-dot cells, the ninth dot repeating the eighth for C0h-DFh."""
    font, cells = known("font"), known("owntext", columns, rows)
    pixels = []
    for y in range(rows * cell_height):
        row, line = divmod(y, cell_height)
        for x in range(columns * cell_width):
            column, dot = divmod(x, cell_width)
            at = (row * columns + column) * 2
            character, attribute = cells[at], cells[at + 1] & attribute_mask
            bits = font[character * 32 + line]
            if dot < 8:
                on = (bits >> (7 - dot)) & 1
            else:
                on = line_graphics and 0xC0 <= character <= 0xDF and bits & 1
            pixels.append(attribute & 15 if on else attribute >> 4)
    return pixels


def assert_every_reader_agrees(path):
    """ImageMagick, netpbm and ffmpeg decode the picture at PATH to what
    Pillow decodes (for the 24-bit and 16-colour pictures, which all four
    read exactly)."""
    expected = Image.open(path).convert("RGB").tobytes()
    commands = {"imagemagick": ["/usr/bin/convert", str(path), "-depth", "8", "ppm:-"],
                "netpbm": ["pcxtoppm", str(path)],
                "ffmpeg": ["ffmpeg", "-v", "error", "-i", str(path), "-f", "image2pipe",
                           "-vcodec", "ppm", "-"]}
    for reader, command in commands.items():
        ppm = subprocess.run(command, capture_output=True, check=True).stdout
        assert Image.open(io.BytesIO(ppm)).convert("RGB").tobytes() == expected, reader
