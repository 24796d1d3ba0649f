#include "platform/dos.h"
#include "platform/pc/far_result.h"

// The DOS services a resident program calls while it is popped up: a file
// write straight from far memory, and the drive map of a disk drive (the
// pop-up borrows the current PSP and DTA in assembly of its own).  This
// file stays resident; the services of installation and removal
// (dos_resident.cpp) are given back to DOS.  DS is switched around a call
// that takes a far address, and only there.
namespace dos {

int16_t WriteFar(uint16_t handle, FarPointer buffer, uint16_t count) {
  uint16_t ax = 0x4000;
  bool failed;
  asm volatile("pushw %%ds\n\tmovw %w5, %%ds\n\tint $0x21\n\tpopw %%ds"
               : "+a"(ax), "=@ccc"(failed)
               : "b"(handle), "c"(count), "d"(buffer.offset), "r"(buffer.segment)
               : "memory");
  return failed ? -1 : static_cast<int16_t>(ax);
}

uint8_t CurrentDrive() {
  uint16_t ax = 0x1900;
  asm volatile("int $0x21" : "+a"(ax) : : "cc");
  return static_cast<uint8_t>(ax);
}

uint8_t DriveAnsweredNow(uint8_t drive) {
  uint16_t ax = 0x440E;
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(static_cast<uint16_t>(drive)) : "memory");
  return failed ? 0 : static_cast<uint8_t>(ax);
}

}  // namespace dos
