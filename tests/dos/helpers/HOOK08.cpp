// HOOK08: a minimal resident program that hooks the timer interrupt (08h)
// after whatever was installed before it and passes every tick on, as any
// later TSR would.  It keeps its whole image resident.
#include <cstdint>

#include "platform/dos.h"
#include "platform/pc/startup.h"
#include "platform/program.h"

extern "C" dos::FarPointer PreviousTimer;
dos::FarPointer PreviousTimer;

// The handler only chains: a far jump through the saved vector, reached
// through CS, which is this program's segment.
asm(R"(
        .section .text.Hook08Handler, "ax"
        .code16
        .globl  Hook08Handler
Hook08Handler:
        ljmpw   *%cs:PreviousTimer
        .code16gcc
)");
extern "C" char Hook08Handler[];

void ProgramMain() {
  PreviousTimer = dos::GetVector(0x08);
  dos::SetVector(0x08, dos::FarPointer{static_cast<uint16_t>(reinterpret_cast<uintptr_t>(Hook08Handler)),
                                       dos::OwnPsp()});
  dos::KeepProcess(0, static_cast<uint16_t>((reinterpret_cast<uintptr_t>(__image_end) + 15) >> 4));
}
