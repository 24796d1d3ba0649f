#include "pcxkit/text_font.h"

#include "pcxkit/graphics_controller.h"
#include "platform/vga_ports.h"
#include "platform/farmem.h"
#include "platform/ports.h"

namespace pcxkit {

namespace {

// The registers the BIOS sets to reach plane 2, with their values then and
// those of a colour text mode, which an EGA gets back: its registers
// cannot be read.
struct FontRegister {
  uint16_t port;  // the index port; the data port follows it
  uint8_t index;
  uint8_t font;
  uint8_t text;
};
constexpr FontRegister kFontRegisters[] = {
    {vga::kSequencerIndex, vga::kMapMask, 0x04, 0x03},     // plane 2
    {vga::kSequencerIndex, vga::kMemoryMode, 0x07, 0x03},  // sequential, odd/even off
    {vga::kGraphicsIndex, vga::kReadMapSelect, 0x02, 0x00},
    {vga::kGraphicsIndex, vga::kGraphicsMode, 0x00, 0x10},   // read mode 0, odd/even off
    {vga::kGraphicsIndex, vga::kMiscellaneous, 0x04, 0x0E},  // A000h, 64 KB; B800h for text
};
constexpr uint8_t kFontRegisterCount = sizeof kFontRegisters / sizeof kFontRegisters[0];

struct FontAccess {
  uint8_t sequencerIndex, graphicsIndex;
  uint8_t values[kFontRegisterCount];
};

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
  if (readsBack) {
    ports::Out(vga::kSequencerIndex, saved.sequencerIndex);
    ports::Out(vga::kGraphicsIndex, saved.graphicsIndex);
  }
}

}  // namespace

void ReadGlyphLines(const TextScreen& screen, const uint8_t* cells, uint16_t count, uint8_t line, uint8_t* glyphs) {
  if (screen.planeFont) {
    FontAccess saved = OpenPlaneTwo(screen.readsBack);
    for (uint16_t i = 0; i < count; ++i) {
      uint16_t font = screen.fontOffset[(cells[2 * i + 1] >> 3) & 1];
      glyphs[i] = farmem::PeekByte(vga::kGraphicsSegment,
                                   static_cast<uint16_t>(font + cells[2 * i] * kPlaneGlyphBytes + line));
    }
    ClosePlaneTwo(saved, screen.readsBack);
    return;
  }
  uint16_t upperOffset = farmem::PeekWord(0, kUpperFontVector);
  uint16_t upperSegment = farmem::PeekWord(0, kUpperFontVector + 2);
  for (uint16_t i = 0; i < count; ++i) {
    uint8_t character = cells[2 * i];
    if (character < 0x80) {
      glyphs[i] = farmem::PeekByte(kRomFontSegment, static_cast<uint16_t>(kRomFontOffset + character * 8 + line));
    } else {
      glyphs[i] = farmem::PeekByte(upperSegment, static_cast<uint16_t>(upperOffset + (character - 0x80) * 8 + line));
    }
  }
}

}  // namespace pcxkit
