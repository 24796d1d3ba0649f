// The BIOS backend: every cell through interrupt 10h, the cursor tracked by
// ZOLT itself.
#include "platform/bios.h"
#include "zolt/core/number.h"
#include "zolt/screen/color_names.h"
#include "zolt/screen/screen.h"

namespace {

// Row + 1 at column 0, scrolling when that passes the last row.  Ends the
// row-full state too.
void BeginNextRow() {
  TextScreen& s = ScreenState;
  if (s.cursorRow + 1 >= s.rows) {
    ScrollUp();
    s.cursorRow = s.rows - 1;
  } else {
    ++s.cursorRow;
  }
  s.cursorColumn = 0;
  SetCursor(0, s.cursorRow);
}

}  // namespace

void SetCursor(int16_t column, int16_t row) {
  TextScreen& s = ScreenState;
  if (column < 0 || column >= s.columns || row < 0 || row >= s.rows) return;
  bios::SetCursor(static_cast<uint8_t>(s.activePage), static_cast<uint8_t>(row),
                  static_cast<uint8_t>(column));
  s.cursorRow = row;
  s.cursorColumn = column;
}

void SetPcAttribute(int16_t attribute) { ScreenState.attribute = attribute; }
int16_t PcAttribute() { return ScreenState.attribute; }

void SetColor(int16_t foreground, int16_t background) {
  SetPcAttribute(static_cast<int16_t>((background & 15) * 16 + (foreground & 15)));
}

// A colour name is the PC colour number it names.
bool SetColorWords(const char* foreground, const char* background) {
  int16_t fg = ColorWordNumber(foreground), bg = ColorWordNumber(background);
  if (fg == kColorUnknown || bg == kColorUnknown) return false;
  SetColor(fg < 0 ? ParseInt(foreground) : fg, bg < 0 ? ParseInt(background) : bg);
  return true;
}

void EndScreen() {}

// Through the BIOS, so that the cursor keys come as the keyboard gives
// them: character 0 and the key's scan code in one call.
uint16_t ReadConsoleKey() { return bios::ReadKey(); }
const bool kConsoleKeysOwnReader = true;

// A character that arrives in the row-full state goes to column 0 of the
// next row, as a terminal's deferred wrap does: the full row keeps its last
// cell and the hardware cursor agrees with the record again.
void PutRawChar(int16_t code) {
  TextScreen& s = ScreenState;
  if (s.cursorColumn >= s.columns) BeginNextRow();
  bios::WriteCharAttr(static_cast<uint8_t>(s.activePage), static_cast<uint8_t>(code),
                      static_cast<uint8_t>(s.attribute));
  ++s.cursorColumn;
  // Refused when the column now equals the count: the row-full state, with
  // the hardware cursor left on the row's last cell and no scroll.
  SetCursor(s.cursorColumn, s.cursorRow);
}

void PutChar(int16_t code) {
  TextScreen& s = ScreenState;
  switch (code) {
    case '\n':
      BeginNextRow();
      break;
    case '\t':
      // Blanks up to the next multiple of 8, at least one; a tab never runs
      // past the end of its row.  From the row-full state it begins the next
      // row and fills it to column 8.
      do {
        PutRawChar(' ');
      } while (s.cursorColumn % 8 != 0 && s.cursorColumn < s.columns);
      break;
    default:
      PutRawChar(code);
      break;
  }
}
