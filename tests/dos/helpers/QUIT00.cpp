// QUIT00 n: ends through DOS function 00h (terminate) with AL = n, the
// number on its command line (0 to 255).  Function 00h itself has no
// return code, so the batch sees errorlevel 0, unless something turns the
// call into function 4Ch, which takes AL as the code.
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/program.h"

void ProgramMain() {
  uint16_t psp = dos::OwnPsp();
  uint8_t length = farmem::PeekByte(psp, psp::kTailLength);
  uint8_t code = 0;
  for (uint16_t i = 0; i < length; ++i) {
    uint8_t c = farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + i));
    if (c >= '0' && c <= '9') code = static_cast<uint8_t>(code * 10 + (c - '0'));
  }
  // A .COM program's CS is its PSP, which function 00h requires.
  asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(code)) : "memory");
  __builtin_unreachable();
}
