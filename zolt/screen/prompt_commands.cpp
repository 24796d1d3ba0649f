// ask and ask@: a prompt, one key out of a set of answers, its 1-based
// position in ErrorLevel.  Here n is the number of words after the
// keyword: the count is n + 2, argument k is slot k + 1.
//
// Keys from the console come from DOS 08h.  A Ctrl-C that DOS notices
// there (FreeDOS, MS-DOS) runs ZOLT's own break handler (EndOnCtrlC): ZOLT
// ends with ERRORLEVEL 0 and the batch file goes on, with no question of
// the shell's.  Where Ctrl-C arrives as the byte 03h instead (DOSBox, or
// input redirected from a file), the prompt takes it as the same Ctrl-C:
// it shows ^C as DOS does and ends the same way.  Ctrl-C is the way out of
// a prompt that no key can answer (an empty answers text, say).  Keys from
// a file or NUL come through handle reads (see input_source.h).
//
// With a time-out (a last word "/T:seconds,key", 1 to 3600 seconds, the key
// one of the answers; or "/T:key,seconds", the order of FreeDOS's CHOICE)
// the key is taken as the answer when no accepted key has come within the
// seconds: its position and its echo, as if typed.  Refused keys do not
// restart the time.  Where both orders read, as in "/T:5,1" with the
// answers 12345, ZOLT's own order, seconds first, wins.  A switch that
// reads in neither order is an error (ERRORLEVEL 255) and no prompt is
// shown.  The switch counts only after the answers, so that a prompt whose
// answers text itself reads "/T:..." keeps its meaning.
//
// An extended key (function and cursor keys) arrives as code 0 and then its
// scan code.  Both are ignored: code 0 is no answer, and the scan code is
// not a typed character, so it must not be read as one (F1's 3Bh would
// otherwise answer ";", the up arrow's 48h "H").  ErrorLevel is therefore
// always 1 to the length of the answers for an accepted key.
//
// With standard input redirected from a file, a file without an acceptable
// key would hold the batch file for ever.  When handle 0 is a file, the end
// of the file (IOCTL 4406h)
// therefore ends the prompt without an answer: ErrorLevel keeps its value,
// nothing is echoed, and a line feed ends the prompt's line.  Input from
// the NUL device has nothing to give and ends the same way at once.  Other
// devices (the console, AUX through CTTY) are waited for as long as it takes.
#include <cstring>

#include "zolt/core/command.h"
#include "zolt/core/entry.h"
#include "zolt/core/input_source.h"
#include "zolt/core/number.h"
#include "zolt/core/text.h"
#include "zolt/screen/key_wait.h"
#include "zolt/screen/screen.h"
#include "zolt/system/timing.h"

namespace {

// 1-based position of the first occurrence of key, 0 when it is not there.
// The terminating NUL is not part of the answers.
int16_t AnswerPosition(const char* answers, uint8_t key) {
  for (int16_t i = 0; answers[i]; ++i)
    if (static_cast<uint8_t>(answers[i]) == key) return static_cast<int16_t>(i + 1);
  return 0;
}

uint8_t FoldedKey(char c) { return static_cast<uint8_t>(UpperAscii(c)); }

struct TimeOut {
  int32_t milliseconds;  // 0: no time-out
  int16_t position;      // the answer it gives; 0 when the switch is unusable
};

// The switch against the answers (already upper-cased): seconds and key
// in either order.
TimeOut ReadTimeOut(const char* word, const char* answers) {
  const char* first = word + 3;
  const char* comma = TimeOutComma(word);
  if (*comma) {
    const char* second = comma + 1;
    int32_t seconds = TimeOutSeconds(first, comma);
    int16_t position = AnswerPosition(answers, FoldedKey(second[0]));
    if (seconds && position && second[1] == '\0') return TimeOut{seconds * 1000, position};
    seconds = TimeOutSeconds(second, second + strlen(second));
    position = AnswerPosition(answers, FoldedKey(first[0]));
    if (seconds && position && comma == first + 1)
      return TimeOut{seconds * 1000, position};
  }
  return TimeOut{0, 0};
}

// Waits for a key of the answers (already upper-cased) and returns its
// position, 0 when redirected input has run out first.
int16_t WaitForAnswer(const char* answers, TimeOut timeOut) {
  bool canEnd = InputCanEnd();
  int32_t start = ElapsedMilliseconds();
  for (;;) {
    int32_t key = WaitForKey(canEnd, false, start, timeOut.milliseconds);
    if (key == kInputEnded) return 0;
    if (key == kTimedOut) return timeOut.position;
    uint8_t folded = FoldedKey(static_cast<char>(key));
    if (folded == kCtrlC) EndByCtrlC();
    int16_t position = folded ? AnswerPosition(answers, folded) : 0;
    if (position != 0) return position;
  }
}

// Both prompts: word[0] is argument 1, n the number of words; `least`
// words are needed (prompt and answers last of them), two more are the
// colours, and a time-out switch may follow.
void Prompt(int16_t n, char** word, int16_t least) {
  const char* timeOutSwitch = TakeTimeOutSwitch(n, word, least);
  if (n < least) return;
  char* answers = word[least - 1];
  UpperInPlace(answers);
  TimeOut timeOut{0, 0};
  if (timeOutSwitch != nullptr) {
    timeOut = ReadTimeOut(timeOutSwitch, answers);
    if (timeOut.position == 0) return ReportUnusableTimeOut(timeOutSwitch);
  }
  if (n == least + 2 && !SetColorWords(word[least], word[least + 1])) return;
  // ask@: row first, then column; an off-screen position prompts at the
  // cursor.
  if (least == 4)
    SetCursor(static_cast<int16_t>(ParseInt(word[1]) - 1),
              static_cast<int16_t>(ParseInt(word[0]) - 1));
  PutString(word[least - 2], 0);
  EndOnCtrlC(0);
  int16_t position = WaitForAnswer(answers, timeOut);
  KeepDosBreak();
  if (position != 0) {
    ErrorLevel = position;
    PutChar(answers[position - 1]);
  }
  PutChar('\n');
}

}  // namespace

void AskHandler(int16_t count, char** vector) { Prompt(static_cast<int16_t>(count - 2), vector + 2, 2); }
void AskAtHandler(int16_t count, char** vector) { Prompt(static_cast<int16_t>(count - 2), vector + 2, 4); }
