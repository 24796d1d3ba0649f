// Symbols that the linker script (com.ld) and the start-up code (start.S)
// define for the rest of the DOS runtime.
#pragma once
#include <cstdint>

extern "C" {
extern char __image_end[];             // first paragraph after image and BSS
extern uint16_t StartupStackPointer;   // SP when ProgramMain was called
}
