// KEYPUT: puts the characters of its command line into the BIOS keyboard
// buffer (16h/05h), each with the scan code of its key on a US keyboard, so
// that a later program reads them as key presses.  Leading blanks are
// skipped; \xHH stands for the byte HH (\x0d Enter, \x1b Esc, \x20 a blank)
// and \\ for one backslash.  The buffer holds 15 keys: exit code 1 when a
// key did not fit, else 0.
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/program.h"
#include "tests/dos/helpers/keyboard_buffer.h"

namespace {

// The main block of the keyboard, row by row: the first key of each row
// and what its keys produce without and with Shift (scan code set 1).
struct KeyRow {
  uint8_t firstScanCode;
  const char* plain;
  const char* shifted;
};
constexpr KeyRow kKeyRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

uint8_t ScanCodeOf(uint8_t character) {
  switch (character) {
    case 0x1B: return 0x01;  // Esc
    case 0x08: return 0x0E;  // Backspace
    case 0x09: return 0x0F;  // Tab
    case 0x0D: return 0x1C;  // Enter
    case ' ': return 0x39;
  }
  if (character >= 1 && character <= 26) character += 'a' - 1;  // Ctrl + letter
  for (const KeyRow& row : kKeyRows)
    for (uint8_t i = 0; row.plain[i]; ++i)
      if (row.plain[i] == character || row.shifted[i] == character)
        return static_cast<uint8_t>(row.firstScanCode + i);
  return 0;
}

int HexDigit(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  c |= 0x20;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

void ProgramMain() {
  uint16_t psp = dos::OwnPsp();
  uint8_t length = farmem::PeekByte(psp, psp::kTailLength);
  uint16_t at = psp::kTail, end = static_cast<uint16_t>(psp::kTail + length);
  while (at < end && (farmem::PeekByte(psp, at) == ' ' || farmem::PeekByte(psp, at) == '\t'))
    ++at;
  bool full = false;
  while (at < end) {
    uint8_t c = farmem::PeekByte(psp, at++);
    if (c == '\\' && at < end && farmem::PeekByte(psp, at) == '\\') {
      ++at;
    } else if (c == '\\' && end - at >= 3 && (farmem::PeekByte(psp, at) | 0x20) == 'x') {
      int high = HexDigit(farmem::PeekByte(psp, static_cast<uint16_t>(at + 1)));
      int low = HexDigit(farmem::PeekByte(psp, static_cast<uint16_t>(at + 2)));
      if (high >= 0 && low >= 0) {
        c = static_cast<uint8_t>(high << 4 | low);
        at = static_cast<uint16_t>(at + 3);
      }
    }
    if (!testkeys::Stuff(ScanCodeOf(c), c)) full = true;
  }
  dos::Terminate(full ? 1 : 0);
}
