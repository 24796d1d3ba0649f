#include "platform/bios.h"

// Interrupt 10h.  Some BIOSes destroy BP during a scroll and AX in
// functions that return nothing, so BP is saved and AX is always clobbered.
namespace bios {

VideoMode GetVideoMode() {
  uint16_t ax = 0x0F00, bx;
  asm volatile("int $0x10" : "+a"(ax), "=b"(bx) : : "cc");
  return VideoMode{static_cast<uint8_t>(ax), static_cast<uint8_t>(ax >> 8),
                   static_cast<uint8_t>(bx >> 8)};
}

CursorPosition ReadCursor(uint8_t page) {
  uint16_t ax = 0x0300, cx, dx;
  asm volatile("int $0x10"
               : "+a"(ax), "=c"(cx), "=d"(dx)
               : "b"(static_cast<uint16_t>(page << 8))
               : "cc");
  return CursorPosition{static_cast<uint8_t>(dx >> 8), static_cast<uint8_t>(dx)};
}

void SetCursor(uint8_t page, uint8_t row, uint8_t column) {
  uint16_t ax = 0x0200;
  asm volatile("int $0x10"
               : "+a"(ax)
               : "b"(static_cast<uint16_t>(page << 8)),
                 "d"(static_cast<uint16_t>(row << 8 | column))
               : "cc");
}

void WriteCharAttr(uint8_t page, uint8_t character, uint8_t attribute) {
  uint16_t ax = 0x0900 | character;
  asm volatile("int $0x10"
               : "+a"(ax)
               : "b"(static_cast<uint16_t>(page << 8 | attribute)), "c"(1)
               : "cc");
}

void ScrollUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
              uint8_t bottom, uint8_t right) {
  uint16_t ax = 0x0600 | lines;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
               : "+a"(ax)
               : "b"(static_cast<uint16_t>(attribute << 8)),
                 "c"(static_cast<uint16_t>(top << 8 | left)),
                 "d"(static_cast<uint16_t>(bottom << 8 | right))
               : "cc", "memory");
}

// Asked once, at installation, outside the pop-up.
bool IsVideoSevenBios() {
  uint16_t ax = 0x6F00, bx = 0;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax), "+b"(bx) : : "cx", "dx", "cc");
  return bx == 0x5637;  // "V7"
}

}  // namespace bios
