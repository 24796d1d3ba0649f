#include "platform/bios.h"

// Interrupt 16h.  A resident program may wrap the blocking read in a loop
// of idle calls; the caller only sees the key.
namespace bios {

uint16_t ReadKey() {
  uint16_t ax = 0x0000;
  asm volatile("int $0x16" : "+a"(ax) : : "cc");
  return ax;
}

}  // namespace bios
