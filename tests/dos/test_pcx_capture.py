"""The PCX kit on DOSBox's adapters: PCXSHOT sets a mode, draws a known
pattern with a known palette, saves the screen through the kit and exits;
the picture must decode to that pattern and palette."""

import subprocess

import pytest

from pcx_pattern import CASE_IDS, CASES, PATTERN_SHOT, arguments, assert_shows_pattern


@pytest.mark.parametrize("machine,mode,load_dac,size,colours,palette", CASES, ids=CASE_IDS)
def test_the_saved_picture_is_the_drawn_screen(dosbox, machine, mode, load_dac, size, colours,
                                               palette):
    run = dosbox(["@echo off", f"PCXSHOT {arguments(mode, load_dac)} > OUT.TXT"],
                 programs=["PCXSHOT"], machine=machine, timeout=60)
    hercules = mode == 0x08
    results = run.lines("OUT.TXT")[0].split()
    # set, palette, save, write: Hercules has no palette to read or write.
    assert results[:4] == (["0", "-9", "0", "-9"] if hercules else ["0", "0", "0", "0"])
    # A palette for other bits per pixel is refused: on a VGA its registers
    # already say that type is not the screen (-6), elsewhere the header
    # says it is not its picture (-5).
    assert results[6] == ("-6" if machine.startswith(("vga", "svga")) else "-5")
    assert_shows_pattern(run.path("SHOT.PCX"), size, colours, palette)


# The encoder's cases: every kind of video memory, pieces of wide lines.
SAME_BYTES = [(case, name) for case, name in zip(CASES, CASE_IDS)
              if name in {"cga-04h", "hercules-08h", "ega-0Eh", "vgaonly-12h", "vgaonly-13h",
                          "svga_et4000-38h", "svga_paradise-5Dh"}]


def without_colours(pcx):
    """A picture's header and run-length data without the header's colour
    map, which comes from the adapter rather than from the encoder."""
    return pcx[:16] + pcx[64:]


# The whole screen, an inner window from an x that is no multiple of 8
# (the bits of a packed line shifted into place, the last byte masked), and
# the same window from x = 8 (its whole bytes read where they lie, the last
# byte's pixels and the padding apart).
@pytest.mark.parametrize("window", ["", "W", "V"], ids=["screen", "window", "aligned-window"])
@pytest.mark.parametrize("machine,mode,load_dac,size,colours,palette", [c for c, _ in SAME_BYTES],
                         ids=[name for _, name in SAME_BYTES])
def test_the_dos_encoder_writes_the_host_encoders_bytes(dosbox, tmp_path, machine, mode, load_dac,
                                                        size, colours, palette, window):
    run = dosbox(["@echo off", f"PCXSHOT {arguments(mode, load_dac)} {window} > OUT.TXT"],
                 programs=["PCXSHOT"], machine=machine, timeout=60)
    assert run.lines("OUT.TXT")[0].split()[2] == "0"  # saved
    kit_type = run.lines("OUT.TXT")[0].split()[5]
    subprocess.run([str(PATTERN_SHOT), kit_type, str(tmp_path / "HOST.PCX")] + ([window] if window else []),
                   check=True)
    dos = run.path("SHOT.PCX").read_bytes()
    if colours == 256:
        dos = dos[:-769]  # the DAC's palette, appended after the encoded lines
    host = (tmp_path / "HOST.PCX").read_bytes()
    assert len(host) > 128
    # The kit writes no colours into the header's colour map of a Hercules
    # picture (none to read) or a 256-colour one (they follow the lines):
    # there it is the header's own, and every byte must match.
    if palette is None or colours == 256:
        assert dos == host
    else:
        assert without_colours(dos) == without_colours(host)
