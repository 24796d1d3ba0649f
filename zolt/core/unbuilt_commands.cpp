// Keywords that ZOLT recognises but whose commands are not built yet: each
// does nothing, exactly as an unknown keyword would.  A command's file
// replaces its line here when it is built.
#include "zolt/core/command.h"

void AskHandler(int16_t, char**) {}
void AskAtHandler(int16_t, char**) {}
void BoxHandler(int16_t, char**) {}
void ClsHandler(int16_t, char**) {}
void ColorHandler(int16_t, char**) {}
