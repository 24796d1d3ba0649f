// say, say@, reptchar, skipline.  Here n is the number of words after the
// keyword: the count is n + 2, argument k is slot k + 1.
#include "zolt/core/command.h"
#include "zolt/core/number.h"
#include "zolt/screen/screen.h"

namespace {
// Twice the most rows a BIOS can report: past it, more rows below the
// screen change nothing.
constexpr int16_t kRowCeiling = 512;
}  // namespace

void SayHandler(int16_t count, char** vector) {
  int16_t n = count - 2;
  if (n == 3 && !SetColorWords(vector[3], vector[4])) return;
  if (n >= 1) PutString(vector[2], 1);
}

void SayAtHandler(int16_t count, char** vector) {
  int16_t n = count - 2;
  if (n == 5 && !SetColorWords(vector[5], vector[6])) return;
  if (n < 3) return;
  // Row first, then column; an off-screen position leaves the cursor where
  // it is.
  SetCursor(static_cast<int16_t>(ParseInt(vector[3]) - 1),
            static_cast<int16_t>(ParseInt(vector[2]) - 1));
  PutString(vector[4], 1);
}

void ReptcharHandler(int16_t count, char** vector) {
  int16_t n = count - 2;
  if (n == 4 && !SetColorWords(vector[4], vector[5])) return;
  if (n < 2) return;
  // Only the first character counts; it is never read as a number.
  unsigned char character = static_cast<unsigned char>(vector[2][0]);
  for (int16_t times = ParseInt(vector[3]); times > 0; --times) PutChar(character);
  PutString("", 1);
}

void SkiplineHandler(int16_t count, char** vector) {
  TextScreen& s = ScreenState;
  int16_t steps = count - 2 >= 1 ? ParseInt(vector[2]) : 1;
  for (int16_t i = 0; i < steps; ++i) {
    if (s.cursorColumn != 0) PutChar('\n');
    // A screen of r rows scrolled r times is blank, as any further scroll
    // leaves it: rows far below the last need not be counted one by one.
    if (s.cursorRow < kRowCeiling) ++s.cursorRow;
  }
  for (int16_t scrolls = 0; s.cursorRow >= s.rows; --s.cursorRow)
    if (scrolls++ < s.rows) ScrollUp();
  SetCursor(s.cursorColumn, s.cursorRow);
}
