// ask and ask@: a prompt, one key out of a set of answers, its 1-based
// position in ErrorLevel.  Here n is the number of words after the
// keyword: the count is n + 2, argument k is slot k + 1.
//
// Keys come from DOS 08h, which answers Ctrl-C and Ctrl-Break with DOS's own
// break handling: that is the way out of a prompt that no key can answer
// (an empty answers text, say) when the keys come from the keyboard.
//
// An extended key (function and cursor keys) arrives as code 0 and then its
// scan code.  Both are ignored: code 0 is no answer, and the scan code is
// not a typed character, so it must not be read as one (F1's 3Bh would
// otherwise answer ";", the up arrow's 48h "H").  ErrorLevel is therefore
// always 1 to the length of the answers for an accepted key.
//
// With standard input redirected from a file, DOS 08h at the end of the
// file gives the last byte again for ever (DOSBox does) and Ctrl-C arrives
// as a plain byte, so a file without an acceptable key would hold the batch
// file for ever.  When handle 0 is a file, the end of the file (IOCTL 4406h)
// therefore ends the prompt without an answer: ErrorLevel keeps its value,
// nothing is echoed, and a line feed ends the prompt's line.  Input from
// the NUL device has nothing to give and ends the same way at once.  Other
// devices (the console, AUX through CTTY) are waited for as long as it takes.
#include "platform/dos.h"
#include "zolt/core/command.h"
#include "zolt/core/entry.h"
#include "zolt/core/number.h"
#include "zolt/core/text.h"
#include "zolt/screen/screen.h"

namespace {

constexpr uint8_t kExtendedKey = 0;

// Whether standard input is a file or NUL: a source that can run out.
bool InputCanEnd() {
  uint16_t info = dos::GetDeviceInfo(dos::kStdin);
  return !(info & dos::kDeviceIsDevice) || (info & dos::kDeviceIsNul);
}

bool InputEnded() {
  uint16_t info = dos::GetDeviceInfo(dos::kStdin);
  if (info & dos::kDeviceIsNul) return true;
  return !dos::InputReady(dos::kStdin);
}

// 1-based position of the first occurrence of key, 0 when it is not there.
// The terminating NUL is not part of the answers.
int16_t AnswerPosition(const char* answers, uint8_t key) {
  for (int16_t i = 0; answers[i]; ++i)
    if (static_cast<uint8_t>(answers[i]) == key) return static_cast<int16_t>(i + 1);
  return 0;
}

// Waits for a key of the answers (already upper-cased) and returns its
// position, or 0 when redirected input has run out first.
int16_t WaitForAnswer(const char* answers, uint8_t* key) {
  bool canEnd = InputCanEnd();
  for (;;) {
    if (canEnd && InputEnded()) return 0;
    *key = static_cast<uint8_t>(UpperAscii(static_cast<char>(dos::ReadKeyNoEcho())));
    if (*key == kExtendedKey) {
      if (!canEnd || !InputEnded()) dos::ReadKeyNoEcho();  // its scan code
      continue;
    }
    int16_t position = AnswerPosition(answers, *key);
    if (position != 0) return position;
  }
}

void Ask(const char* prompt, char* answers) {
  PutString(prompt, 0);
  UpperInPlace(answers);
  uint8_t key = 0;
  int16_t position = WaitForAnswer(answers, &key);
  if (position != 0) {
    ErrorLevel = position;
    PutChar(key);
  }
  PutChar('\n');
}

}  // namespace

void AskHandler(int16_t count, char** vector) {
  int16_t n = count - 2;
  if (n == 4) SetColor(ParseInt(vector[4]), ParseInt(vector[5]));
  if (n >= 2) Ask(vector[2], vector[3]);
}

void AskAtHandler(int16_t count, char** vector) {
  int16_t n = count - 2;
  if (n == 6) SetColor(ParseInt(vector[6]), ParseInt(vector[7]));
  if (n < 4) return;
  // Row first, then column; an off-screen position prompts at the cursor.
  SetCursor(static_cast<int16_t>(ParseInt(vector[3]) - 1),
            static_cast<int16_t>(ParseInt(vector[2]) - 1));
  Ask(vector[4], vector[5]);
}
