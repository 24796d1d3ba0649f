// QUIT00 n: ends through DOS function 00h (terminate) with AL = n, the
// number on its command line (0 to 255).  Function 00h itself has no
// return code, so the batch sees errorlevel 0, unless something turns the
// call into function 4Ch, which takes AL as the code.
#include <cstdint>

#include "platform/program.h"
#include "tests/dos/helpers/tail_number.h"

void ProgramMain() {
  uint8_t code = static_cast<uint8_t>(TailNumber());
  // A .COM program's CS is its PSP, which function 00h requires.
  asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(code)) : "memory");
  __builtin_unreachable();
}
