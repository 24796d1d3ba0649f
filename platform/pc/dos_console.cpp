#include "platform/dos.h"

namespace dos {

uint8_t ReadKeyNoEcho() {
  uint16_t ax = 0x0800;
  asm volatile("int $0x21" : "+a"(ax) : : "cc", "memory");
  return static_cast<uint8_t>(ax);
}

void BufferedInput(uint8_t* buffer) {
  uint16_t ax = 0x0A00;
  asm volatile("int $0x21" : "+a"(ax) : "d"(buffer) : "cc", "memory");
}

void DirectConsoleOut(uint8_t character) {
  uint16_t ax = 0x0600;
  asm volatile("int $0x21" : "+a"(ax) : "d"(static_cast<uint16_t>(character)) : "cc", "memory");
}

}  // namespace dos
