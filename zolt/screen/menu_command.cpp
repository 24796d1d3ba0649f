// menu row col "item|item|..." [fg bg] [/T:seconds,n]: the items one under
// another from row and col, as wide as the widest, the chosen one in
// inverted colours; Up and Down (wrapping), Home and End move, the first
// letter of an item jumps to the next item that begins with it, Enter
// chooses: ERRORLEVEL = the item's number (1 = first).  Esc, or redirected
// input that runs out, gives 0; so does Ctrl-C (see prompt_commands.cpp).
// With /T the item n is chosen after the seconds when no key has come;
// any key stops the clock.
//
// Keys from the keyboard come through the BIOS in the BIOS build
// (int 16h: the scan code with the character), through DOS 08h in the
// ANSI build, which hands an extended key over as 0 and then its scan
// code in a second read, so that a console driver that remaps keys is
// heard.  Redirected input gives the keys as typed, in DOS's form: 0 and
// the scan code for a cursor key.
//
// The inverted colours swap the attribute's halves: the background comes
// from the foreground's low three bits, as the PC shows eight backgrounds
// (bit 7 blinks).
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

constexpr uint8_t kEnter = 0x0D;
constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kScanHome = 0x47;
constexpr uint8_t kScanUp = 0x48;
constexpr uint8_t kScanEnd = 0x4F;
constexpr uint8_t kScanDown = 0x50;
constexpr char kItemSeparator = '|';

// One menu a run at most at a time; module-level, as 16-bit code reaches
// fixed addresses in fewer bytes than a frame's.
struct Menu {
  char* items;  // the items one after another, each ended by a NUL
  int16_t count;
  int16_t width;
  int16_t row;
  int16_t column;
  int16_t normal;  // PC attributes
  int16_t inverted;
  int16_t chosen;  // 0-based
} menu;

const char* Item(int16_t index) {
  const char* item = menu.items;
  while (index-- > 0) item += strlen(item) + 1;
  return item;
}

void DrawItem(int16_t index, int16_t attribute) {
  SetCursor(menu.column, static_cast<int16_t>(menu.row + index));
  SetPcAttribute(attribute);
  const char* item = Item(index);
  for (int16_t i = 0; i < menu.width; ++i) PutChar(*item ? static_cast<unsigned char>(*item++) : ' ');
}

void Choose(int16_t index) {
  DrawItem(menu.chosen, menu.normal);
  DrawItem(menu.chosen = index, menu.inverted);
}

// The item a key moves to: the cursor keys, or the next item after the
// chosen one, wrapping, whose first letter is the key's.
int16_t ItemForKey(int32_t key) {
  int16_t last = static_cast<int16_t>(menu.count - 1), chosen = menu.chosen;
  char character = UpperAscii(static_cast<char>(key));
  if (character == 0) {
    switch (static_cast<uint8_t>(key >> 8)) {
      case kScanUp: return chosen ? chosen - 1 : last;
      case kScanDown: return chosen < last ? chosen + 1 : 0;
      case kScanHome: return 0;
      case kScanEnd: return last;
    }
    return chosen;
  }
  for (int16_t index = chosen; (index = index < last ? index + 1 : 0) != chosen;)
    if (UpperAscii(Item(index)[0]) == character) return index;
  return chosen;
}

// 0 for Esc or no more input, the item's number for Enter or the time-out.
int16_t ReadChoice(int32_t milliseconds, int16_t timeOutItem) {
  bool canEnd = InputCanEnd();
  int32_t start = ElapsedMilliseconds();
  for (;;) {
    int32_t key = WaitForKey(canEnd, true, start, milliseconds);
    milliseconds = 0;  // any key stops the clock
    if (key == kTimedOut) {
      Choose(static_cast<int16_t>(timeOutItem - 1));
      return timeOutItem;
    }
    uint8_t character = static_cast<uint8_t>(key);
    if (key == kInputEnded || character == kEscape) return 0;
    if (character == kEnter) return static_cast<int16_t>(menu.chosen + 1);
    // Ctrl-Break reaches a BIOS key read as the key 0000h.
    if (character == kCtrlC || key == 0) return -1;
    Choose(ItemForKey(key));
  }
}

}  // namespace

// Here n is the number of words after the keyword: the count is n + 2.
void MenuHandler(int16_t count, char** vector) {
  char** word = vector + 2;
  int16_t n = static_cast<int16_t>(count - 2);
  const char* timeOutSwitch = TakeTimeOutSwitch(n, word, 3);
  if (n < 3) return;

  const TextScreen& s = ScreenState;
  menu.items = word[2];
  menu.count = 1;
  menu.width = 0;
  menu.row = static_cast<int16_t>(ParseInt(word[0]) - 1);
  menu.column = static_cast<int16_t>(ParseInt(word[1]) - 1);
  int16_t length = 0;
  for (char* c = menu.items;; ++c) {
    if (*c != kItemSeparator && *c != '\0') {
      ++length;
      continue;
    }
    if (length > menu.width) menu.width = length;
    length = 0;
    if (*c == '\0') break;
    *c = '\0';
    ++menu.count;
  }
  // The whole menu on the screen: a menu cut short would offer items that
  // cannot be seen.
  // A row or column before the first reads as a very large one.
  if (menu.width == 0 || static_cast<uint16_t>(menu.row) + menu.count > s.rows ||
      static_cast<uint16_t>(menu.column) + menu.width > s.columns)
    return ReportError("Menu off the screen at row ", word[0], ". ");

  int32_t seconds = 0;
  int16_t timeOutItem = 0;
  if (timeOutSwitch != nullptr) {
    // "/T:seconds,n"; without a comma there is no n.
    const char* comma = TimeOutComma(timeOutSwitch);
    seconds = TimeOutSeconds(timeOutSwitch + 3, comma);
    if (*comma) timeOutItem = static_cast<int16_t>(TimeOutSeconds(comma + 1, comma + strlen(comma)));
    if (seconds == 0 || timeOutItem == 0 || timeOutItem > menu.count)
      return ReportUnusableTimeOut(timeOutSwitch);
  }
  if (n == 5 && !SetColorWords(word[3], word[4])) return;
  menu.normal = PcAttribute() & 0xFF;
  menu.inverted = static_cast<int16_t>((menu.normal & 0x07) << 4 | menu.normal >> 4);

  menu.chosen = 0;
  for (int16_t i = menu.count; i-- > 0;) DrawItem(i, i ? menu.normal : menu.inverted);
  EndOnCtrlC(0);
  int16_t result = ReadChoice(seconds * 1000, timeOutItem);
  KeepDosBreak();
  SetPcAttribute(menu.normal);
  // The start of the row below the menu, where there is one.
  SetCursor(0, static_cast<int16_t>(menu.row + menu.count));
  if (result < 0) EndByCtrlC();
  ErrorLevel = result;
}
