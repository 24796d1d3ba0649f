#include "platform/bios.h"

namespace bios {

uint16_t ReadKey() {
  uint16_t ax = 0x0000;
  asm volatile("int $0x16" : "+a"(ax) : : "cc");
  return ax;
}

}  // namespace bios
