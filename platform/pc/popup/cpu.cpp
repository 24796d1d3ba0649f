#include "platform/cpu.h"

namespace cpu {

void DisableInterrupts() { asm volatile("cli" ::: "memory"); }
void EnableInterrupts() { asm volatile("sti" ::: "memory"); }

}  // namespace cpu
