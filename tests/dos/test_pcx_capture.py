"""The PCX kit on DOSBox's adapters: PCXSHOT sets a mode, draws a known
pattern with a known palette, saves the screen through the kit and exits;
the picture must decode to that pattern and palette."""

import pytest

from pcx_pattern import CASE_IDS, CASES, arguments, assert_shows_pattern


@pytest.mark.parametrize("machine,mode,load_dac,size,colours,palette", CASES, ids=CASE_IDS)
def test_the_saved_picture_is_the_drawn_screen(dosbox, machine, mode, load_dac, size, colours,
                                               palette):
    run = dosbox(["@echo off", f"PCXSHOT {arguments(mode, load_dac)} > OUT.TXT"],
                 programs=["PCXSHOT"], machine=machine, timeout=60)
    hercules = mode == 0x08
    # set, palette, save, write: Hercules has no palette to read or write.
    assert run.lines("OUT.TXT")[0].split()[:4] == (["0", "-9", "0", "-9"] if hercules
                                                  else ["0", "0", "0", "0"])
    assert_shows_pattern(run.path("SHOT.PCX"), size, colours, palette)
