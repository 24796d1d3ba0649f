#include "platform/dos.h"
#include "platform/pc/far_result.h"

namespace dos {

// A .COM program runs in the segment of its own PSP.
uint16_t OwnPsp() {
  uint16_t segment;
  asm("movw %%cs, %w0" : "=r"(segment));
  return segment;
}

FarPointer ListOfLists() { return FarResultCall(0x5200); }

void Terminate(uint8_t exitCode) {
  asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00 | exitCode)) : "memory");
  __builtin_unreachable();
}

}  // namespace dos
