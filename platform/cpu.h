// The processor's interrupt flag, for the few steps that an interrupt must
// not split (both words of a vector, a stack switch).
#pragma once

namespace cpu {

void DisableInterrupts();  // cli
void EnableInterrupts();   // sti

}  // namespace cpu
