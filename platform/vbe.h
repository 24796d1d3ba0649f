// The VESA BIOS extensions (int 10h AH = 4Fh) as the programs and the
// simulated PC's BIOS use them: the functions, their answer, and the mode
// information block (4F01h) as every VBE version lays it out, with the bits
// the kit's VESA mode reader looks at.  The DOS build's kit calls the BIOS
// itself (pcxkit/pc), the host build's through bios.h.
#pragma once
#include <cstdint>

namespace vbe {

constexpr uint16_t kDone = 0x004F;  // AX after a function that succeeded
constexpr uint16_t kModeInformation = 0x4F01;
constexpr uint16_t kSetMode = 0x4F02;
constexpr uint16_t kCurrentMode = 0x4F03;
constexpr uint16_t kWindowControl = 0x4F05;  // BH: kSetWindow or kGetWindow; BL the window; DX the position
constexpr uint8_t kSetWindow = 0;
constexpr uint8_t kGetWindow = 1;
// BX = kGet: the logical scan line (BX bytes, CX pixels), the display start
// (CX the first pixel, DX the first line), the DAC's width (BH bits).
constexpr uint16_t kLogicalLine = 0x4F06;
constexpr uint16_t kDisplayStart = 0x4F07;
constexpr uint16_t kDacWidth = 0x4F08;
constexpr uint16_t kGet = 0x0001;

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
  uint8_t bankKb, imagePages, reserved;
  uint8_t fields[6];  // direct colour: red, green, blue, each its mask size and field position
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
constexpr uint8_t kDirectModel = 6;
constexpr uint16_t kWholeBank = 64;

}  // namespace vbe
