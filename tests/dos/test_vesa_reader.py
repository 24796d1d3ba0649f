"""The kit's VESA mode reader against a VESA BIOS of the test's making:
every mode information block a BIOS may give, and the screen the kit makes
of it, read on DOS by the DOS build's assembly reader (VESAREAD, one
DOSBox run for every case) and on the host by the C++ one (vesa_read)."""

import struct
import subprocess

import pytest

from dosbox import REPO, run_dosbox

VESA_READ = REPO / "build" / "host" / "vesa_read"

NO_BIOS = 0xFFFF

# VesaScreen: kind, its DisplayType (biosMode, width, height, bitsPerPixel,
# planes, memory, chipset, palette, pages, pageBytes) and its VesaWindow
# (segment, number, unitsPer64K, lineBytes), with the padding bytes; then
# the kit's kitDirect the reader filled (the bytes of a pixel and the six
# field bytes).
SCREEN = struct.Struct("<Bx BxHHBBBBBBH HBBHB6sx")
NO_VESA_MODE, PICTURE, TEXT, UNUSABLE = range(4)
PLANAR, BANKED, DIRECT = 2, 4, 5
VESA_CHIPSET = 4
NO_PALETTE, ATTRIBUTE, DAC = 0, 2, 3
NO_TYPE = (0, 0, 0, 0, 0, 0, 0, 0, 0, 0)
NO_FIELDS = (0, bytes(6))
NO_WINDOW = (0, 0, 0, 0) + NO_FIELDS
FIELDS_565 = bytes([5, 11, 6, 5, 5, 0])
FIELDS_555 = bytes([5, 10, 5, 5, 5, 0])
FIELDS_888 = bytes([8, 16, 8, 8, 8, 0])


def block(attributes=0x1B, window_a=0x07, window_b=0x00, granularity=64, window_kb=64,
          segment_a=0xA000, segment_b=0x0000, line_bytes=640, width=640, height=480,
          planes=1, bits=8, model=4, fields=bytes([0xA5] * 6)):
    """A mode information block as VBE 1.2 lays it out; by default a
    640 x 480 packed mode of 256 colours in window A."""
    head = struct.pack("<HBBHHHHIHHHBBBBBBBBB", attributes, window_a, window_b, granularity,
                       window_kb, segment_a, segment_b, 0xC0008000, line_bytes, width, height,
                       8, 16, planes, bits, 1, model, 64, 0, 1)
    return (head + fields).ljust(256, b"\xA5")


