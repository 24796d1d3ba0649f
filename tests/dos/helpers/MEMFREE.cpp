// MEMFREE: writes the largest free block of conventional memory, in bytes,
// as one decimal line on standard output (DOS 48h with BX = FFFFh).  A .COM
// program is given all free memory, so it first shrinks its own block to
// its 64 KB segment (4Ah), which still holds its stack.
#include "platform/dos.h"
#include "platform/program.h"
#include "platform/stream.h"

void ProgramMain() {
  stream::Init();
  dos::ResizeMemory(dos::OwnPsp(), 0x1000);
  uint32_t bytes = static_cast<uint32_t>(dos::LargestFreeBlock()) * 16;
  stream::Print(stream::StandardOutput(), "%u\r\n", static_cast<unsigned>(bytes));
  ExitProgram(0);
}
