#include "zolt/core/command.h"
#include "zolt/core/entry.h"
#include "zolt/core/text.h"
#include "zolt/core/word_list.h"

// Ascending byte order; the search is linear and exact, so the order
// decides nothing.
namespace {
constexpr auto kCommandKeywords = PackWordList(
    "ask\0ask@\0beep\0box\0cls\0color\0dec\0delay\0inc\0input\0menu\0"
    "reptchar\0say\0say@\0skipline\0type\0typechar\0wait");
}  // namespace

const CommandHandler CommandHandlers[kCommandCount] = {
    AskHandler,   AskAtHandler, BeepHandler,     BoxHandler,      ClsHandler,      ColorHandler,
    DecHandler,   DelayHandler, IncHandler,      InputHandler,    MenuHandler,     ReptcharHandler, SayHandler,
    SayAtHandler, SkiplineHandler, TypeHandler,  TypecharHandler, WaitHandler,
};

void DispatchCommand(int16_t count, char** vector) {
  LowerInPlace(vector[1]);
  int16_t index = WordListIndex(kCommandKeywords.bytes, kCommandCount, vector[1]);
  if (index >= 0) return CommandHandlers[index](count, vector);
  // A mistyped keyword would otherwise pass unnoticed; in a script the
  // following lines still run, and the last code set is the exit code.
  ReportError("Unknown command \"", vector[1], "\". ");
}
