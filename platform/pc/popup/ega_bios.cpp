#include "platform/bios.h"

// Asked inside the pop-up, only by the text picture of KLIX /P, which
// brings it into the resident part with it (klix/klix.ld).
namespace bios {

namespace {
constexpr uint8_t kEgaInformation = 0x10;
}  // namespace

bool HasEgaBios() {
  uint16_t ax = 0x1200, bx = kEgaInformation;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax), "+b"(bx) : : "cx", "dx", "cc");
  return (bx & 0xFF) != kEgaInformation;
}

}  // namespace bios
