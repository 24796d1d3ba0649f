/* Keyboard facts: scan codes as port 60h gives them, and the shift keys'
   bits of the BIOS shift flags (40:17, int 16h AH = 02h).  Plain defines
   first, so that assembly reads this file too; C++ names follow. */
#pragma once

#define SCAN_S 0x1F           /* make code of the S key */
#define SCAN_BREAK 0x80       /* set in a key's break (release) code */
#define SHIFT_RIGHT 0x01
#define SHIFT_LEFT 0x02
#define SHIFT_CTRL 0x04
#define SHIFT_ALT 0x08
#define SHIFT_KEYS 0x0F       /* the four bits above */

#ifndef __ASSEMBLER__
#include <cstdint>

namespace keyboard {
constexpr uint8_t kScanS = SCAN_S;
constexpr uint8_t kBreak = SCAN_BREAK;
constexpr uint8_t kRightShift = SHIFT_RIGHT;
constexpr uint8_t kLeftShift = SHIFT_LEFT;
constexpr uint8_t kCtrl = SHIFT_CTRL;
constexpr uint8_t kAlt = SHIFT_ALT;
constexpr uint8_t kShiftKeys = SHIFT_KEYS;
}  // namespace keyboard
#endif
