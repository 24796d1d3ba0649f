// HOOK08: a minimal resident program that hooks the timer interrupt (08h)
// after whatever was installed before it and passes every tick on, as any
// later TSR would.  It keeps its whole image resident.
#include <cstdint>

#include "platform/dos.h"
#include "platform/program.h"
#include "tests/dos/helpers/stay_resident.h"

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
  HookAndStayResident(0x08, Hook08Handler, PreviousTimer);
}
