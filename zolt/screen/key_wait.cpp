#include "zolt/screen/key_wait.h"

#include "zolt/core/entry.h"
#include "zolt/core/input_source.h"
#include "zolt/screen/screen.h"
#include "zolt/system/timing.h"

namespace {
constexpr int32_t kLongestTimeOut = 3600;
}  // namespace

const char* TakeTimeOutSwitch(int16_t& n, char** word, int16_t least) {
  if (n <= least) return nullptr;
  const char* last = word[n - 1];
  if (last[0] != '/' || (last[1] | 0x20) != 't' || last[2] != ':') return nullptr;
  --n;
  return last;
}

int32_t TimeOutSeconds(const char* text, const char* end) {
  int32_t seconds = 0;
  for (; text < end; ++text) {
    if (*text < '0' || *text > '9') return 0;
    if ((seconds = seconds * 10 + (*text - '0')) > kLongestTimeOut) return 0;
  }
  return seconds;
}

const char* TimeOutComma(const char* word) {
  while (*word && *word != ',') ++word;
  return word;
}

void ReportUnusableTimeOut(const char* word) { ReportError("Unusable time-out \"", word, "\". "); }

int32_t WaitForKey(bool canEnd, bool consoleKey, int32_t start, int32_t milliseconds) {
  // Input that can end, or a time-out, is polled: a key is read only once
  // one is there.
  while ((canEnd || milliseconds) && InputEnded()) {
    if (!milliseconds) return kInputEnded;
    if (ElapsedMilliseconds() - start >= milliseconds) return kTimedOut;
  }
  if (consoleKey && kConsoleKeysOwnReader && !canEnd) return ReadConsoleKey();
  return ReadDosKey(canEnd);
}

uint16_t ReadDosKey(bool canEnd) {
  uint8_t character = ReadInputKey(canEnd);
  // An extended key's scan code, unless redirected input ends after its 0.
  if (character != 0 || (canEnd && InputEnded())) return character;
  return static_cast<uint16_t>(ReadInputKey(canEnd) << 8);
}

void EndByCtrlC() {
  PutString("^C", 1);
  EndRun(0);
}