def direct(bits=16, fields=FIELDS_565, width=640, **rest):
    return block(**{"bits": bits, "model": 6, "fields": fields, "width": width,
                    "line_bytes": width * ((bits + 7) // 8), **rest})


def direct_type(width=640, height=480):
    return (0, width, height, 8, 3, DIRECT, VESA_CHIPSET, NO_PALETTE, 1, 0)


def planar(**fields):
    return block(**{"width": 800, "height": 600, "line_bytes": 100, "planes": 4, "bits": 4,
                    "model": 3, **fields})


def packed_type(width=640, height=480):
    return (0, width, height, 8, 1, BANKED, VESA_CHIPSET, DAC, 1, 0)


def planar_type(width=800, height=600):
    return (0, width, height, 1, 4, PLANAR, VESA_CHIPSET, ATTRIBUTE, 1, 0)


def sized_type(width=640, height=480):
    """A mode whose pixels the kit cannot read: only its size is kept."""
    return (0, width, height, 0, 0, 0, VESA_CHIPSET, 0, 1, 0)


# name, mode in force, mode with a block, the block, the screen expected.
CASES = [
    ("no VESA BIOS", NO_BIOS, 0x101, block(), (NO_VESA_MODE, NO_TYPE, NO_WINDOW)),
    ("a mode below 100h", 0x0013, 0x0013, block(), (NO_VESA_MODE, NO_TYPE, NO_WINDOW)),
    ("13h with the flag bits", 0xC013, 0x0013, block(), (NO_VESA_MODE, NO_TYPE, NO_WINDOW)),
    ("no block for the mode", 0x101, 0x103, block(), (UNUSABLE, NO_TYPE, NO_WINDOW)),
    ("packed 640 x 480", 0x101, 0x101, block(),
     (PICTURE, packed_type(), (0xA000, 0, 1, 640) + NO_FIELDS)),
    ("the flag bits asked without", 0xC101, 0x101, block(),
     (PICTURE, packed_type(), (0xA000, 0, 1, 640) + NO_FIELDS)),
    ("longer scan lines", 0x101, 0x101, block(line_bytes=1024),
     (PICTURE, packed_type(), (0xA000, 0, 1, 1024) + NO_FIELDS)),
    ("scan lines shorter than the pixels", 0x101, 0x101, block(line_bytes=639),
     (UNUSABLE, packed_type(), NO_WINDOW)),
    ("4 KB granularity", 0x103, 0x103, block(granularity=4, width=800, height=600, line_bytes=800),
     (PICTURE, packed_type(800, 600), (0xA000, 0, 16, 800) + NO_FIELDS)),
    ("1 KB granularity", 0x101, 0x101, block(granularity=1), (PICTURE, packed_type(), (0xA000, 0, 64, 640) + NO_FIELDS)),
    ("granularity 0", 0x101, 0x101, block(granularity=0), (UNUSABLE, NO_TYPE, NO_WINDOW)),
    ("granularity 48 KB", 0x101, 0x101, block(granularity=48), (UNUSABLE, NO_TYPE, NO_WINDOW)),
    ("granularity 128 KB", 0x101, 0x101, block(granularity=128), (UNUSABLE, NO_TYPE, NO_WINDOW)),
    ("a 32 KB window", 0x101, 0x101, block(window_kb=32), (UNUSABLE, NO_TYPE, NO_WINDOW)),
    ("window A only written, no B", 0x101, 0x101, block(window_a=0x05), (UNUSABLE, NO_TYPE, NO_WINDOW)),
    ("window A only written, B read", 0x101, 0x101,
     block(window_a=0x05, window_b=0x03, segment_b=0xB000),
     (PICTURE, packed_type(), (0xB000, 1, 1, 640) + NO_FIELDS)),
    ("both windows readable", 0x101, 0x101,
     block(window_a=0x03, window_b=0x07, segment_a=0xA800, segment_b=0xB000),
     (PICTURE, packed_type(), (0xA800, 0, 1, 640) + NO_FIELDS)),
    ("neither window readable", 0x101, 0x101, block(window_a=0x01, window_b=0x02),
     (UNUSABLE, NO_TYPE, NO_WINDOW)),
    ("not supported", 0x101, 0x101, block(attributes=0x1A), (UNUSABLE, NO_TYPE, NO_WINDOW)),
    ("a text mode", 0x109, 0x109, block(attributes=0x0F, model=0, bits=4, planes=4),
     (TEXT, NO_TYPE, NO_WINDOW)),
    ("a text mode not supported", 0x109, 0x109, block(attributes=0x0E, model=0),
     (UNUSABLE, NO_TYPE, NO_WINDOW)),
    ("VBE 1.0 without the resolution", 0x101, 0x101, block(attributes=0x19),
     (UNUSABLE, NO_TYPE, NO_WINDOW)),
    ("only a linear frame buffer", 0x101, 0x101, block(attributes=0x5B),
     (UNUSABLE, NO_TYPE, NO_WINDOW)),
    ("a linear frame buffer beside the windows", 0x4101, 0x101, block(attributes=0x9B),
     (PICTURE, packed_type(), (0xA000, 0, 1, 640) + NO_FIELDS)),
    ("packed 1280 x 1024", 0x107, 0x107, block(width=1280, height=1024, line_bytes=1280),
     (PICTURE, packed_type(1280, 1024), (0xA000, 0, 1, 1280) + NO_FIELDS)),
    ("packed 1600 x 1200", 0x11C, 0x11C, block(width=1600, height=1200, line_bytes=1600),
     (UNUSABLE, sized_type(1600, 1200), NO_WINDOW)),
    ("packed, 4 bits a pixel", 0x101, 0x101, block(bits=4), (UNUSABLE, sized_type(), NO_WINDOW)),
    ("direct colour 5:6:5", 0x111, 0x111, direct(),
     (PICTURE, direct_type(), (0xA000, 0, 1, 1280, 2, FIELDS_565))),
    ("direct colour 5:5:5", 0x110, 0x110, direct(bits=15, fields=FIELDS_555),
     (PICTURE, direct_type(), (0xA000, 0, 1, 1280, 2, FIELDS_555))),
    ("direct colour 24 bits", 0x112, 0x112, direct(bits=24, fields=FIELDS_888),
     (PICTURE, direct_type(), (0xA000, 0, 1, 1920, 3, FIELDS_888))),
    ("direct colour 32 bits 1280 x 1024", 0x11B, 0x11B,
     direct(bits=32, fields=FIELDS_888, width=1280, height=1024, granularity=4),
     (PICTURE, direct_type(1280, 1024), (0xA000, 0, 16, 5120, 4, FIELDS_888))),
    ("direct colour BGR", 0x112, 0x112, direct(bits=24, fields=bytes([8, 0, 8, 8, 8, 16])),
     (PICTURE, direct_type(), (0xA000, 0, 1, 1920, 3, bytes([8, 0, 8, 8, 8, 16])))),
    ("direct colour 1600 x 1200", 0x11C, 0x11C, direct(width=1600, height=1200),
     (UNUSABLE, sized_type(1600, 1200), NO_WINDOW)),
    ("direct colour, scan lines too short", 0x112, 0x112,
     direct(bits=24, fields=FIELDS_888, line_bytes=1919),
     (UNUSABLE, direct_type(), (0, 0, 0, 0, 3, FIELDS_888))),
    ("direct colour of 8 bits", 0x112, 0x112, direct(bits=8, fields=bytes([3, 5, 3, 2, 2, 0])),
     (UNUSABLE, sized_type(), NO_WINDOW)),
    ("direct colour of 12 bits", 0x112, 0x112, direct(bits=12, fields=bytes([4, 8, 4, 4, 4, 0])),
     (PICTURE, direct_type(), (0xA000, 0, 1, 1280, 2, bytes([4, 8, 4, 4, 4, 0])))),
    ("direct colour of 33 bits", 0x112, 0x112, direct(bits=33, fields=FIELDS_888),
     (UNUSABLE, sized_type(), NO_WINDOW)),
    ("direct colour, packed model", 0x111, 0x111, direct(model=4),
     (UNUSABLE, sized_type(), NO_WINDOW)),
    ("direct colour, an empty field", 0x112, 0x112, direct(bits=24, fields=bytes([8, 16, 0, 8, 8, 0])),
     (UNUSABLE, sized_type(), (0, 0, 0, 0, 0, bytes([8, 16, 0, 8, 0, 0])))),
    ("direct colour, a field of 9 bits", 0x112, 0x112, direct(bits=32, fields=bytes([9, 16, 8, 8, 7, 0])),
     (UNUSABLE, sized_type(), (0, 0, 0, 0, 0, bytes([9, 16, 0, 0, 0, 0])))),
    ("direct colour, a field far past the pixel", 0x112, 0x112, direct(bits=24, fields=bytes([8, 252] + [8] * 4)),
     (UNUSABLE, sized_type(), (0, 0, 0, 0, 0, bytes([8, 252, 0, 0, 0, 0])))),
    ("direct colour, a field past the pixel", 0x111, 0x111, direct(fields=bytes([5, 11, 6, 5, 5, 12])),
     (UNUSABLE, sized_type(), (0, 0, 0, 0, 0, bytes([5, 11, 6, 5, 5, 12])))),
    ("planar 800 x 600", 0x102, 0x102, planar(), (PICTURE, planar_type(), (0xA000, 0, 1, 100) + NO_FIELDS)),
    ("planar 1280 x 1024", 0x106, 0x106, planar(width=1280, height=1024, line_bytes=160),
     (PICTURE, planar_type(1280, 1024), (0xA000, 0, 1, 160) + NO_FIELDS)),
    ("planar 1600 x 1200", 0x106, 0x106, planar(width=1600, height=1200, line_bytes=200),
     (UNUSABLE, sized_type(1600, 1200), NO_WINDOW)),
    ("planar, scan lines too short", 0x102, 0x102, planar(line_bytes=99),
     (UNUSABLE, planar_type(), NO_WINDOW)),
    ("planar in one plane", 0x102, 0x102, planar(planes=1), (UNUSABLE, sized_type(800, 600), NO_WINDOW)),
    ("planar, 8 bits a pixel", 0x102, 0x102, planar(bits=8), (UNUSABLE, sized_type(800, 600), NO_WINDOW)),
]


def by_name(data):
    assert len(data) == SCREEN.size * len(CASES)
    return {case[0]: SCREEN.unpack_from(data, i * SCREEN.size) for i, case in enumerate(CASES)}


@pytest.fixture(scope="module")
def screens(tmp_path_factory):
    """The screens each reader made, by the case's name: (DOS, host)."""
    folder = tmp_path_factory.mktemp("vesaread")
    records = b"".join(struct.pack("<HH", current, asked) + info
                       for _, current, asked, info, _ in CASES)
    (folder / "CASES.BIN").write_bytes(records)
    subprocess.run([str(VESA_READ), str(folder / "CASES.BIN"), str(folder / "HOST.BIN")], check=True)
    run = run_dosbox(folder / "dos", ["@echo off", "VESAREAD"], programs=["VESAREAD"],
                     files={"CASES.BIN": records})
    return by_name(run.path("SCREENS.BIN").read_bytes()), by_name((folder / "HOST.BIN").read_bytes())


@pytest.mark.parametrize("name,expected", [(c[0], c[4]) for c in CASES], ids=[c[0] for c in CASES])
def test_both_readers_make_of_each_mode_the_screen_the_kit_can_read(screens, name, expected):
    kind, type_, window = expected
    dos, host = screens
    assert (dos[name], host[name]) == ((kind, *type_, *window),) * 2
