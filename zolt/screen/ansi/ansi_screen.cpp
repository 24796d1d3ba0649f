// The ANSI backend: escape sequences and characters sent to the DOS
// console, for a console driver that interprets ANSI sequences (ANSI.SYS
// or equivalent).  The console driver moves its cursor, wraps and scrolls
// as output goes; the recorded position is the last one ZOLT set itself.
//
// Two channels reach standard output: the sequences through the buffered
// stream (flushed after each one when standard output is the console), the
// characters through DOS 06h.  When standard output is redirected, 06h
// writes to the same file while the stream still holds what it buffered,
// so the stream is flushed before every direct write: sequences and
// characters arrive in the order ZOLT produced them.
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/stream.h"
#include "zolt/core/number.h"
#include "zolt/screen/color_names.h"
#include "zolt/screen/key_wait.h"
#include "zolt/screen/screen.h"

namespace {

// DL = FFh asks DOS 06h to read a key instead of writing one, which would
// show nothing and swallow a waiting key press: code 255 goes through the
// standard output stream (DOS write on handle 1) instead, which writes it.
constexpr uint8_t kDirectInputRequest = 0xFF;

void SendToConsole(uint8_t code) {
  OutputStream& out = stream::StandardOutput();
  if (code == kDirectInputRequest) {
    stream::Put(out, code);
    if (out.isConsole) stream::Flush(out);
    return;
  }
  stream::Flush(out);
  dos::DirectConsoleOut(code);
}

// A console driver wraps, and on the last row scrolls, as soon as a
// character lands in the bottom-right cell, which would push the top line of
// a whole-screen frame off the screen.  On the console that one cell is
// written through the BIOS instead, which leaves the cursor on it; the wrap
// is held back until the next character or tab, as the BIOS build's
// row-full state does, and dropped when the cursor has been moved
// meanwhile.  A bell, a backspace or a carriage return keeps it: the bell
// moves nothing, the others move the cursor off the cell.
bool wrapHeld;

// The codes the console shows as a cell rather than acting on them.
bool IsCellCode(uint8_t code) {
  return code != 7 && code != 8 && code != 9 && code != 10 && code != 13 && code != 27;
}

bool AtBottomRight() {
  const TextScreen& s = ScreenState;
  bios::CursorPosition at = bios::ReadCursor(static_cast<uint8_t>(s.activePage));
  return at.row == s.rows - 1 && at.column == s.columns - 1;
}

// The colours the console writes in, as a PC attribute with bit 8 set,
// once this run has set them (0 before).  Until then the cell on the left
// tells, which the console has mostly just written.
uint16_t shownAttribute;
// The bright bits (08h SGR 1, 80h SGR 5) a colour name turned on.  A pair
// of numbers (SGR 2 and two colours) leaves a console's brightness as it
// was, so they stay on until a name's reset takes them back.
uint8_t shownBright;

void WriteBottomRightCell(uint8_t code) {
  const TextScreen& s = ScreenState;
  uint16_t leftCell = static_cast<uint16_t>(s.pageOffset + (s.rows * s.columns - 2) * 2);
  uint16_t attribute = shownAttribute;
  if (attribute == 0) attribute = farmem::PeekByte(s.videoSegment, static_cast<uint16_t>(leftCell + 1));
  bios::WriteCharAttr(static_cast<uint8_t>(s.activePage), code, static_cast<uint8_t>(attribute));
}

// Kept out of line: -Os would otherwise copy it into each caller.
[[gnu::noinline]] void SendLineEnd() {
  wrapHeld = false;
  SendToConsole('\r');
  SendToConsole('\n');
}

void SendCell(uint8_t code) {
  bool cell = IsCellCode(code);
  if (wrapHeld && (cell || code == '\t')) {
    wrapHeld = false;
    if (AtBottomRight()) SendLineEnd();
  }
  if (cell && stream::StandardOutput().isConsole && AtBottomRight()) {
    WriteBottomRightCell(code);
    wrapHeld = true;
    return;
  }
  SendToConsole(code);
}

void PutDecimal(OutputStream& out, unsigned value) {
  if (value >= 10) PutDecimal(out, value / 10);
  stream::Put(out, static_cast<uint8_t>('0' + value % 10));
}

// One escape sequence: the lead (ESC, "[" and any parameters before the
// two numbers), the two numbers, the final letter; flushed on the console,
// so that it reaches the console before any character written after it.
// Its own few lines, rather than the general formatter, keep the build
// small.
void SendSequence(const char* lead, unsigned first, unsigned second, char final) {
  OutputStream& out = stream::StandardOutput();
  stream::PutText(out, lead);
  PutDecimal(out, first);
  stream::Put(out, ';');
  PutDecimal(out, second);
  stream::Put(out, static_cast<uint8_t>(final));
  if (out.isConsole) stream::Flush(out);
}

// The SGR index of a PC colour's low three bits, and the other way round:
// the PC counts blue as 1 and red as 4, ANSI the reverse.
constexpr uint8_t kSgrIndex[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// SGR indices, and the attribute to record for the BIOS clears.
void SendColor(const char* lead, int foreground, int background, int attribute) {
  SendSequence(lead, 30 + foreground, 40 + background, 'm');
  ScreenState.attribute = static_cast<int16_t>(attribute);
  shownAttribute =
      static_cast<uint16_t>(0x100 + kSgrIndex[background] * 16 + kSgrIndex[foreground] + shownBright);
}

}  // namespace

void SetCursor(int16_t column, int16_t row) {
  TextScreen& s = ScreenState;
  if (column < 0 || column >= s.columns || row < 0 || row >= s.rows) return;
  SendSequence("\x1b[", row + 1, column + 1, 'H');
  wrapHeld = false;
  s.cursorRow = row;
  s.cursorColumn = column;
}

// The colour numbers are SGR indices as they stand (1 is red here, blue in
// the BIOS build); bit 3 of each is dropped.  The recorded attribute serves
// only the BIOS clears and scrolls this build still makes.
void SetColor(int16_t foreground, int16_t background) {
  SendColor("\x1b[2;", foreground & 7, background & 7, (background & 7) * 16 + (foreground & 7));
}

namespace {

// What comes before the colours of a pair with names: a reset, so that no
// brightness of before stays, then SGR 1 for a bright foreground, SGR 5
// (blink, or a bright background, as the PC's attribute bit 7 does) for a
// bright background; indexed by the two bright bits.
constexpr const char* kNamedLeads[4] = {"\x1b[0;", "\x1b[0;1;", "\x1b[0;5;", "\x1b[0;1;5;"};

}  // namespace

// The attribute recorded is then the PC attribute the console shows.
void SetPcAttribute(int16_t attribute) {
  shownBright = static_cast<uint8_t>(attribute & 0x88);
  SendColor(kNamedLeads[(attribute >> 3 & 1) | (attribute >> 6 & 2)], kSgrIndex[attribute & 7],
            kSgrIndex[attribute >> 4 & 7], attribute);
}

int16_t PcAttribute() {
  return static_cast<int16_t>(shownAttribute ? shownAttribute & 0xFF : ScreenState.attribute);
}

// A pair of numbers is the pair of SGR indices as ever.  A name makes the
// console show the colour the BIOS build shows.
bool SetColorWords(const char* foreground, const char* background) {
  int fg = ColorWordNumber(foreground), bg = ColorWordNumber(background);
  if (fg == kColorUnknown || bg == kColorUnknown) return false;
  if (fg < 0 && bg < 0) {
    SetColor(ParseInt(foreground), ParseInt(background));
    return true;
  }
  // A number beside a name: the PC colour of its SGR index.
  if (fg < 0) fg = kSgrIndex[ParseInt(foreground) & 7];
  if (bg < 0) bg = kSgrIndex[ParseInt(background) & 7];
  SetPcAttribute(static_cast<int16_t>(bg * 16 + fg));
  return true;
}

// The same colours without the brightness, the console's reset first.
void EndScreen() {
  if (shownBright) SetPcAttribute(shownAttribute & 0x77);
}

// DOS 08h hands an extended key over in two reads: 0, then its scan code.
uint16_t ReadConsoleKey() { return ReadDosKey(false); }
const bool kConsoleKeysOwnReader = false;

// Tabs, carriage returns, backspaces and bells act as the console driver
// makes them act; only the line feed gets its carriage return.
void PutChar(int16_t code) {
  if (code == '\n') return SendLineEnd();
  SendCell(static_cast<uint8_t>(code));
}

// Nothing in this build writes a bare cell.
void PutRawChar(int16_t) {}
