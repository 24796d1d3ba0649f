#include "platform/dos.h"

// Handle functions of interrupt 21h that a capture calls inside the pop-up:
// carry set means failure, AX then holds the error code.  Opening, reading
// and moving in a file are done by no resident code: they are in
// ../dos_file_reads.cpp, outside the part KLIX keeps.
namespace {

// Find-first writes its 43-byte result into the DTA.  The default DTA is
// PSP:80h, where the command tail lies, so the search gets a DTA of its own.
struct [[gnu::packed]] FindResult {
  uint8_t reserved[21];
  uint8_t attribute;
  uint16_t time;
  uint16_t date;
  uint32_t size;     // DTA+1Ah
  char name[13];
};
static_assert(sizeof(FindResult) == 43);

FindResult findResult;

}  // namespace

namespace dos {

bool FindFirst(const char* name, uint16_t attributes, uint32_t* size) {
  uint16_t ax = 0x1A00;
  asm volatile("int $0x21" : "+a"(ax) : "d"(&findResult) : "cc", "memory");
  bool failed;
  ax = 0x4E00;
  asm volatile("int $0x21"
               : "+a"(ax), "=@ccc"(failed)
               : "c"(attributes), "d"(name)
               : "memory");
  if (failed) return false;
  // DOS keeps 0 as the size of a directory entry; DOSBox reports the host
  // directory's size (4096) there.
  *size = (findResult.attribute & kAttrDirectory) ? 0 : findResult.size;
  return true;
}

int16_t Create(const char* name) {
  uint16_t ax = 0x3C00;
  bool failed;
  asm volatile("int $0x21"
               : "+a"(ax), "=@ccc"(failed)
               : "c"(0), "d"(name)
               : "memory");
  return failed ? -1 : static_cast<int16_t>(ax);
}

namespace {
// 40h: BX handle, CX count, DS:DX buffer; AX bytes moved, or carry.
int16_t Transfer(uint16_t function, uint16_t handle, const void* buffer, uint16_t count) {
  uint16_t ax = function;
  bool failed;
  asm volatile("int $0x21"
               : "+a"(ax), "=@ccc"(failed)
               : "b"(handle), "c"(count), "d"(buffer)
               : "memory");
  return failed ? -1 : static_cast<int16_t>(ax);
}
}  // namespace

int16_t Write(uint16_t handle, const void* buffer, uint16_t count) {
  return Transfer(0x4000, handle, buffer, count);
}

void Close(uint16_t handle) {
  uint16_t ax = 0x3E00;
  asm volatile("int $0x21" : "+a"(ax) : "b"(handle) : "cc", "memory");
}

bool Delete(const char* name) {
  uint16_t ax = 0x4100;
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "d"(name) : "memory");
  return !failed;
}

bool Exists(const char* name) {
  uint16_t ax = 0x4300;
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "d"(name) : "cx", "memory");
  return !failed;
}

}  // namespace dos
