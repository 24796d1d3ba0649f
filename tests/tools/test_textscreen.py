"""Tests of tools/textscreen.py, run as a user runs it."""

import struct
import subprocess
import sys
from pathlib import Path

import pytest
from PIL import Image

TOOL = Path(__file__).resolve().parents[2] / "tools" / "textscreen.py"

ESC = "\x1b["
RESET = ESC + "0m"
YELLOW_ON_BLUE = ESC + "0;38;2;255;255;85;48;2;0;0;170m"
GREY_ON_BLACK = ESC + "0;38;2;170;170;170;48;2;0;0;0m"
BROWN_ON_BLACK = ESC + "0;38;2;170;85;0;48;2;0;0;0m"
RED_ON_BRIGHT_BLUE = ESC + "0;38;2;255;85;85;48;2;85;85;255m"

BLUE, YELLOW, GREY, BLACK = (0, 0, 170), (255, 255, 85), (170, 170, 170), (0, 0, 0)
RED, WHITE = (170, 0, 0), (255, 255, 255)


def screen(columns=80, rows=25, cells=()):
    """Video memory of a screen of grey-on-black blanks, with (row, column,
    bytes, attribute) written into it."""
    mem = bytearray(b"\x20\x07" * columns * rows)
    for row, col, text, attr in cells:
        for i, ch in enumerate(text):
            at = 2 * (row * columns + col + i)
            mem[at:at + 2] = bytes([ch, attr])
    return bytes(mem)


SAMPLE = screen(cells=[
    (0, 0, bytes([201, 205, 187]), 0x1E),          # ╔═╗ yellow on blue
    (1, 0, bytes([1, 127, 0, 255, 3]), 0x06),      # ☺⌂, two blanks, ♥ in brown
    (1, 10, b"Hi", 0x9C),                          # bit 7 set: bright background
    (2, 0, bytes([219, 32]), 0x1E),                # █ and a blank
    (2, 2, b"A", 0x4F),                            # white on red
    (2, 4, bytes([178]), 0x1E),                    # ▓
])


def run(tmp_path, data, *options, name="screen.bin"):
    path = tmp_path / name
    path.write_bytes(data)
    result = subprocess.run([sys.executable, str(TOOL), str(path), *options],
                            capture_output=True, check=True)
    return result.stdout.decode("utf-8")


def picture(tmp_path, data, *options):
    run(tmp_path, data, "--png", str(tmp_path / "out.png"), *options)
    return Image.open(tmp_path / "out.png").convert("RGB")


def cell(image, row, col, width=8, height=16):
    """The pixels of one cell as rows of RGB tuples."""
    return [[image.getpixel((col * width + x, row * height + y)) for x in range(width)]
            for y in range(height)]


def runs(pixels, colour):
    """How many separate stretches of colour a line of pixels holds."""
    marks = "".join("#" if p == colour else "." for p in pixels)
    return len([part for part in marks.split(".") if part])


def test_terminal_shows_cp437_characters_in_cga_colours(tmp_path):
    out = run(tmp_path, SAMPLE)
    lines = out.split("\n")
    assert lines[-1] == "" and len(lines) == 26
    assert all(line.endswith(RESET) for line in lines[:-1])
    assert lines[0] == YELLOW_ON_BLUE + "╔═╗" + GREY_ON_BLACK + " " * 77 + RESET
    assert lines[1] == (BROWN_ON_BLACK + "☺⌂  ♥" + GREY_ON_BLACK + " " * 5
                        + RED_ON_BRIGHT_BLUE + "Hi" + GREY_ON_BLACK + " " * 68 + RESET)
    assert lines[5] == GREY_ON_BLACK + " " * 80 + RESET

    plain = run(tmp_path, SAMPLE, "--plain").split("\n")
    assert plain[:4] == ["╔═╗", "☺⌂  ♥     Hi", "█ A ▓", ""]
    assert len(plain) == 26 and "\x1b" not in "".join(plain)


