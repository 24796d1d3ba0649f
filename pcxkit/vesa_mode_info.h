// The VESA BIOS's mode information block (int 10h 4F01h) as every VBE
// version lays it out: the fields and bits the kit's VESA mode reader
// (vesa.cpp, and pcxkit/pc/vesa.S in the DOS build) looks at.
#pragma once
#include <cstdint>

namespace pcxkit {

// The fields of the mode information block (4F01h) that the kit reads.
struct [[gnu::packed]] ModeInfo {
  uint16_t attributes;
  uint8_t windowAttributes[2];  // A, B
  uint16_t granularityKb;
  uint16_t windowKb;
  uint16_t windowSegment[2];    // A, B
  uint32_t windowFunction;
  uint16_t bytesPerLine;
  uint16_t width, height;
  uint8_t charWidth, charHeight;
  uint8_t planes;
  uint8_t bitsPerPixel;
  uint8_t banks;
  uint8_t memoryModel;
};

constexpr uint16_t kFirstVesaMode = 0x100;
constexpr uint16_t kModeNumberBits = 0x3FFF;   // bit 15 (keep memory) and 14 (linear buffer) are flags
constexpr uint16_t kSupported = 0x01;
constexpr uint16_t kResolutionGiven = 0x02;    // VBE 1.0 may leave it out
constexpr uint16_t kGraphics = 0x10;
constexpr uint16_t kNoWindows = 0x40;          // VBE 2.0: only the linear frame buffer
constexpr uint8_t kWindowReadable = 0x03;      // exists and readable
constexpr uint8_t kPlanarModel = 3;
constexpr uint8_t kPackedModel = 4;
constexpr uint16_t kWholeBank = 64;

}  // namespace pcxkit
