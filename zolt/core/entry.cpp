#include "zolt/core/entry.h"

#include "platform/command_tail.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/program.h"
#include "platform/stream.h"
#include "zolt/core/command.h"
#include "zolt/core/command_line.h"
#include "zolt/core/script.h"
#include "zolt/core/word_list.h"
#include "zolt/screen/screen.h"
#include "zolt/system/timing.h"

int16_t ErrorLevel;

// Both builds name the program as their help does.
extern "C" const char CpuRefusalMessage[] = "ZOLT needs a 386 or later processor\r\n$";

namespace {

constexpr uint16_t kPathMax = 128;

char commandTail[kCommandTailMax + 1];
char programPath[kPathMax];
char argumentStorage[kArgumentStorage];
char* argumentVector[kArgumentSlots];

// DOS 3 and later put the program's path after the environment's closing
// empty entry and a word that counts the strings that follow.
void ReadProgramPath(uint16_t ownPsp) {
  programPath[0] = '\0';
  uint16_t env = farmem::PeekWord(ownPsp, psp::kEnvironment);
  if (env == 0) return;
  // One string scan: every program pays for this before it does anything.
  uint16_t at = farmem::FindZeroWord(env, 0, 0x8000);
  if (at >= 0x8000) return;  // no end within 32 KB: no usable path
  at += 2;
  if (farmem::PeekWord(env, at) == 0) return;
  // One string move; the last byte stays the NUL of a path cut short.
  farmem::CopyIn(env, static_cast<uint16_t>(at + 2), programPath, kPathMax - 1);
}

// HELP, a word that begins with "?", or "/?" as DOS's own commands take it.
bool IsHelpWord(const char* word) {
  static constexpr auto kHelpWords = PackWordList("help\0/?");
  return word[0] == '?' || WordListIndex(kHelpWords.bytes, 2, word) >= 0;
}

uint8_t breakExitCode;

void EndByBreak() { EndRun(breakExitCode); }

}  // namespace

void EndRun(uint8_t exitCode) {
  EndScreen();
  ExitProgram(exitCode);
}

void EndOnCtrlC(uint8_t exitCode) {
  breakExitCode = exitCode;
  dos::SetBreakHandler(EndByBreak);
}

[[gnu::noinline]] void KeepDosBreak() { dos::SetBreakHandler(nullptr); }

bool IsScriptFile(const char* name) {
  for (const char* p = name; *p; ++p)
    if (*p == '?' || *p == '*') return false;
  uint32_t size = 0;
  return dos::FindFirst(name, dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory,
                        &size) &&
         size > 0;
}

void ProgramMain() {
  ErrorLevel = 0;
  // delay and beep measure from this origin.
  StartElapsedClock();
  stream::Init();
  uint16_t ownPsp = dos::OwnPsp();
  uint16_t tailLength;
  tailLength = dos::ReadCommandTail(ownPsp, commandTail);
  ReadProgramPath(ownPsp);
  argumentVector[0] = programPath;
  int16_t count = SplitCommandLine(commandTail, tailLength, argumentStorage,
                                   argumentVector, 1);

  if (count < 2) ShowBanner();
  if (count == 2 && IsHelpWord(argumentVector[1])) ShowHelp();
  InitScreen();
  if (count == 2 && IsScriptFile(argumentVector[1]))
    RunScriptFile(argumentVector[1]);
  else
    DispatchCommand(count, argumentVector);
  EndRun(static_cast<uint8_t>(ErrorLevel));
}