def test_dump_capture_and_scrdump_files_are_read_alike(tmp_path):
    raw = run(tmp_path, SAMPLE, "--plain")
    capture = b"\xfd" + struct.pack("<HHH", 0xB800, 0, len(SAMPLE)) + SAMPLE
    assert run(tmp_path, capture, "--plain") == raw
    scrdump = SAMPLE + bytes([1, 12, 80, 24])           # cursor at row 1, column 12
    assert run(tmp_path, scrdump, "--plain") == raw
    # A CGA or MDA BIOS leaves the rows byte at 0: the screen has 25 rows.
    assert run(tmp_path, SAMPLE + bytes([1, 12, 80, 0]), "--plain") == raw
    # The cursor cell, a grey-on-black blank just after "Hi", is underlined.
    line = run(tmp_path, scrdump).split("\n")[1]
    assert line.endswith("Hi" + GREY_ON_BLACK[:-1] + ";4m " + GREY_ON_BLACK
                         + " " * 67 + RESET)

    # A 40-column screen: its own size from SCRDUMP (which always writes 4000
    # bytes of the page, here the rest is stale), or given for a raw dump.
    narrow = screen(40, 25, [(24, 36, b"END!", 0x07)])
    stale = b"X\x07" * 1000
    lines = run(tmp_path, narrow + stale + bytes([0, 0, 40, 24]), "--plain").split("\n")
    assert len(lines) == 26 and lines[24] == " " * 36 + "END!"
    assert run(tmp_path, narrow, "--plain", "--columns", "40", "--rows", "25") \
        == "\n".join(lines)

    # A capture of a monochrome adapter: 70h is reverse video, 01h underlined.
    mono = screen(cells=[(0, 0, b"R", 0x70), (0, 1, b"u", 0x01)])
    line = run(tmp_path, b"\xfd" + struct.pack("<HHH", 0xB000, 0, 4000) + mono)
    assert line.startswith(ESC + "0;38;2;0;0;0;48;2;170;170;170mR"
                           + ESC + "0;38;2;170;170;170;48;2;0;0;0;4mu" + GREY_ON_BLACK)


@pytest.mark.parametrize("columns,rows", [(80, 50), (80, 43), (132, 25), (132, 43), (40, 25)])
def test_a_capture_of_any_screen_size_is_laid_out_by_its_byte_count(tmp_path, columns, rows):
    cells = screen(columns, rows, [(rows - 1, columns - 4, b"END!", 0x07)])
    capture = b"\xfd" + struct.pack("<HHH", 0xB800, 0, len(cells)) + cells
    lines = run(tmp_path, capture, "--plain").split("\n")
    assert len(lines) >= rows
    assert lines[rows - 1] == " " * (columns - 4) + "END!"


def test_picture_draws_glyphs_from_the_console_font(tmp_path):
    image = picture(tmp_path, SAMPLE)
    assert image.size == (640, 400)

    # The 1Eh cells hold only yellow and blue; █ fills its cell, the blank is all blue.
    for col in range(3):
        assert {p for line in cell(image, 0, col) for p in line} == {YELLOW, BLUE}
    assert all(p == YELLOW for line in cell(image, 2, 0) for p in line)
    assert all(p == BLUE for line in cell(image, 2, 1) for p in line)
    assert {p for line in cell(image, 2, 2) for p in line} == {WHITE, RED}

    # ╔: nothing above or left of it; two lines leave at the right and the bottom.
    corner = cell(image, 0, 0)
    assert all(p == BLUE for p in corner[0])
    assert all(line[0] == BLUE for line in corner)
    assert runs(corner[-1], YELLOW) == 2
    assert runs([line[-1] for line in corner], YELLOW) == 2
    # ═: two lines right across the cell, every column alike.
    double = cell(image, 0, 1)
    columns = [[line[x] for line in double] for x in range(8)]
    assert all(column == columns[0] for column in columns)
    assert runs(columns[0], YELLOW) == 2
    # ╗: nothing above or right of it; two lines leave at the left and the bottom.
    other = cell(image, 0, 2)
    assert all(p == BLUE for p in other[0])
    assert all(line[-1] == BLUE for line in other)
    assert runs(other[-1], YELLOW) == 2
    assert runs([line[0] for line in other], YELLOW) == 2


