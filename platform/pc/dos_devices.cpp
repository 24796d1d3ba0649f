#include "platform/dos.h"

// IOCTL (44h) on a handle: what device it is, its raw mode, whether input
// is ready.
namespace dos {

uint16_t GetDeviceInfo(uint16_t handle) {
  uint16_t ax = 0x4400, dx;
  bool failed;
  asm volatile("int $0x21"
               : "+a"(ax), "=d"(dx), "=@ccc"(failed)
               : "b"(handle)
               : "memory");
  return failed ? 0 : dx;
}

bool InputReady(uint16_t handle) {
  uint16_t ax = 0x4406;
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(handle) : "memory");
  return !failed && static_cast<uint8_t>(ax) == 0xFF;
}

void SetDeviceInfo(uint16_t handle, uint16_t info) {
  uint16_t ax = 0x4401;
  // DH must be zero.
  asm volatile("int $0x21"
               : "+a"(ax)
               : "b"(handle), "d"(static_cast<uint16_t>(info & 0xFF))
               : "cc", "memory");
}

// DX bit 12 is set for a network drive; DOS refuses a drive that does not
// exist with error 15.  A DOS before 3.1, which has no network drives,
// does not know the function (error 1).
bool IsLocalDrive(uint8_t drive) {
  constexpr uint16_t kInvalidFunction = 1;
  uint16_t ax = 0x4409, dx = 0;
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "+d"(dx), "=@ccc"(failed) : "b"(static_cast<uint16_t>(drive)) : "memory");
  if (failed) return ax == kInvalidFunction;
  return (dx & 0x1000) == 0;
}

uint8_t DriveAnsweredNow(uint8_t drive) {
  uint16_t ax = 0x440E;
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(static_cast<uint16_t>(drive)) : "memory");
  return failed ? 0 : static_cast<uint8_t>(ax);
}

}  // namespace dos
