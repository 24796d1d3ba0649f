// CellDots and DrawPlaneLine (text_picture.h).  The DOS build has
// DrawPlaneLine in assembly (pcxkit/pc/text_draw.S), as it runs for every
// plane of every scan line of a text picture; this is its meaning, for the
// host build and the unit tests.
#include "pcxkit/text_picture.h"

namespace pcxkit {

namespace {
constexpr uint8_t kFirstLineGraphic = 0xC0, kLastLineGraphic = 0xDF;
}  // namespace

uint16_t CellDots(const TextScreen& screen, uint8_t character, uint8_t glyph) {
  uint16_t dots = static_cast<uint16_t>(glyph << 1);
  if (screen.cellWidth == 9 && screen.lineGraphics && character >= kFirstLineGraphic &&
      character <= kLastLineGraphic)
    dots = static_cast<uint16_t>(dots | (glyph & 1));
  return dots;
}

void DrawPlaneLine(const TextScreen& screen, const uint8_t* cells, const uint8_t* glyphs, uint8_t plane,
                   uint16_t bytesPerLine, uint8_t* out) {
  uint8_t* at = out;
  uint32_t bits = 0;
  uint8_t held = 0;
  uint8_t unusedDots = static_cast<uint8_t>(9 - screen.cellWidth);
  for (uint16_t column = 0; column < screen.columns; ++column) {
    uint8_t attribute = cells[2 * column + 1];
    uint8_t background = static_cast<uint8_t>(attribute >> 4);
    if (screen.blink) background &= 7;
    uint16_t dots = CellDots(screen, cells[2 * column], glyphs[column]);
    uint16_t shown = static_cast<uint16_t>(((attribute >> plane) & 1 ? dots : 0) |
                                           ((background >> plane) & 1 ? ~dots : 0));
    bits = bits << screen.cellWidth | (shown & 0x1FF) >> unusedDots;
    held = static_cast<uint8_t>(held + screen.cellWidth);
    while (held >= 8) {
      held = static_cast<uint8_t>(held - 8);
      *at++ = static_cast<uint8_t>(bits >> held);
    }
  }
  if (held) *at++ = static_cast<uint8_t>(bits << (8 - held));
  while (at < out + bytesPerLine) *at++ = 0;
}

}  // namespace pcxkit