def test_picture_cursor_and_nine_dot_cells(tmp_path):
    data = SAMPLE + bytes([4, 5, 80, 24])
    blank = cell(picture(tmp_path, data, "--no-cursor"), 4, 5)
    assert all(p == BLACK for line in blank for p in line)
    cursor = cell(picture(tmp_path, data), 4, 5)
    for y, line in enumerate(cursor):
        assert all(p == (GREY if y in (13, 14) else BLACK) for p in line)

    # Nine dots wide: line graphics (C0h-DFh) run on into the ninth column,
    # other characters get background there.
    eight = picture(tmp_path, SAMPLE)
    image = picture(tmp_path, SAMPLE, "--nine")
    assert image.size == (720, 400)
    for col in (0, 1):                                # ╔ C9h and ═ CDh
        wide = cell(image, 0, col, width=9)
        assert [line[:8] for line in wide] == cell(eight, 0, col)
        assert any(line[8] == YELLOW for line in wide)
        assert all(line[8] == line[7] for line in wide)
    shade = cell(image, 2, 4, width=9)                # ▓ B2h
    assert [line[:8] for line in shade] == cell(eight, 2, 4)
    assert any(line[7] == YELLOW for line in shade)
    assert all(line[8] == BLUE for line in shade)


def test_picture_with_a_psf2_font_and_missing_glyphs(tmp_path):
    # A 6 x 10 font with three glyphs: a solid block for █, a checker board
    # for "?" and a left half for "A".  The "B" after FEh only starts a
    # combining sequence, so the font has no B of its own.
    width, height = 6, 10
    solid = bytes([0xFC] * height)
    checker = bytes([0xA8, 0x54] * (height // 2))
    left = bytes([0xE0] * height)
    table = "█".encode() + b"\xfeB\xcc\x81\xff" + b"?\xff" + b"A\xff"
    font = struct.pack("<4s7I", b"\x72\xb5\x4a\x86", 0, 32, 1, 3, height, height, width)
    (tmp_path / "tiny.psfu").write_bytes(font + solid + checker + left + table)

    data = screen(cells=[(0, 0, bytes([219, 0x8F, ord("B")]), 0x07)])   # █ Å B
    image = picture(tmp_path, data, "--font", str(tmp_path / "tiny.psfu"))
    assert image.size == (80 * width, 25 * height)
    assert all(p == GREY for line in cell(image, 0, 0, width, height) for p in line)
    # Å has no glyph: it is drawn as the A without its ring.
    assert cell(image, 0, 1, width, height) == [[GREY] * 3 + [BLACK] * 3] * height
    # B has none at all: it is drawn as the question mark.
    assert cell(image, 0, 2, width, height) == [
        [GREY if (x + y) % 2 == 0 else BLACK for x in range(width)] for y in range(height)]


def without_pillow(tmp_path):
    """An environment in which `import PIL` fails, as on a machine without
    Pillow."""
    fake = tmp_path / "no_pillow" / "PIL"
    fake.mkdir(parents=True)
    (fake / "__init__.py").write_text("raise ImportError('No module named PIL')\n")
    return {"PYTHONPATH": str(fake.parent), "PATH": "/usr/bin:/bin"}


def test_everything_but_the_picture_works_without_pillow(tmp_path):
    env = without_pillow(tmp_path)
    path = tmp_path / "screen.bin"
    path.write_bytes(SAMPLE)

    def tool(*options):
        return subprocess.run([sys.executable, str(TOOL), str(path), *options], env=env,
                              capture_output=True)

    assert tool().stdout.decode() == run(tmp_path, SAMPLE)
    assert tool("--plain").stdout.decode() == run(tmp_path, SAMPLE, "--plain")
    assert tool("--text", "-").returncode == 0 and tool("--ansi", "-").returncode == 0
    refused = tool("--png", str(tmp_path / "out.png"))
    assert refused.returncode != 0 and not (tmp_path / "out.png").exists()
    assert b"needs Pillow" in refused.stderr and b"python3-pil" in refused.stderr


def test_plain_text_in_utf8_and_in_code_page_437(tmp_path):
    utf8 = run(tmp_path, SAMPLE, "--text", "-")
    assert utf8.split("\n")[:4] == ["╔═╗", "☺⌂  ♥     Hi", "█ A ▓", ""]
    assert utf8.count("\n") == 25 and "\r" not in utf8
    (tmp_path / "screen.bin").write_bytes(SAMPLE)
    dos = subprocess.run([sys.executable, str(TOOL), str(tmp_path / "screen.bin"), "--text", "-",
                          "--encoding", "cp437"], capture_output=True, check=True).stdout
    lines = dos.split(b"\r\n")
    assert lines[0] == bytes([201, 205, 187])
    # 01h and 7Fh are shown as they are; 00h and FFh are blanks.
    assert lines[1] == bytes([1, 127, 32, 255, 3]) + b"     Hi"
    assert len(lines) == 26 and lines[-1] == b""


def ansi_screen(data, columns=80, rows=25):
    """What ANSI.SYS puts on a cleared screen for DATA: the cells, and the
    rows it scrolled off the top."""
    cells = [(32, 7)] * (columns * rows)
    row = col = 0
    attr = 7
    scrolled = 0
    at = 0
    while at < len(data):
        byte = data[at]
        if data[at:at + 2] == b"\x1b[":
            end = data.index(b"m", at)
            for part in data[at + 2:end].split(b";"):
                n = int(part)
                if n == 0:
                    attr = 7
                elif n == 1:
                    attr |= 8
                elif n == 5:
                    attr |= 0x80
                elif 30 <= n <= 37:
                    attr = attr & ~7 | [0, 4, 2, 6, 1, 5, 3, 7][n - 30]
                elif 40 <= n <= 47:
                    attr = attr & ~0x70 | [0, 4, 2, 6, 1, 5, 3, 7][n - 40] << 4
            at = end + 1
            continue
        at += 1
        if byte == 13:
            col = 0
            continue
        if byte != 10:
            cells[row * columns + col] = (byte, attr)
            col += 1
        if byte == 10 or col == columns:
            col = 0 if col == columns else col
            row += 1
            if row == rows:
                cells = cells[columns:] + [(32, 7)] * columns
                row -= 1
                scrolled += 1
    return cells, scrolled


def test_ansi_text_gives_every_cell_back_as_it_was(tmp_path):
    # A full-width coloured row, blanks in colour at a row's end, bright
    # and blinking attributes.
    cells = screen(cells=[(0, 0, b"S" * 80, 0x1F), (3, 70, b" " * 10, 0x40),
                          (5, 5, b"Hi", 0x9C), (24, 0, b"last", 0x07)])
    (tmp_path / "s.bin").write_bytes(cells)
    ansi = subprocess.run([sys.executable, str(TOOL), str(tmp_path / "s.bin"), "--ansi", "-",
                           "--encoding", "cp437"], capture_output=True, check=True).stdout
    shown, scrolled = ansi_screen(ansi)
    # The last row's line end scrolls the screen once, as TYPE would.
    assert scrolled == 1
    expected = [(cells[i], cells[i + 1]) for i in range(0, len(cells), 2)]
    assert shown[:24 * 80] == expected[80:]
    assert b"\x1b[0;1;37;44m" + b"S" * 80 + b"\x1b[0m\x1b[0m\r\n" in ansi  # full row: no line end
    utf8 = run(tmp_path, cells, "--ansi", "-")
    assert utf8.count("\n") == 25 and "\x1b[0;1;5;31;44mHi" in utf8
