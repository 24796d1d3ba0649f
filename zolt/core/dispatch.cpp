#include "zolt/core/command.h"
#include "zolt/core/entry.h"
#include "zolt/core/text.h"

// Ascending byte order; the search is linear and exact, so the order
// decides nothing.
const CommandEntry CommandTable[17] = {
    {"ask", AskHandler},           {"ask@", AskAtHandler},
    {"beep", BeepHandler},         {"box", BoxHandler},
    {"cls", ClsHandler},           {"color", ColorHandler},
    {"dec", DecHandler},           {"delay", DelayHandler},
    {"inc", IncHandler},           {"input", InputHandler},
    {"reptchar", ReptcharHandler}, {"say", SayHandler},
    {"say@", SayAtHandler},        {"skipline", SkiplineHandler},
    {"type", TypeHandler},         {"typechar", TypecharHandler},
    {"wait", WaitHandler},
};

void DispatchCommand(int16_t count, char** vector) {
  LowerInPlace(vector[1]);
  for (const CommandEntry& entry : CommandTable) {
    if (SameText(vector[1], entry.keyword)) {
      entry.handler(count, vector);
      return;
    }
  }
  // A mistyped keyword would otherwise pass unnoticed; in a script the
  // following lines still run, and the last code set is the exit code.
  ReportError("Unknown command \"%s\". ", vector[1]);
}
