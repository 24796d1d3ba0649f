#include "platform/dos.h"

namespace dos {

// A .COM program runs in the segment of its own PSP.
uint16_t OwnPsp() {
  uint16_t segment;
  asm("movw %%cs, %w0" : "=r"(segment));
  return segment;
}

FarPointer ListOfLists() {
  uint16_t ax = 0x5200, bx, es;
  // 52h returns in ES, which compiled code expects to equal DS.
  asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w2\n\tpopw %%es"
               : "+a"(ax), "=b"(bx), "=r"(es)
               :
               : "cc");
  return FarPointer{bx, es};
}

void Terminate(uint8_t exitCode) {
  asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00 | exitCode)) : "memory");
  __builtin_unreachable();
}

}  // namespace dos
