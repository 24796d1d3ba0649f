// The palette of palette.h.  The DOS build has it in assembly
// (pcxkit/pc/palette.S): it is resident, and compiled 16-bit code is mostly
// operand-size prefixes.  This is its meaning, for the host build and the
// unit tests.
#include "pcxkit/palette.h"

#include <cstring>

#include "pcxkit/graphics_controller.h"
#include "pcxkit/palette_registers.h"
#include "pcxkit/pcx_header.h"
#include "platform/bda.h"
#include "platform/farmem.h"
#include "platform/vga_ports.h"

namespace pcxkit {

namespace {

// Colour i of the IRGB monitors of the CGA and the EGA's 200-line modes;
// an RGBI monitor shows colour 6 as brown, not dark yellow.
void PutRgbi(uint8_t color, uint8_t* rgb) {
  uint8_t bright = (color & 8) ? kRgbiIntensity : 0;
  rgb[0] = static_cast<uint8_t>(((color & 4) ? kRgbiPrimary : 0) + bright);
  rgb[1] = static_cast<uint8_t>(((color & 2) ? kRgbiPrimary : 0) + bright);
  rgb[2] = static_cast<uint8_t>(((color & 1) ? kRgbiPrimary : 0) + bright);
  if (color == kRgbiBrown) rgb[1] = kRgbiIntensity;
}

void ReadCgaColors(const DisplayType& type, uint8_t* palette) {
  uint8_t select = farmem::PeekByte(bda::kSegment, bda::kCgaColorSelect);
  if (type.bitsPerPixel == 1) {  // 640 x 200: black and the foreground colour
    PutRgbi(0, palette);
    PutRgbi(select & vga::kCgaColor, palette + 3);
    return;
  }
  // 320 x 200: the background colour, then one of three sets of three; with
  // the colour burst off (BIOS mode 5) the CGA shows cyan, red and white.
  static constexpr uint8_t kSets[3][3] = {{2, 4, 6}, {3, 5, 7}, {3, 4, 7}};
  bool burstOff = farmem::PeekByte(bda::kSegment, bda::kCgaModeSelect) & vga::kCgaBurstOff;
  const uint8_t* set = kSets[burstOff ? 2 : (select & vga::kCgaPaletteOne) ? 1 : 0];
  uint8_t bright = (select & vga::kCgaBright) ? 8 : 0;
  PutRgbi(select & vga::kCgaColor, palette);
  for (uint8_t i = 0; i < 3; ++i) PutRgbi(static_cast<uint8_t>(set[i] | bright), palette + 3 * (i + 1));
}

}  // namespace

uint16_t PaletteBytes(const DisplayType& type) {
  switch (type.palette) {
    case PaletteSource::None: return 0;
    case PaletteSource::Dac: return kTrailerPaletteBytes;
    default: return kColorMapBytes;
  }
}

void DefaultColorMap(const DisplayType& type, uint8_t* colorMap) {
  memset(colorMap, 0, kColorMapBytes);
  if (type.bitsPerPixel == 1 && type.planes == 1) {
    PutRgbi(15, colorMap + 3);
    return;
  }
  // Mode 0Fh's palette registers give video (bit 3) to the pixels of
  // plane 0 and video and intensity (bits 3 and 4) to those of plane 2;
  // the colour plane enable leaves planes 1 and 3 out.
  for (uint8_t i = 0; i < 16; ++i)
    PutRgbi(type.biosMode != kMonochromeMode ? i : (i & 4) ? 15 : (i & 1) ? 7 : 0, colorMap + 3 * i);
}

bool ReadScreenPalette(const DisplayType& type, uint8_t* palette) {
  switch (type.palette) {
    case PaletteSource::None: return false;
    case PaletteSource::CgaColors:
      // A VGA shows the CGA modes through its palette registers and DAC,
      // which its BIOS sets for int 10h AH = 0Bh instead of a colour select
      // register: read what it shows.  A CGA's colour select register is
      // write-only, and so are an EGA's palette registers: the BIOS's copy
      // at 40:66 is all there is, and an EGA is taken to show its colours
      // as a CGA would.
      memset(palette, 0, kColorMapBytes);
      if (GraphicsRegistersReadBack())
        ReadVgaAttributeColors(type, palette);
      else
        ReadCgaColors(type, palette);
      return true;
    case PaletteSource::Attribute:
      // An EGA's palette registers are write-only: its BIOS default colours
      // are the best the kit can know.
      if (!GraphicsRegistersReadBack()) {
        DefaultColorMap(type, palette);
        return true;
      }
      memset(palette, 0, kColorMapBytes);
      ReadVgaAttributeColors(type, palette);
      return true;
    case PaletteSource::Dac:
      // The 768 bytes stay in the DAC: KitWritePalette copies them into
      // the file itself.
      return true;
  }
  return false;
}

}  // namespace pcxkit
