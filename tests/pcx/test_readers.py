"""The kit's pictures decoded by real PCX readers that we did not write:
Pillow, ImageMagick (convert), netpbm (pcxtoppm) and ffmpeg.

build/host/pcx_samples writes, through the kit in the simulated PC, one
picture per display type and a few odd windows, each beside a PPM of the
pixels and colours that were drawn.  Every reader must decode every picture
to exactly that, except for the forms listed in READER_LIMITS, where the
reader's own, recorded, behaviour is checked instead, so the record stays
true when a reader changes.
"""

import io
import subprocess
from pathlib import Path

import pytest
from PIL import Image

REPO = Path(__file__).resolve().parents[2]
SAMPLES_TOOL = REPO / "build" / "host" / "pcx_samples"

ALL_TYPES = [f"type{n}" for n in range(22)]
# The 24-bit pictures of direct-colour VESA modes and the 16-colour text
# pictures of KLIX /P.
DIRECT = ["direct-15", "direct-16", "direct-24", "direct-32", "direct-odd"]
TEXT = ["text-9", "text-8"]
SAMPLES = ALL_TYPES + ["ega-default", "odd-16", "odd-256", "odd-4", "odd-2", "unchained"] + DIRECT + TEXT
ONE_BIT = ["type1", "type6", "type9", "type15", "odd-2"]

# What a reader does instead of decoding the picture exactly:
#   refuses       it raises or exits with an error
#   black-white   1-bit picture shown black (0) and white (1), colour map ignored
#   inverted      1-bit picture shown white (0) and black (1), colour map ignored
#   misreads      wrong pixels
READER_LIMITS = {
    # Pillow knows no 2-bit form: "unknown PCX mode" (CGA 320x200x4).
    ("pillow", "type0"): "refuses",
    ("pillow", "odd-4"): "refuses",
    # Pillow opens every 1-bit picture as mode "1".
    ("pillow", "type6"): "black-white",
    ("pillow", "type15"): "black-white",
    # Pillow takes a plane's line as the width's bytes, not bytes-per-line,
    # so a 16-colour line with padding shifts the planes after the first.
    ("pillow", "odd-16"): "misreads",
    # ImageMagick 6 shows 1-bit PCX pictures with 0 as white, whatever the
    # colour map says (Pillow's own 1-bit PCX pictures too).
    **{("imagemagick", name): "inverted" for name in ONE_BIT},
    # ffmpeg (5.1) shows 1-bit pictures black (0) and white (1) whatever
    # the colour map says, as Pillow does.
    ("ffmpeg", "type6"): "black-white",
    ("ffmpeg", "type15"): "black-white",
}


@pytest.fixture(scope="module")
def samples(tmp_path_factory):
    folder = tmp_path_factory.mktemp("pcx")
    subprocess.run([str(SAMPLES_TOOL), str(folder)], check=True)
    return folder


def pillow(path):
    return Image.open(path).convert("RGB")


def imagemagick(path):
    # Debian's own ImageMagick, not whatever else may be called convert on PATH.
    result = subprocess.run(["/usr/bin/convert", str(path), "-depth", "8", "ppm:-"],
                            capture_output=True, check=True)
    return Image.open(io.BytesIO(result.stdout)).convert("RGB")


def netpbm(path):
    result = subprocess.run(["pcxtoppm", str(path)], capture_output=True, check=True)
    return Image.open(io.BytesIO(result.stdout)).convert("RGB")


def ffmpeg(path):
    result = subprocess.run(["ffmpeg", "-v", "error", "-i", str(path), "-f", "image2pipe",
                             "-vcodec", "ppm", "-"], capture_output=True, check=True)
    return Image.open(io.BytesIO(result.stdout)).convert("RGB")


READERS = {"pillow": pillow, "imagemagick": imagemagick, "netpbm": netpbm, "ffmpeg": ffmpeg}


def two_colour(expected, zero, one):
    """The expected two-colour picture with colour 0 shown as ZERO and
    colour 1 as ONE.  Every sample's pixel (0, 0) is drawn in colour 0."""
    colour0 = expected.getpixel((0, 0))
    mapped = Image.new("RGB", expected.size)
    mapped.putdata([zero if p == colour0 else one for p in expected.getdata()])
    return mapped


@pytest.mark.parametrize("reader", READERS)
@pytest.mark.parametrize("sample", SAMPLES)
def test_reader_decodes_the_drawn_pixels_and_colours(samples, reader, sample):
    picture = samples / f"{sample}.pcx"
    expected = Image.open(samples / f"{sample}.ppm").convert("RGB")
    limit = READER_LIMITS.get((reader, sample))
    if limit == "refuses":
        with pytest.raises(Exception):
            READERS[reader](picture)
        return
    decoded = READERS[reader](picture)
    assert decoded.size == expected.size
    if limit == "misreads":
        assert decoded.tobytes() != expected.tobytes()
    elif limit in ("black-white", "inverted"):
        black, white = (0, 0, 0), (255, 255, 255)
        zero, one = (black, white) if limit == "black-white" else (white, black)
        assert decoded.tobytes() == two_colour(expected, zero, one).tobytes()
    else:
        assert decoded.tobytes() == expected.tobytes()


def test_pictures_are_no_larger_than_pillows_own_of_the_same_pixels(samples):
    """Pillow writes 1-bit and 8-bit PCX; ours must not be larger."""
    for sample in ("type8", "type13", "type21", "type9", "odd-256"):
        picture = Image.open(samples / f"{sample}.pcx")
        ours = (samples / f"{sample}.pcx").stat().st_size
        theirs = io.BytesIO()
        picture.save(theirs, format="PCX")
        assert ours <= len(theirs.getvalue()), sample
