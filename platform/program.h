// The program's own entry, called once by the start-up code (DOS build) or
// by a test (host build).  It ends through ExitProgram and never returns.
#pragma once

void ProgramMain();
