#include "platform/dos.h"
#include "platform/pc/startup.h"

extern "C" {
[[gnu::used]] dos::BreakHandler BreakHandlerTarget;
void BreakEntry();
}

// DOS enters int 23h with its own idea of DS and ES: the entry takes the
// program's segment and its start-up stack again (the frames below are
// never returned to) before it calls compiled code.
asm(R"(
        .section .text.BreakEntry, "ax"
        .globl  BreakEntry
BreakEntry:
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ax, %ss                # no interrupt before the next move
        movw    StartupStackPointer, %sp
        movzwl  %sp, %esp
        cld
        calll   *BreakHandlerTarget
)");

namespace dos {

void SetBreakHandler(BreakHandler handler) {
  BreakHandlerTarget = handler;
  // DS:DX, and DS is the program's segment.
  uint16_t ax = 0x2523;
  asm volatile("int $0x21" : "+a"(ax) : "d"(&BreakEntry) : "cc", "memory");
}

}  // namespace dos
