#include "platform/dos.h"

namespace dos {

Date GetDate() {
  uint16_t ax = 0x2A00, cx, dx;
  asm volatile("int $0x21" : "+a"(ax), "=c"(cx), "=d"(dx) : : "cc");
  return Date{cx, static_cast<uint8_t>(dx >> 8), static_cast<uint8_t>(dx)};
}

Time GetTime() {
  uint16_t ax = 0x2C00, cx, dx;
  asm volatile("int $0x21" : "+a"(ax), "=c"(cx), "=d"(dx) : : "cc");
  return Time{static_cast<uint8_t>(cx >> 8), static_cast<uint8_t>(cx),
              static_cast<uint8_t>(dx >> 8), static_cast<uint8_t>(dx)};
}

}  // namespace dos
