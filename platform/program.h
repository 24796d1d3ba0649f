// The program's own entry, called once by the start-up code (DOS build) or
// by a test (host build).  It ends through ExitProgram and never returns.
#pragma once

extern "C" void ProgramMain();

// The line that the start-up code writes through DOS function 09h (so it
// ends in "$") and then ends with exit code 255, on a processor before the
// 386, where nothing compiled can run.  Each program defines its own.
extern "C" const char CpuRefusalMessage[];
