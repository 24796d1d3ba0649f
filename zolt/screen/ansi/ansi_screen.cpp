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
#include "platform/dos.h"
#include "platform/stream.h"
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

}  // namespace

void SetCursor(int16_t column, int16_t row) {
  TextScreen& s = ScreenState;
  if (column < 0 || column >= s.columns || row < 0 || row >= s.rows) return;
  stream::Print(stream::StandardOutput(), "\x1b[%d;%dH", row + 1, column + 1);
  s.cursorRow = row;
  s.cursorColumn = column;
}

// The colour numbers are SGR indices as they stand (1 is red here, blue in
// the BIOS build); bit 3 of each is dropped.  The recorded attribute serves
// only the BIOS clears and scrolls this build still makes.
void SetColor(int16_t foreground, int16_t background) {
  int16_t fg = foreground & 7, bg = background & 7;
  stream::Print(stream::StandardOutput(), "\x1b[2;%d;%dm", 30 + fg, 40 + bg);
  ScreenState.attribute = static_cast<int16_t>(bg * 16 + fg);
}

// Tabs, carriage returns, backspaces and bells act as the console driver
// makes them act; only the line feed gets its carriage return.
void PutChar(int16_t code) {
  if (code == '\n') SendToConsole('\r');
  SendToConsole(static_cast<uint8_t>(code));
}

// Nothing in this build writes a bare cell.
void PutRawChar(int16_t) {}
