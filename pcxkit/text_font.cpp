// ReadGlyphLines (text_font.h).  The DOS build has it in assembly
// (pcxkit/pc/text_font.S), as it runs for every scan line of a text
// picture; this is its meaning, for the host build and the unit tests.
#include "pcxkit/text_font.h"

#include "pcxkit/graphics_controller.h"
#include "platform/vga_ports.h"
#include "platform/farmem.h"
#include "platform/ports.h"

namespace pcxkit {

namespace {

// Entry i of values belongs to entry i of kFontRegisters, in both directions.
struct FontAccess {
  uint8_t sequencerIndex, graphicsIndex;
  uint8_t values[kFontRegisterCount];
};

// Both indexes are saved before the loop moves them. Where registers cannot be read back, the
// table's text value is kept as the one to restore.
FontAccess OpenPlaneTwo(bool readsBack) {
  FontAccess saved;
  saved.sequencerIndex = ports::In(vga::kSequencerIndex);
  saved.graphicsIndex = ports::In(vga::kGraphicsIndex);
  for (uint8_t i = 0; i < kFontRegisterCount; ++i) {
    const FontRegister& r = kFontRegisters[i];
    ports::Out(r.port, r.index);
    uint16_t data = static_cast<uint16_t>(r.port + 1);
    saved.values[i] = readsBack ? ports::In(data) : r.text;
    ports::Out(data, r.font);
  }
  return saved;
}

void ClosePlaneTwo(const FontAccess& saved, bool readsBack) {
  for (uint8_t i = 0; i < kFontRegisterCount; ++i) {
    ports::Out(kFontRegisters[i].port, kFontRegisters[i].index);
    ports::Out(static_cast<uint16_t>(kFontRegisters[i].port + 1), saved.values[i]);
  }
  // On write-only registers the saved index bytes mean nothing, so they are not written.
  if (readsBack) {
    ports::Out(vga::kSequencerIndex, saved.sequencerIndex);
    ports::Out(vga::kGraphicsIndex, saved.graphicsIndex);
  }
}

}  // namespace

// Fills glyphs[0, count) with one raster line of each cell's character; cells holds character and
// attribute pairs. The plane is opened once for the whole row, not for each cell.
void ReadGlyphLines(const TextScreen& screen, const uint8_t* cells, uint16_t count, uint8_t line, uint8_t* glyphs) {
  if (screen.planeFont) {
    FontAccess saved = OpenPlaneTwo(screen.readsBack);
    for (uint16_t i = 0; i < count; ++i) {
      // Attribute bit 3 picks the font: 07h takes fontOffset[0], 0Fh takes fontOffset[1].
      uint16_t font = screen.fontOffset[(cells[2 * i + 1] >> 3) & 1];
      glyphs[i] = farmem::PeekByte(vga::kGraphicsSegment,
                                   static_cast<uint16_t>(font + cells[2 * i] * kPlaneGlyphBytes + line));
    }
    ClosePlaneTwo(saved, screen.readsBack);
    return;
  }
  // An interrupt vector holds the offset first, then the segment.
  uint16_t upperOffset = farmem::PeekWord(0, kUpperFontVector);
  uint16_t upperSegment = farmem::PeekWord(0, kUpperFontVector + 2);
  for (uint16_t i = 0; i < count; ++i) {
    uint8_t character = cells[2 * i];
    if (character < 0x80) {
      // Glyphs here are 8 bytes each, so line must be 0 to 7 or the next character's glyph is
      // read.
      glyphs[i] = farmem::PeekByte(kRomFontSegment, static_cast<uint16_t>(kRomFontOffset + character * 8 + line));
    } else {
      glyphs[i] = farmem::PeekByte(upperSegment, static_cast<uint16_t>(upperOffset + (character - 0x80) * 8 + line));
    }
  }
}

}  // namespace pcxkit
