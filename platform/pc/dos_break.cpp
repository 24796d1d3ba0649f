#include "platform/dos.h"
#include "platform/pc/startup.h"

extern "C" {
[[gnu::used]] dos::BreakHandler BreakHandlerTarget;
void BreakEntry();
}

// DOS enters int 23h with its own idea of DS and ES: the entry takes the
// program's segment and its start-up stack again (the frames below are
// never returned to) before it calls compiled code.  Without a handler it
// goes on, every register as it came, to the handler the program was
// started with, which DOS keeps in the PSP (CS is the PSP's segment).
asm(R"(
        .section .text.BreakEntry, "ax"
        .globl  BreakEntry
BreakEntry:
        cmpl    $0, %cs:BreakHandlerTarget
        jne     1f
        ljmp    *%cs:0x0E               # psp::kBreakVector
1:
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ax, %ss                # no interrupt before the next move
        movw    StartupStackPointer, %sp
        movzwl  %sp, %esp
        cld
        calll   *BreakHandlerTarget
)");

static_assert(psp::kBreakVector == 0x0E, "the entry's jump reads the PSP's int 23h at 0Eh");

namespace dos {

void SetBreakHandler(BreakHandler handler) {
  BreakHandlerTarget = handler;
  // The entry stays in the vector: without a handler it passes the call on.
  if (handler == nullptr) return;
  // DS:DX, and DS is the program's segment.
  uint16_t ax = 0x2523;
  asm volatile("int $0x21" : "+a"(ax) : "d"(&BreakEntry) : "cc", "memory");
}

}  // namespace dos
