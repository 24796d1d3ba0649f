// The DOS and VESA BIOS functions the resident assembly calls (INT 21h,
// INT 10h), answered by the simulated PC's own DOS and adapter from the
// emulated registers: the C++ twins call the same functions directly.
#pragma once

namespace asmcheck {

class Emulator;

// False for a function the kit never calls, which fails the run.
bool ServeDos(Emulator& e);
bool ServeVideo(Emulator& e);

}  // namespace asmcheck
