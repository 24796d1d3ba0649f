#!/usr/bin/python3
"""Show a DOS text screen: in the terminal in its colours, or turn it into a
PNG picture, a plain text file or an ANSI text file.

Accepted input files (the kind is recognised from the contents):

  raw dump      character byte, attribute byte per cell, row after row
                (4000 bytes for 80 x 25; other sizes with --columns/--rows)
  KLIX capture  7-byte header FDh, segment, offset, byte count (little-endian
                words), then the bytes; segment B000h means a monochrome screen.
                The width is the first of 80, 132 and 40 columns that makes
                whole rows of the count (80 x 50, 132 x 43, 40 x 25), unless
                --columns gives it
  SCRDUMP dump  the cells followed by 4 bytes: cursor row, cursor column,
                columns, rows - 1; geometry and cursor are taken from them

Outputs:

  (default)     the screen in the terminal, in its exact colours (24-bit
                colour escapes), characters as UTF-8
  --plain       the same without colours
  --png FILE    a picture drawn with a VGA console font; needs Pillow
                (Debian: python3-pil), the only output that does
  --text FILE   plain text: the characters, row by row, blanks at the end of
                a row left out
  --ansi FILE   ANSI text: the characters with the escape sequences of
                ANSI.SYS (ESC[0;1;5;3n;4nm), so that TYPE FILE on a DOS with
                ANSI.SYS, or cat in a terminal, shows the screen in its colours
                and every attribute byte comes back as it was
  --encoding    of --text and --ansi: utf-8 (default; LF line ends) or cp437,
                the DOS code page, with CR LF line ends.  In code page 437 the
                control codes that TYPE would act on (07h, 08h, 09h, 0Ah, 0Dh,
                1Ah, 1Bh) are written as "." and 00h as a blank; in UTF-8
                every character keeps the glyph the PC shows for it.  FILE "-"
                is standard output.

Attribute bit 7 is shown as a bright background (intensity), never as blinking,
so that a picture keeps everything the screen holds; ANSI text gives it as
ANSI.SYS's blink (5), which is the same bit on the screen.
"""

import argparse
import gzip
import os
import struct
import sys
import unicodedata

# Code page 437 as Unicode.  The control codes 1-31 and 127 are the glyphs the
# PC shows for them; 0 and 255 (no-break space) show as plain spaces.
CP437 = (" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
         + bytes(range(32, 127)).decode("ascii") + "⌂"
         + bytes(range(128, 255)).decode("cp437") + " ")
assert len(CP437) == 256

