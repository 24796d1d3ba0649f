// Keyboard facts: scan codes as port 60h gives them, and the shift keys'
// bits of the BIOS shift flags (40:17, int 16h AH = 02h).  The DOS
// build's assembly reads them through the generated asm_offsets.h.
#pragma once
#include <cstdint>

namespace keyboard {
constexpr uint8_t kScanS = 0x1F;      // make code of the S key
constexpr uint8_t kBreak = 0x80;      // set in a key's break (release) code
constexpr uint8_t kRightShift = 0x01;
constexpr uint8_t kLeftShift = 0x02;
constexpr uint8_t kCtrl = 0x04;
constexpr uint8_t kAlt = 0x08;
constexpr uint8_t kShiftKeys = 0x0F;  // the four bits above
}  // namespace keyboard
