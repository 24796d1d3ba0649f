#include "platform/bios.h"

// The VESA BIOS calls of a screen capture, made inside the pop-up.  Some
// BIOSes destroy BP in their extensions, so it is saved.
namespace bios {

namespace {
constexpr uint16_t kVesaDone = 0x004F;
}  // namespace

bool VesaCurrentMode(uint16_t* mode) {
  uint16_t ax = 0x4F03, bx = 0;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax), "+b"(bx) : : "cx", "dx", "cc");
  *mode = bx;
  return ax == kVesaDone;
}

bool VesaModeInfo(uint16_t mode, uint8_t* info) {
  // ES:DI = the block; ES is DS in the tiny model.
  uint16_t ax = 0x4F01;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
               : "+a"(ax)
               : "c"(mode), "D"(info)
               : "bx", "dx", "cc", "memory");
  return ax == kVesaDone;
}

uint16_t VesaWindowPosition(uint8_t window) {
  uint16_t ax = 0x4F05, dx = 0;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
               : "+a"(ax), "+d"(dx)
               : "b"(static_cast<uint16_t>(0x0100 | window))
               : "cx", "cc");
  return dx;
}

void SetVesaWindowPosition(uint8_t window, uint16_t position) {
  uint16_t ax = 0x4F05;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
               : "+a"(ax)
               : "b"(static_cast<uint16_t>(window)), "d"(position)
               : "cx", "cc");
}

uint16_t VesaLineBytes() {
  uint16_t ax = 0x4F06, bx = 0x0001;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax), "+b"(bx) : : "cx", "dx", "cc");
  return ax == kVesaDone ? bx : 0;
}

bool VesaDisplayStart(uint16_t* x, uint16_t* y) {
  uint16_t ax = 0x4F07, cx, dx;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
               : "+a"(ax), "=c"(cx), "=d"(dx)
               : "b"(static_cast<uint16_t>(0x0001))
               : "cc");
  *x = cx;
  *y = dx;
  return ax == kVesaDone;
}

uint8_t VesaDacBits() {
  uint16_t ax = 0x4F08, bx = 0x0001;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax), "+b"(bx) : : "cx", "dx", "cc");
  return ax == kVesaDone && (bx >> 8) == 8 ? 8 : 6;
}

}  // namespace bios
