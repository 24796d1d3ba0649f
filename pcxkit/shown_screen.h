// Which part of video memory the screen shows now: the first byte of its
// top line and, on a VGA whose registers read back, the geometry the CRT
// controller, sequencer and attribute controller give it.  A program may
// show another page than the first (int 10h AH = 05h, or the CRTC start
// address written by hand), scroll a screen wider or taller than the
// monitor, or tweak mode 13h into an unchained 320 x 240, 320 x 400 or
// 360 x 480 screen; the kit saves what is shown, or refuses a screen whose
// layout the registers leave unclear rather than read it the wrong way.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pcxkit/display_types.h"
#include "pcxkit/vesa.h"

namespace pcxkit {

struct ShownScreen {
  uint32_t start;     // the top line's first byte (in each plane for the planar and unchained types)
  uint8_t pan;        // pixels the screen begins to the right of that byte's first
  uint8_t planeMask;  // planes whose bits make up a pixel (the colour plane enable)
  bool dacEightBits;  // the DAC holds 8 bits a colour, not 6 (VESA 4F08h)
};

// The shown screen of the display type KitSetDisplay or KitWritePalette
// last described; the row reader and the DAC reader go by it.
extern "C" ShownScreen kitShown;

// Sets kitShown for a type that DescribeLayout filled, and adapts the type
// and its window to what is shown:
// - a VESA mode: the logical line of 4F06h and the display start of 4F07h;
// - the table's EGA/VGA types at A000h without a chipset (BIOS modes 0Dh to
//   13h): on a VGA the registers give the size, the line step, the start
//   address, the pixel panning and the colour plane enable, and a 256-colour
//   screen with chain 4 off becomes an unchained one; on an EGA, whose
//   registers are write-only, the BIOS's page offset (40:4E) is the start;
// - the other types (the CGA's, the Hercules card's and the chipsets' own
//   modes) keep the table's layout from offset 0: on a VGA, a CRTC start
//   address (0Ch, 0Dh) that is not 0 refuses the screen, as does a CRTC
//   base that is no VGA's; without registers that read back, nothing is
//   checked.  (A Tseng chip's start bits above 0Dh, in its CRTC 33h, are
//   not read.)
// False when the registers show a screen that the type is not, or one the
// kit cannot read as plain lines (a split screen, text, odd/even or
// CGA-style addressing, halved counts, nine-dot clocks, more than 64 KB).
extern "C" bool FindShownScreen(DisplayType& type, VesaWindow& window);

}  // namespace pcxkit
