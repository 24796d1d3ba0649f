// Test-only BIOS keyboard services (interrupt 16h) shared by the helpers.
#pragma once
#include <cstdint>

namespace testkeys {

// 16h/05h: puts scan code and character into the keyboard buffer as if the
// key had been pressed.  False when the buffer (15 keys) is full.
inline bool Stuff(uint8_t scanCode, uint8_t character) {
  uint16_t ax = 0x0500;
  asm volatile("int $0x16"
               : "+a"(ax)
               : "c"(static_cast<uint16_t>(scanCode << 8 | character))
               : "cc");
  return static_cast<uint8_t>(ax) == 0;
}

// 16h/00h: waits for a key; scan code in the high byte, character low.
inline uint16_t WaitKey() {
  uint16_t ax = 0x0000;
  asm volatile("int $0x16" : "+a"(ax) : : "cc");
  return ax;
}

}  // namespace testkeys
