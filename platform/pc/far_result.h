// DOS functions that answer with a far address in ES:BX (35h, 52h, 34h, 2Fh).
// Compiled code expects ES to equal DS, so ES is saved around the call.
#pragma once
#include "platform/dos.h"

namespace dos {

inline FarPointer FarResultCall(uint16_t ax) {
  uint16_t bx, es;
  asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w2\n\tpopw %%es"
               : "+a"(ax), "=b"(bx), "=r"(es)
               :
               : "cc");
  return FarPointer{bx, es};
}

}  // namespace dos
