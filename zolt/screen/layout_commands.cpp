// color and box, shared by both builds.  Here n is the number of words
// after the keyword: the count is n + 2, argument k is slot k + 1.
#include "platform/bios.h"
#include "zolt/core/command.h"
#include "zolt/core/number.h"
#include "zolt/screen/screen.h"

namespace {

// Code page 437's double-line box characters.
constexpr int16_t kTopLeft = 201;
constexpr int16_t kTopRight = 187;
constexpr int16_t kBottomLeft = 200;
constexpr int16_t kBottomRight = 188;
constexpr int16_t kHorizontal = 205;
constexpr int16_t kVertical = 186;

// One frame line from column left to right (both 0-based) on a row.
[[gnu::noinline]] void DrawEdge(int16_t row, int16_t left, int16_t right, int16_t first, int16_t last) {
  SetCursor(left, row);
  PutChar(first);
  for (int16_t column = left + 1; column < right; ++column) PutChar(kHorizontal);
  PutChar(last);
}

}  // namespace

void ColorHandler(int16_t count, char** vector) {
  if (count - 2 == 2) SetColorWords(vector[2], vector[3]);
}

void BoxHandler(int16_t count, char** vector) {
  const TextScreen& s = ScreenState;
  int16_t n = count - 2;
  if (n < 4) return;
  // 1-based frame lines; int arithmetic, so top + 2 cannot wrap.
  int top = ParseInt(vector[2]), left = ParseInt(vector[3]);
  int bottom = ParseInt(vector[4]), right = ParseInt(vector[5]);
  // The whole frame on the screen, with at least one cell inside.
  if (top < 1 || top + 2 > bottom || bottom > s.rows) return;
  if (left < 1 || left + 2 > right || right > s.columns) return;

  // The cells strictly inside, blanked in the attribute in force before
  // this command's colours.
  uint8_t inside = static_cast<uint8_t>(s.attribute);
  if (n == 6 && !SetColorWords(vector[6], vector[7])) return;
  bios::ScrollUp(0, inside, static_cast<uint8_t>(top), static_cast<uint8_t>(left),
                 static_cast<uint8_t>(bottom - 2), static_cast<uint8_t>(right - 2));

  int16_t row0 = static_cast<int16_t>(top - 1), row1 = static_cast<int16_t>(bottom - 1);
  int16_t column0 = static_cast<int16_t>(left - 1), column1 = static_cast<int16_t>(right - 1);
  DrawEdge(row0, column0, column1, kTopLeft, kTopRight);
  for (int16_t row = row0 + 1; row < row1; ++row) {
    SetCursor(column0, row);
    PutChar(kVertical);
    SetCursor(column1, row);
    PutChar(kVertical);
  }
  // Ends just after the bottom-right corner: at the right edge of the
  // screen that is the row-full state, with no scroll.
  DrawEdge(row1, column0, column1, kBottomLeft, kBottomRight);
}
