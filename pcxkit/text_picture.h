// A colour text screen as a 16-colour PCX picture, drawn as the adapter
// draws it: each cell's character in the adapter's own font, in the
// attribute's colours through the palette the screen shows, at the text
// mode's own cell size.
//
// - EGA and VGA: the font is the one loaded in plane 2 (a program's own
//   font is kept), read as the BIOS reads and loads fonts: the sequencer's
//   map mask on plane 2 and odd/even off, the graphics controller's read
//   map on plane 2, odd/even off and A000h mapped; the registers are put
//   back afterwards (as they were on a VGA, whose registers read back; as
//   the BIOS leaves them in a colour text mode on an EGA).  The sequencer's
//   character map select (index 03h) chooses the font of each attribute's
//   bit 3.  Cells are 8 dots wide, or 9 when the sequencer's clocking mode
//   (index 01h bit 0) says so: the ninth column repeats the eighth for the
//   line-drawing characters C0h-DFh while the attribute controller's
//   line-graphics bit (index 10h bit 2) is set, and is background
//   otherwise.  The cell height is the BIOS's (40:85).
// - CGA: the BIOS's 8 x 8 font, characters 0 to 127 at F000:FA6E and 128
//   to 255 where the int 1Fh vector points; with no such vector a screen
//   that shows one of them is refused, as it could not be drawn.
// - Attribute bit 7 is the background's intensity, or blink when the
//   adapter blinks (the attribute controller's mode bit 3 on a VGA, the
//   BIOS's copy of the mode register, 40:65 bit 5, elsewhere): a blinking
//   cell is drawn as it shows while it is on, over the 8 background
//   colours.  The cursor, which blinks by itself, is not drawn.
//
// Screens the renderer cannot draw as they are (more than 132 columns, a
// cell taller than 32 lines) are refused: no file is written.
#pragma once
#include <cstdint>

#include "pcxkit/display_types.h"

namespace pcxkit {

struct TextScreen {
  uint16_t segment, start;  // the first cell of the page shown
  uint16_t columns, rows;
  uint8_t cellWidth, cellHeight;
  bool planeFont;     // EGA/VGA: the font in plane 2; else the CGA's ROM font
  bool readsBack;     // VGA: the registers read back
  bool lineGraphics;  // the ninth column of C0h-DFh repeats the eighth
  bool blink;         // attribute bit 7 blinks instead of brightening the background
  uint16_t fontOffset[2];  // in plane 2, for attribute bit 3 clear and set
};

constexpr uint16_t kWidestTextScreen = 132;
constexpr uint8_t kTallestCell = 32;

// The colour text screen the adapter shows at B800h; false for one the
// renderer cannot draw.
bool DescribeTextScreen(TextScreen& screen);

// The picture's display type: 16 colours in 4 planes of 1 bit, the
// palette from the attribute controller.
DisplayType TextPictureType(const TextScreen& screen);

// The dots of one line of a cell: its glyph's 8 and the ninth column of a
// 9-dot cell, the leftmost dot in bit 8 (bit 0 is 0 for 8-dot cells).
uint16_t CellDots(const TextScreen& screen, uint8_t character, uint8_t glyph);

// One plane of a scan line of the picture, from the text row's cells
// (character, attribute pairs) and each cell's glyph line, into
// out[0, bytesPerLine): bit-packed, the leftmost dot in the high bit.
extern "C" void DrawPlaneLine(const TextScreen& screen, const uint8_t* cells, const uint8_t* glyphs, uint8_t plane,
                              uint16_t bytesPerLine, uint8_t* out);

// Writes the colour text screen as a PCX picture with its palette,
// creating or truncating the file: kKitDone, or a negative code of kit.h
// (kBadDisplayType for a screen the renderer cannot draw, and then no
// file).
int16_t KitSaveTextPicture(const uint8_t* countedName);

}  // namespace pcxkit
