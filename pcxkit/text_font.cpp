#include "pcxkit/text_font.h"

#include "pcxkit/graphics_controller.h"
#include "pcxkit/vga_ports.h"
#include "platform/farmem.h"
#include "platform/ports.h"

namespace pcxkit {

namespace {

// The registers the BIOS sets to reach plane 2 and their values then, and
// those of a colour text mode, which an EGA gets back: its registers
// cannot be read.
constexpr uint8_t kMapMask = 0x02, kMemoryMode = 0x04;  // sequencer
constexpr uint8_t kFontMapMask = 0x04, kFontMemoryMode = 0x07;  // plane 2; sequential, odd/even off
constexpr uint8_t kFontReadMap = 0x02, kFontGraphicsMode = 0x00, kFontMiscellaneous = 0x04;  // A000h, 64 KB
constexpr uint8_t kTextMapMask = 0x03, kTextMemoryMode = 0x03, kTextReadMap = 0x00, kTextGraphicsMode = 0x10,
                  kTextMiscellaneous = 0x0E;  // B800h, odd/even

struct FontAccess {
  uint8_t sequencerIndex, graphicsIndex;
  uint8_t mapMask, memoryMode, readMap, graphicsMode, miscellaneous;
};

uint8_t ReadSequencer(uint8_t index) {
  ports::Out(vga::kSequencerIndex, index);
  return ports::In(vga::kSequencerData);
}

void WriteSequencer(uint8_t index, uint8_t value) {
  ports::Out(vga::kSequencerIndex, index);
  ports::Out(vga::kSequencerData, value);
}

FontAccess OpenPlaneTwo(bool readsBack) {
  FontAccess saved{0, 0, kTextMapMask, kTextMemoryMode, kTextReadMap, kTextGraphicsMode, kTextMiscellaneous};
  if (readsBack) {
    saved.sequencerIndex = ports::In(vga::kSequencerIndex);
    saved.graphicsIndex = ports::In(vga::kGraphicsIndex);
    saved.mapMask = ReadSequencer(kMapMask);
    saved.memoryMode = ReadSequencer(kMemoryMode);
    saved.readMap = ReadGraphics(vga::kReadMapSelect);
    saved.graphicsMode = ReadGraphics(vga::kGraphicsMode);
    saved.miscellaneous = ReadGraphics(vga::kMiscellaneous);
  }
  WriteSequencer(kMapMask, kFontMapMask);
  WriteSequencer(kMemoryMode, kFontMemoryMode);
  WriteGraphics(vga::kReadMapSelect, kFontReadMap);
  WriteGraphics(vga::kGraphicsMode, kFontGraphicsMode);
  WriteGraphics(vga::kMiscellaneous, kFontMiscellaneous);
  return saved;
}

void ClosePlaneTwo(const FontAccess& saved, bool readsBack) {
  WriteSequencer(kMapMask, saved.mapMask);
  WriteSequencer(kMemoryMode, saved.memoryMode);
  WriteGraphics(vga::kReadMapSelect, saved.readMap);
  WriteGraphics(vga::kGraphicsMode, saved.graphicsMode);
  WriteGraphics(vga::kMiscellaneous, saved.miscellaneous);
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
