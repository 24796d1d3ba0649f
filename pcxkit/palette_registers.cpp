// The VGA's palette registers and DAC, read for ReadScreenPalette.  The DOS
// build has these in assembly (pcxkit/pc/palette_registers.S): they are
// resident, and compiled 16-bit code is mostly operand-size prefixes.  This
// is their meaning, for the host build and the unit tests.
#include "pcxkit/palette_registers.h"

#include "pcxkit/shown_screen.h"
#include "platform/vga_ports.h"
#include "platform/bda.h"
#include "platform/farmem.h"
#include "platform/ports.h"

namespace pcxkit {

namespace {

// A DAC of 6 bits a colour (as every VGA starts): 0..63 spreads over
// 0..255 exactly.  One a VESA BIOS switched to 8 bits holds them as they are.
uint8_t Widen(uint8_t sixBits) {
  if (kitShown.dacEightBits) return sixBits;
  sixBits &= 0x3F;
  return static_cast<uint8_t>(sixBits << 2 | sixBits >> 4);
}

uint8_t ReadAttribute(uint16_t status, uint8_t index) {
  ports::In(status);  // the flip-flop back to "index"
  ports::Out(vga::kAttribute, index);
  return ports::In(vga::kAttributeRead);
}

}  // namespace

void ReadDac(uint8_t first, uint16_t count, uint8_t* rgb) {
  ports::Out(vga::kDacReadIndex, first);
  for (uint16_t i = 0; i < count * 3; ++i) rgb[i] = Widen(ports::In(vga::kDacData));
}

// A VGA: each pixel value picks a palette register, which with the colour
// select register picks a DAC register.  Reading a palette register needs
// the palette address source bit clear, which blanks the screen for the
// moment; it is set again afterwards, as the BIOS's own palette reads do.
void ReadVgaAttributeColors(const DisplayType& type, uint8_t* palette) {
  uint16_t status = static_cast<uint16_t>(farmem::PeekWord(bda::kSegment, bda::kCrtcPort) + vga::kStatusFromCrtc);
  uint8_t colors = static_cast<uint8_t>(1 << (type.bitsPerPixel * type.planes));
  uint8_t modeControl = ReadAttribute(status, vga::kModeControl);
  uint8_t colorSelect = ReadAttribute(status, vga::kColorSelect);
  uint8_t dacIndex[16];
  for (uint8_t i = 0; i < colors; ++i) {
    uint8_t value = ReadAttribute(status, i);
    dacIndex[i] = (modeControl & 0x80) ? static_cast<uint8_t>((value & 0x0F) | (colorSelect & 0x0F) << 4)
                                       : static_cast<uint8_t>((value & 0x3F) | (colorSelect & 0x0C) << 4);
  }
  ports::In(status);
  ports::Out(vga::kAttribute, vga::kPaletteSource);
  // The interrupted program may be loading the DAC: give its write index back.
  uint8_t writeIndex = ports::In(vga::kDacWriteIndex);
  for (uint8_t i = 0; i < colors; ++i) ReadDac(dacIndex[i], 1, palette + 3 * i);
  ports::Out(vga::kDacWriteIndex, writeIndex);
}

}  // namespace pcxkit
