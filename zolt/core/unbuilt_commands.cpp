// Keywords that ZOLT recognises but whose commands are not built yet: each
// does nothing, exactly as an unknown keyword would.  A command's file
// replaces its line here when it is built.
#include "zolt/core/command.h"

void BeepHandler(int16_t, char**) {}
void DecHandler(int16_t, char**) {}
void DelayHandler(int16_t, char**) {}
void IncHandler(int16_t, char**) {}
void WaitHandler(int16_t, char**) {}
