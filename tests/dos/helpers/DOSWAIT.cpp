// DOSWAIT: waits for one key in DOS character input without echo (08h) and
// writes its code to DOSKEY.TXT as two hex digits.  Nothing is written to
// the screen.
#include <cstdint>

#include "platform/dos.h"
#include "platform/program.h"

void ProgramMain() {
  constexpr char kDigits[] = "0123456789ABCDEF";
  uint8_t key = dos::ReadKeyNoEcho();
  char line[4] = {kDigits[key >> 4], kDigits[key & 15], '\r', '\n'};
  int16_t handle = dos::Create("DOSKEY.TXT");
  if (handle >= 0) {
    dos::Write(static_cast<uint16_t>(handle), line, sizeof line);
    dos::Close(static_cast<uint16_t>(handle));
  }
  dos::Terminate(0);
}
