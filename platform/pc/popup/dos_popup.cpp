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

bool DriveAnswersToItself(uint8_t drive) {
  bool answers;
  asm volatile(
      "testb %%bl, %%bl\n\t"
      "jnz 1f\n\t"
      "movb $0x19, %%ah\n\t"  // the current drive, 0 = A:
      "int $0x21\n\t"
      "incw %%ax\n\t"
      "movb %%al, %%bl\n"
      "1:\tmovw $0x440E, %%ax\n\t"
      "int $0x21\n\t"
      "jnc 3f\n\t"
      "movb $0, %%al\n"        // DOS or the driver cannot tell
      "3:\ttestb %%al, %%al\n\t"
      "jz 2f\n\t"             // one letter only: ZF stays set
      "cmpb %%al, %%bl\n"
      "2:"
      : "=@ccz"(answers), "+b"(drive)
      :
      : "ax", "memory");
  return answers;
}

}  // namespace dos
