// ask and ask@: a prompt, one key out of a set of answers, its 1-based
// position in ErrorLevel.  Here n is the number of words after the
// keyword: the count is n + 2, argument k is slot k + 1.
//
// Keys from the console come from DOS 08h, which answers Ctrl-C and
// Ctrl-Break with DOS's own break handling: that is the way out of a prompt
// that no key can answer (an empty answers text, say).  Keys from a file or
// NUL come through handle reads (see input_source.h).  Where Ctrl-C arrives
// as the byte 03h instead (DOSBox, or input redirected from a file), the
// prompt takes it as the user's Ctrl-C: it
// shows ^C as DOS does and ends ZOLT, the rest of a script file with it,
// with ERRORLEVEL 0, and the batch file goes on.  It does not issue int 23h
// itself: DOSBox's default handler leaves a batch file stuck with no prompt.
//
// With a time-out (a last word "/T:seconds,key", 1 to 3600 seconds, the key
// one of the answers) the key is taken as the answer when no accepted key
// has come within the seconds: its position and its echo, as if typed.
// Refused keys do not restart the time.  A switch of any other form, or
// with a key that is no answer, is dropped and the prompt waits as without
// it.  The switch counts only after the answers, so that a prompt whose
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
#include "platform/dos.h"
#include "platform/stream.h"
#include "zolt/core/command.h"
#include "zolt/core/entry.h"
#include "zolt/core/input_source.h"
#include "zolt/core/number.h"
#include "zolt/core/text.h"
#include "zolt/screen/screen.h"
#include "zolt/system/timing.h"

namespace {

constexpr uint8_t kExtendedKey = 0;
constexpr uint8_t kCtrlC = 0x03;
constexpr int16_t kBroken = -1;  // WaitForAnswer's result for Ctrl-C
constexpr int32_t kLongestTimeOut = 3600;

struct TimeOut {
  int32_t milliseconds;
  uint8_t key;  // 0: no time-out
};

// 1-based position of the first occurrence of key, 0 when it is not there.
// The terminating NUL is not part of the answers.
int16_t AnswerPosition(const char* answers, uint8_t key) {
  for (int16_t i = 0; answers[i]; ++i)
    if (static_cast<uint8_t>(answers[i]) == key) return static_cast<int16_t>(i + 1);
  return 0;
}

uint8_t FoldedKey(char c) { return static_cast<uint8_t>(UpperAscii(c)); }

bool IsTimeOutSwitch(const char* word) {
  return word[0] == '/' && FoldedKey(word[1]) == 'T' && word[2] == ':';
}

// "/T:seconds,key" against the answers (already upper-cased); key 0 when
// the switch is absent or invalid.
TimeOut ReadTimeOut(const char* word, const char* answers) {
  TimeOut timeOut{0, 0};
  if (word == nullptr) return timeOut;
  const char* p = word + 3;
  int32_t seconds = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    if ((seconds = seconds * 10 + (*p - '0')) > kLongestTimeOut) return timeOut;
  // Each character is read only when the one before it is not the end.
  if (seconds == 0 || p[0] != ',' || p[1] == '\0' || p[2] != '\0') return timeOut;
  uint8_t key = FoldedKey(p[1]);
  if (AnswerPosition(answers, key) == 0) return timeOut;
  return TimeOut{seconds * 1000, key};
}

// Waits for a key of the answers (already upper-cased) and returns its
// position, 0 when redirected input has run out first, kBroken for Ctrl-C.
// With a time-out, input that has nothing to give now is polled, and the
// time-out's key answers when its time has passed.
int16_t WaitForAnswer(const char* answers, uint8_t* key, TimeOut timeOut) {
  bool canEnd = InputCanEnd();
  int32_t start = ElapsedMilliseconds();
  for (;;) {
    if ((canEnd || timeOut.key) && InputEnded()) {
      if (!timeOut.key) return 0;
      if (ElapsedMilliseconds() - start < timeOut.milliseconds) continue;
      *key = timeOut.key;
      return AnswerPosition(answers, *key);
    }
    *key = FoldedKey(static_cast<char>(ReadInputKey(canEnd)));
    if (*key == kCtrlC) return kBroken;
    if (*key == kExtendedKey) {
      if (!canEnd || !InputEnded()) ReadInputKey(canEnd);  // its scan code
      continue;
    }
    int16_t position = AnswerPosition(answers, *key);
    if (position != 0) return position;
  }
}

void Ask(const char* prompt, char* answers, const char* timeOutSwitch) {
  PutString(prompt, 0);
  UpperInPlace(answers);
  uint8_t key = 0;
  int16_t position = WaitForAnswer(answers, &key, ReadTimeOut(timeOutSwitch, answers));
  if (position == kBroken) {
    PutString("^C", 1);
    ExitProgram(0);
  }
  if (position != 0) {
    ErrorLevel = position;
    PutChar(key);
  }
  PutChar('\n');
}

// Both prompts: word[0] is argument 1, n the number of words; `least`
// words are needed (prompt and answers last of them), two more are the
// colours, and a time-out switch may follow.
void Prompt(int16_t n, char** word, int16_t least) {
  const char* timeOut = nullptr;
  if (n > least && IsTimeOutSwitch(word[n - 1])) timeOut = word[--n];
  if (n == least + 2) SetColorWords(word[least], word[least + 1]);
  if (n < least) return;
  // ask@: row first, then column; an off-screen position prompts at the
  // cursor.
  if (least == 4)
    SetCursor(static_cast<int16_t>(ParseInt(word[1]) - 1),
              static_cast<int16_t>(ParseInt(word[0]) - 1));
  Ask(word[least - 2], word[least - 1], timeOut);
}

}  // namespace

void AskHandler(int16_t count, char** vector) { Prompt(static_cast<int16_t>(count - 2), vector + 2, 2); }
void AskAtHandler(int16_t count, char** vector) { Prompt(static_cast<int16_t>(count - 2), vector + 2, 4); }
