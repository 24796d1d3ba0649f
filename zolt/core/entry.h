// ZOLT's entry: banner, help, script file or one command, then the exit
// with ErrorLevel.
#pragma once
#include <cstdint>

// The exit code; written only by ask, ask@ (the answer's position) and inc,
// dec (1 on failure), never reset during a run.  DOS keeps its low 8 bits.
extern int16_t ErrorLevel;

// The exit code of an error, as DOS's own choice command gives it.
constexpr int16_t kErrorExitCode = 255;

// Writes one line on standard error, BEFORE, NAME and AFTER and a pointer
// to the help, and sets ErrorLevel to kErrorExitCode.
void ReportError(const char* before, const char* name, const char* after);

// Ends the run with the exit code, the screen backend's last step first.
[[noreturn]] void EndRun(uint8_t exitCode);
// From now until KeepDosBreak, a Ctrl-C or Ctrl-Break that DOS notices
// ends ZOLT with exitCode, and the batch file goes on: the prompts take it
// as "no answer" rather than leave the shell to ask whether to end the
// batch, after which FreeCOM goes on with ERRORLEVEL 3 (read as the third
// answer) and DOSBox's shell stops the batch.
void EndOnCtrlC(uint8_t exitCode);
// After the prompt: DOS's break handling again, for the commands that
// follow in a script (a delay stopped by Ctrl-C, say).
void KeepDosBreak();

[[noreturn]] void ShowBanner();
[[noreturn]] void ShowHelp();
bool IsScriptFile(const char* name);
