// KEYWAIT: waits for key presses through the BIOS (16h/00h) and writes each
// to KEYS.TXT as four hex digits, scan code then character ("1F00" for
// Alt + S), one per line.  The number of keys is the first digit of the
// command line, 1 when there is none.  Nothing is written to the screen.
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/program.h"
#include "tests/dos/helpers/keyboard_buffer.h"

namespace {
char line[6];

void PutHex(char* at, uint8_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  at[0] = kDigits[value >> 4];
  at[1] = kDigits[value & 15];
}
}  // namespace

void ProgramMain() {
  uint16_t psp = dos::OwnPsp();
  uint8_t count = 1;
  uint8_t length = farmem::PeekByte(psp, psp::kTailLength);
  for (uint16_t i = 0; i < length; ++i) {
    uint8_t c = farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + i));
    if (c >= '1' && c <= '9') {
      count = static_cast<uint8_t>(c - '0');
      break;
    }
  }
  int16_t handle = dos::Create("KEYS.TXT");
  if (handle < 0) dos::Terminate(1);
  for (uint8_t i = 0; i < count; ++i) {
    uint16_t key = testkeys::WaitKey();
    PutHex(line, static_cast<uint8_t>(key >> 8));
    PutHex(line + 2, static_cast<uint8_t>(key));
    line[4] = '\r';
    line[5] = '\n';
    dos::Write(static_cast<uint16_t>(handle), line, sizeof line);
  }
  dos::Close(static_cast<uint16_t>(handle));
  dos::Terminate(0);
}
