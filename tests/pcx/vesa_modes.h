// Test support: a VESA BIOS mode in the simulated PC, its mode information
// block written field by field from the VBE 1.2 layout, and the display
// type that paints its screen.
#pragma once
#include <array>
#include <cstring>
#include <cstdint>

#include "pcxkit/display_types.h"
#include "platform/bda.h"
#include "platform/sim/machine.h"
#include "platform/vbe.h"

namespace pcxtest {

struct VesaMode {
  uint16_t number;
  uint16_t width, height;
  uint8_t bitsPerPixel;       // 4 planar, 8 packed, 15/16/24/32 direct
  uint8_t memoryModel;        // 3 planar, 4 packed pixel, 6 direct colour
  uint16_t lineBytes = 0;     // 0: the pixels' own
  uint16_t granularityKb = 64;
  uint8_t windowA = 0x07;     // exists, readable, writable
  uint8_t windowB = 0x00;
  uint16_t attributes = 0x1B; // supported, resolution given, colour, graphics
};

inline uint16_t LineBytesOf(const VesaMode& mode) {
  if (mode.lineBytes) return mode.lineBytes;
  return mode.bitsPerPixel == 4 ? static_cast<uint16_t>(mode.width / 8)
                                : static_cast<uint16_t>(mode.width * ((mode.bitsPerPixel + 7) / 8));
}

// The display type Paint draws the mode's screen with (its scan lines
// LineBytesOf apart).
inline pcxkit::DisplayType VesaPaintType(const VesaMode& mode) {
  bool planar = mode.bitsPerPixel == 4;
  return pcxkit::DisplayType{0, mode.width, mode.height, static_cast<uint8_t>(planar ? 1 : 8),
                             static_cast<uint8_t>(planar ? 4 : 1),
                             planar ? pcxkit::VideoMemory::Planar : pcxkit::VideoMemory::Banked,
                             pcxkit::Chipset::Vesa, planar ? pcxkit::PaletteSource::Attribute : pcxkit::PaletteSource::Dac,
                             1, 0};
}

// Red, green and blue field sizes and positions as the mode information
// lists them: 1:5:5:5, 5:6:5 and 8:8:8 (24 and 32 bits) as every VESA BIOS
// lays them out.
using DirectFields = std::array<uint8_t, 6>;
inline DirectFields StandardFields(uint8_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 15: return {5, 10, 5, 5, 5, 0};
    case 16: return {5, 11, 6, 5, 5, 0};
    default: return {8, 16, 8, 8, 8, 0};
  }
}

// Makes the mode the one in force; the adapter must be a Vesa one already.
inline void SetVesaMode(const VesaMode& mode, uint8_t biosModeByte) {
  auto& g = sim::M().graphics;
  std::array<uint8_t, 256> info{};
  vbe::ModeInfo fields{};
  fields.attributes = mode.attributes;
  fields.windowAttributes[0] = mode.windowA;
  fields.windowAttributes[1] = mode.windowB;
  fields.granularityKb = mode.granularityKb;
  fields.windowKb = 64;
  fields.windowSegment[0] = mode.windowA ? 0xA000 : 0;
  fields.windowSegment[1] = mode.windowB ? 0xA000 : 0;
  fields.bytesPerLine = LineBytesOf(mode);
  fields.width = mode.width;
  fields.height = mode.height;
  fields.planes = mode.bitsPerPixel == 4 ? 4 : 1;
  fields.bitsPerPixel = mode.bitsPerPixel;
  fields.memoryModel = mode.memoryModel;
  if (mode.memoryModel == vbe::kDirectModel) {
    const DirectFields direct = StandardFields(mode.bitsPerPixel);
    for (int i = 0; i < 6; ++i) fields.fields[i] = direct[i];
  }
  std::memcpy(info.data(), &fields, sizeof fields);
  g.vesaBios = true;
  g.vesaMode = mode.number;
  g.vesaModeInfo[mode.number] = info;
  sim::SetByte(bda::kSegment, bda::kVideoMode, biosModeByte);
}

}  // namespace pcxtest
