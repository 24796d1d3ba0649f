// ZOLT's entry: banner, help, script file or one command, then the exit
// with ErrorLevel.
#pragma once
#include <cstdint>

// The exit code; written only by ask, ask@ (the answer's position) and inc,
// dec (1 on failure), never reset during a run.  DOS keeps its low 8 bits.
extern int16_t ErrorLevel;

[[noreturn]] void ShowBanner();
[[noreturn]] void ShowHelp();
bool IsScriptFile(const char* name);
