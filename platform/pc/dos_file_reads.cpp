#include "platform/dos.h"

// Handle functions of interrupt 21h that only transient code calls (KLIX's
// resident part writes files, never reads them): carry set means failure,
// AX then holds the error code.
namespace dos {

namespace {
int16_t OpenWithMode(const char* name, uint16_t ax) {
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "d"(name) : "memory");
  return failed ? -1 : static_cast<int16_t>(ax);
}
}  // namespace

// Compatibility sharing mode in both: the only mode DOS 2 knows.
int16_t Open(const char* name) { return OpenWithMode(name, 0x3D00); }
int16_t OpenReadWrite(const char* name) { return OpenWithMode(name, 0x3D02); }

// 3Fh: BX handle, CX count, DS:DX buffer; AX bytes read, or carry.
int16_t Read(uint16_t handle, void* buffer, uint16_t count) {
  uint16_t ax = 0x3F00;
  bool failed;
  asm volatile("int $0x21"
               : "+a"(ax), "=@ccc"(failed)
               : "b"(handle), "c"(count), "d"(buffer)
               : "memory");
  return failed ? -1 : static_cast<int16_t>(ax);
}

int32_t Seek(uint16_t handle, int32_t distance, SeekFrom from) {
  // CX:DX the signed distance; DX:AX the new position.
  uint16_t ax = static_cast<uint16_t>(0x4200 | static_cast<uint8_t>(from));
  uint16_t dx = static_cast<uint16_t>(distance);
  bool failed;
  asm volatile("int $0x21"
               : "+a"(ax), "+d"(dx), "=@ccc"(failed)
               : "b"(handle), "c"(static_cast<uint16_t>(static_cast<uint32_t>(distance) >> 16))
               : "memory");
  return failed ? -1 : static_cast<int32_t>(static_cast<uint32_t>(dx) << 16 | ax);
}

}  // namespace dos
