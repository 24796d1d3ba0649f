// FLIPB: on a PC with one floppy drive, makes the drive answer to B:, as a
// program that uses B: does: it creates B:\FLIP.TXT (DOS asks for the
// diskette of drive B: first), signals READY, waits for a key through the
// BIOS and writes it into the file as four hex digits (scan code, then
// character).  Nothing touches A: while it waits.
#include <cstdint>

#include "platform/dos.h"
#include "platform/program.h"
#include "tests/dos/helpers/keyboard_buffer.h"
#include "tests/dos/helpers/note.h"

namespace {
char line[6];
}

void ProgramMain() {
  int16_t handle = dos::Create("B:\\FLIP.TXT");
  if (handle < 0) dos::Terminate(1);
  note::Signal("READY");
  uint16_t key = testkeys::WaitKey();
  constexpr char kDigits[] = "0123456789ABCDEF";
  for (uint8_t i = 0; i < 4; ++i) line[i] = kDigits[(key >> (12 - 4 * i)) & 15];
  line[4] = '\r';
  line[5] = '\n';
  dos::Write(static_cast<uint16_t>(handle), line, sizeof line);
  dos::Close(static_cast<uint16_t>(handle));
  dos::Terminate(0);
}