# The 16 CGA colours (brown is AA5500, not dark yellow).
CGA = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
       (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
       (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
       (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]

FONT_DIR = "/usr/share/consolefonts"
# Both are 8 x 16 VGA fonts from console-setup-linux.  FullGreek-VGA16 has all
# of CP437's line and block graphics and its Greek and maths signs; Uni2-VGA16
# adds the accented letters the first one lacks (å ì Å ò).
DEFAULT_FONTS = ["FullGreek-VGA16.psf.gz", "Uni2-VGA16.psf.gz"]
# Where a font has no glyph for a character, try these look-alikes.
LOOK_ALIKES = {"►": "▶", "◄": "◀", "µ": "μ", "ß": "β", "∙": "·", "·": "∙",
               "Ω": "Ω", "■": "▪", "•": "∙", "◘": "█", "◙": "█", "¦": "|"}


# ---------------------------------------------------------------- reading input

# Screen widths in the order a size is tried against them: 80 columns
# first, then the 132 of the SVGA text modes, then 40.
WIDTHS = (80, 132, 40)


def geometry(nbytes, columns, rows):
    """Columns and rows for nbytes of cells, filling in what was not given."""
    if columns is None:
        if rows:
            columns = nbytes // (2 * rows)
        else:
            columns = next((w for w in WIDTHS if nbytes and nbytes % (2 * w) == 0), 80)
    if columns <= 0:
        raise ValueError("no room for even one row of cells")
    if rows is None:
        rows = nbytes // (2 * columns)
        if nbytes % (2 * columns):
            raise ValueError(f"{nbytes} bytes are not whole rows of {columns} cells"
                             " (give --columns and --rows)")
    if rows <= 0 or columns * rows * 2 > nbytes:
        raise ValueError(f"{nbytes} bytes do not hold {columns} x {rows} cells")
    return columns, rows


def trailer_geometry(data):
    """(columns, rows) if data ends in SCRDUMP's cursor and geometry bytes,
    else None.  SCRDUMP writes the cells of the screen, or a whole 4000-byte
    page, before them.  A rows byte of 0 is a BIOS that does not keep the row
    count (CGA and MDA machines): their text screens have 25 rows."""
    if len(data) <= 4:
        return None
    cells, columns, rows = len(data) - 4, data[-2], data[-1] + 1 if data[-1] else 25
    used = columns * rows * 2
    return (columns, rows) if 0 < used and (used == cells or cells == 4000 > used) else None


def read_screen(data, columns=None, rows=None):
    """Decode a dump or capture into a screen: a dict with the cell list
    [(character, attribute), ...], columns, rows, cursor (row, column) or
    None, and mono (True for a monochrome adapter's screen)."""
    cursor, mono = None, False
    sized = columns is not None and rows is not None
    if sized and len(data) == columns * rows * 2:
        body = data
    elif (len(data) >= 7 and data[0] == 0xFD
          and len(data) == 7 + struct.unpack_from("<H", data, 5)[0]):
        segment = struct.unpack_from("<H", data, 1)[0]
        mono = segment == 0xB000
        body = data[7:]
    elif trailer_geometry(data):
        cursor = (data[-4], data[-3])
        if columns is None and rows is None:
            columns, rows = trailer_geometry(data)
        body = data[:-4]
    else:
        body = data
    columns, rows = geometry(len(body), columns, rows)
    cells = [(body[i], body[i + 1]) for i in range(0, columns * rows * 2, 2)]
    return {"cells": cells, "columns": columns, "rows": rows,
            "cursor": cursor, "mono": mono}


def colours(attribute, mono=False):
    """(foreground RGB, background RGB, underlined) for an attribute byte."""
    bright_bg = attribute >> 7
    if not mono:
        return CGA[attribute & 15], CGA[(attribute >> 4) & 7 | bright_bg << 3], False
    # Monochrome adapter: only normal, bright, reverse, underline and invisible.
    black, grey, white = CGA[0], CGA[7], CGA[15]
    ink = white if attribute & 8 else grey
    if attribute & 0x77 == 0x70:
        return black, white if bright_bg else grey, False
    if attribute & 0x77 == 0:
        return black, black, False
    return ink, black, attribute & 7 == 1


# ------------------------------------------------------------- terminal output

# Bytes of code page 437 that DOS's console acts on instead of showing them.
CONSOLE_CONTROLS = {0x07, 0x08, 0x09, 0x0A, 0x0D, 0x1A, 0x1B}
# The PC's colour order (blue first) in the ANSI order (red first).
ANSI_COLOUR = [0, 4, 2, 6, 1, 5, 3, 7]
BLANKS = {0x00, 0x20, 0xFF}
DEFAULT_ATTRIBUTE = 0x07  # what ESC[0m gives


def character(code, encoding):
    """A cell's character as the encoding writes it."""
    if encoding == "utf-8":
        return CP437[code]
    if code == 0:
        return " "
    return "." if code in CONSOLE_CONTROLS else bytes([code]).decode("cp437")


def row_cells(screen, row):
    cols = screen["columns"]
    return screen["cells"][row * cols:(row + 1) * cols]


def to_plain_text(screen, encoding="utf-8"):
    """The characters row by row, without blanks at the ends of rows."""
    end = "\n" if encoding == "utf-8" else "\r\n"
    return "".join("".join(character(ch, encoding) for ch, _ in row_cells(screen, r)).rstrip() + end
                   for r in range(screen["rows"]))


def ansi_sgr(attribute):
    """ANSI.SYS's select-graphic-rendition sequence for an attribute byte."""
    parts = ["0"]
    if attribute & 0x08:
        parts.append("1")
    if attribute & 0x80:
        parts.append("5")
    parts.append(str(30 + ANSI_COLOUR[attribute & 7]))
    parts.append(str(40 + ANSI_COLOUR[(attribute >> 4) & 7]))
    return "\x1b[" + ";".join(parts) + "m"


def to_ansi_text(screen, encoding="utf-8"):
    """The screen as ANSI text: a row's blanks at its end in the default
    colours are left out (ESC[0m gives them); every row ends with ESC[0m
    and a line end, except, in code page 437, a row of the screen's full
    width, after which DOS's console has moved to the next line itself."""
    end = "\n" if encoding == "utf-8" else "\r\n"
    out = []
    for r in range(screen["rows"]):
        row = row_cells(screen, r)
        used = len(row)
        while used and row[used - 1][0] in BLANKS and row[used - 1][1] == DEFAULT_ATTRIBUTE:
            used -= 1
        current = None
        for ch, attr in row[:used]:
            if attr != current:
                out.append(ansi_sgr(attr))
                current = attr
            out.append(character(ch, encoding))
        out.append("\x1b[0m")
        if used < len(row) or encoding == "utf-8":
            out.append(end)
    return "".join(out)

def sgr(rgb, layer):
    return f"{layer};2;{rgb[0]};{rgb[1]};{rgb[2]}"


def to_text(screen, plain=False):
    """The screen as lines of text; with colour escapes unless plain.
    Plain lines lose their trailing blanks."""
    lines = []
    cols = screen["columns"]
    for r in range(screen["rows"]):
        row = screen["cells"][r * cols:(r + 1) * cols]
        if plain:
            lines.append("".join(CP437[ch] for ch, _ in row).rstrip())
            continue
        out, current = [], None
        for c, (ch, attr) in enumerate(row):
            fg, bg, underline = colours(attr, screen["mono"])
            underline = underline or screen["cursor"] == (r, c)
            look = (fg, bg, underline)
            if look != current:
                code = sgr(fg, 38) + ";" + sgr(bg, 48)
                out.append(f"\x1b[0;{code}{';4' if underline else ''}m")
                current = look
            out.append(CP437[ch])
        out.append("\x1b[0m")
        lines.append("".join(out))
    return "\n".join(lines) + "\n"


# ------------------------------------------------------------------ PSF fonts

def load_psf(path):
    """(width, height, {character: [row bits, ...]}) from a PSF1 or PSF2 file,
    gzipped or not.  Rows are integers with the leftmost pixel in the top bit
    of a width-bit number.  Without a Unicode table the glyphs are taken to be
    in CP437 order."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        width, count, start, size = 8, 512 if mode & 1 else 256, 4, height
        has_table = mode & 6
    elif data[:4] == b"\x72\xb5\x4a\x86":
        _, start, flags, count, size, height, width = struct.unpack_from("<7I", data, 4)
        has_table = flags & 1
    else:
        raise ValueError(f"{path}: not a PSF font")
    stride = (width + 7) // 8
    glyphs = []
    for g in range(count):
        at = start + g * size
        rows = [int.from_bytes(data[at + y * stride:at + (y + 1) * stride], "big")
                >> (stride * 8 - width) for y in range(height)]
        glyphs.append(rows)
    table = {}
    if not has_table:
        for code in range(min(count, 256)):
            table.setdefault(CP437[code], glyphs[code])
        return width, height, table
    psf1 = data[:2] == b"\x36\x04"
    pos = start + count * size
    for g in range(count):
        in_sequence = False
        while pos < len(data):
            if psf1:
                unit = struct.unpack_from("<H", data, pos)[0]
                pos += 2
                end, seq, char = unit == 0xFFFF, unit == 0xFFFE, chr(unit)
            else:
                b = data[pos]
                end, seq = b == 0xFF, b == 0xFE
                n = 1 if end or seq or b < 0xC0 else 2 if b < 0xE0 else 3 if b < 0xF0 else 4
                char = data[pos:pos + n].decode("utf-8", "replace")
                pos += n
            if end:
                break
            in_sequence = in_sequence or seq
            if not in_sequence:        # combining sequences are not needed here
                table.setdefault(char, glyphs[g])
    return width, height, table


def load_font(paths):
    """Merge fonts of one size: later ones only fill in missing characters."""
    width, height, table = load_psf(paths[0])
    for path in paths[1:]:
        w, h, more = load_psf(path)
        if (w, h) == (width, height):
            for char, rows in more.items():
                table.setdefault(char, rows)
    return width, height, table


def glyph(font, code):
    """The glyph rows for a CP437 code, falling back to a look-alike, then the
    letter without its accent, then a question mark, then an empty box."""
    width, height, table = font
    char = CP437[code]
    base = unicodedata.normalize("NFD", char)[0]
    for candidate in (char, LOOK_ALIKES.get(char), base, "?"):
        if candidate in table:
            return table[candidate]
    full = (1 << width) - 1
    return [full] + [1 << (width - 1) | 1] * (height - 2) + [full]


# ----------------------------------------------------------------- PNG output

def pillow():
    """Pillow's Image module; only the PNG picture needs it."""
    try:
        from PIL import Image
    except ImportError:
        raise SystemExit("textscreen: a PNG picture needs Pillow (Debian: apt-get install "
                         "python3-pil, or pip install Pillow); the terminal view, --text "
                         "and --ansi work without it") from None
    return Image


def render(screen, font, nine=False):
    """A Pillow image of the screen, one font cell per character.  In nine-dot
    mode the ninth column repeats the eighth for the line graphics C0h-DFh and
    is background for everything else, as on a VGA."""
    Image = pillow()
    width, height, _ = font
    cw = width + 1 if nine else width
    cols, rows = screen["columns"], screen["rows"]
    image = Image.new("RGB", (cols * cw, rows * height))
    px = image.load()
    for i, (ch, attr) in enumerate(screen["cells"]):
        r, c = divmod(i, cols)
        fg, bg, underline = colours(attr, screen["mono"])
        bits = glyph(font, ch)
        if nine:
            bits = [row << 1 | (row & 1 if 0xC0 <= ch <= 0xDF else 0) for row in bits]
        full = (1 << cw) - 1
        if underline:
            bits = bits[:-1] + [full]
        if screen["cursor"] == (r, c) and height >= 4:
            bits = bits[:-3] + [full, full] + bits[-1:]   # like the BIOS's 13-14 of 16
        for y, row in enumerate(bits):
            for x in range(cw):
                px[c * cw + x, r * height + y] = fg if row >> (cw - 1 - x) & 1 else bg
    return image


# ------------------------------------------------------------------------ main

def position(text):
    """ROW,COL from the command line as a (row, column) pair."""
    try:
        row, col = text.split(",")
        return int(row), int(col)
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a ROW,COL position: {text!r}") from None


def write_output(target, data, parser):
    if target == "-":
        sys.stdout.buffer.write(data)
        sys.stdout.buffer.flush()
        return
    try:
        with open(target, "wb") as f:
            f.write(data)
    except OSError as e:
        parser.exit(1, f"textscreen: {e}\n")


def main(argv=None):
    parser = argparse.ArgumentParser(
        description=__doc__.split("\n\n")[0],
        epilog="Attribute bit 7 (blink) is shown as a bright background.")
    parser.add_argument("file", help="screen dump or capture file")
    parser.add_argument("--columns", type=int, help="columns of a raw dump (default 80)")
    parser.add_argument("--rows", type=int, help="rows of a raw dump (default: as many as fit)")
    parser.add_argument("--plain", action="store_true", help="print the characters without colours")
    parser.add_argument("--mono", action="store_true",
                        help="read attributes as a monochrome adapter does")
    parser.add_argument("--cursor", metavar="ROW,COL", type=position,
                        help="cursor position (0-based) when the file does not hold it")
    parser.add_argument("--png", metavar="FILE", help="write a picture instead of printing (needs Pillow)")
    parser.add_argument("--text", metavar="FILE", help="write the characters as plain text")
    parser.add_argument("--ansi", metavar="FILE", help="write ANSI text (ANSI.SYS's colour escapes)")
    parser.add_argument("--encoding", choices=("utf-8", "cp437"), default="utf-8",
                        help="of --text and --ansi: utf-8 (LF) or cp437 (CR LF), default utf-8")
    parser.add_argument("--nine", action="store_true", help="9 x 16 cells, as a VGA shows text")
    parser.add_argument("--scale", type=int, default=1, help="enlarge the picture N times")
    parser.add_argument("--no-cursor", action="store_true", help="do not draw the cursor")
    parser.add_argument("--font", action="append", metavar="PSF",
                        help="PSF console font to use (repeat to add fallbacks); "
                             f"default {' + '.join(DEFAULT_FONTS)} from {FONT_DIR}")
    args = parser.parse_args(argv)

    try:
        with open(args.file, "rb") as f:
            screen = read_screen(f.read(), args.columns, args.rows)
    except (OSError, ValueError) as e:
        parser.exit(1, f"textscreen: {e}\n")
    screen["mono"] = screen["mono"] or args.mono
    if args.cursor:
        screen["cursor"] = args.cursor
    if args.no_cursor:
        screen["cursor"] = None

    if args.text or args.ansi:
        for target, convert in ((args.text, to_plain_text), (args.ansi, to_ansi_text)):
            if target:
                write_output(target, convert(screen, args.encoding).encode(args.encoding), parser)
        if not args.png:
            return 0
    elif not args.png:
        sys.stdout.buffer.write(to_text(screen, args.plain).encode("utf-8"))
        return 0
    Image = pillow()
    paths = args.font or [os.path.join(FONT_DIR, name) for name in DEFAULT_FONTS]
    try:
        font = load_font(paths)
    except (OSError, ValueError) as e:
        hint = "" if args.font else " (the fonts come with the Debian package console-setup-linux)"
        parser.exit(1, f"textscreen: {e}{hint}\n")
    image = render(screen, font, args.nine)
    if args.scale > 1:
        image = image.resize((image.width * args.scale, image.height * args.scale),
                             Image.NEAREST)
    image.save(args.png)
    return 0


if __name__ == "__main__":
    sys.exit(main())
