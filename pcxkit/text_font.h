// The adapter's font as the text picture reads it (text_picture.h): on an
// EGA or VGA the font loaded in plane 2, on a CGA the BIOS's 8 x 8 font.
#pragma once
#include <cstdint>

#include "pcxkit/text_picture.h"

namespace pcxkit {

constexpr uint16_t kRomFontSegment = 0xF000;
constexpr uint16_t kRomFontOffset = 0xFA6E;  // characters 0 to 127, 8 bytes each
constexpr uint16_t kUpperFontVector = 0x1F * 4;  // int 1Fh: characters 128 to 255
constexpr uint8_t kPlaneGlyphBytes = 32;          // a character's room in plane 2

// The registers the BIOS sets to reach plane 2, with their values then and
// those of a colour text mode, which an EGA gets back: its registers
// cannot be read (text_picture.cpp holds the table, for both builds).
struct FontRegister {
  uint16_t port;  // the index port; the data port follows it
  uint8_t index;
  uint8_t font;
  uint8_t text;
};
constexpr uint8_t kFontRegisterCount = 5;
extern "C" const FontRegister kFontRegisters[kFontRegisterCount];

// Glyph line `line` of the character of each of `count` cells (character,
// attribute pairs) into glyphs[count].  A CGA's upper half has a glyph only
// where int 1Fh points to a table: the caller refuses a screen that shows
// one without it.  The DOS build has it in assembly (pcxkit/pc/text_font.S).
extern "C" void ReadGlyphLines(const TextScreen& screen, const uint8_t* cells, uint16_t count, uint8_t line, uint8_t* glyphs);

}  // namespace pcxkit
