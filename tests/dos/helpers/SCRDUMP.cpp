// SCRDUMP: writes SCREEN.BIN in the current directory: the 4000 bytes of
// text video memory from the start of the active page (character, then
// attribute, per cell), then cursor row and column of the active page,
// the number of columns and the number of rows minus one.  It writes
// nothing to the screen, so the dump shows what the batch file left there.
// Exit code 0, or 1 when the file cannot be written.
#include <cstdint>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/program.h"

namespace {
constexpr uint16_t kCellBytes = 4000;
uint8_t image[kCellBytes + 4];
}  // namespace

void ProgramMain() {
  bios::VideoMode mode = bios::GetVideoMode();
  uint16_t segment = mode.mode == video::kMonoTextMode ? video::kMonoTextSegment
                                                       : video::kColorTextSegment;
  uint16_t pageOffset = farmem::PeekWord(bda::kSegment, bda::kPageOffset);
  for (uint16_t i = 0; i < kCellBytes; ++i)
    image[i] = farmem::PeekByte(segment, static_cast<uint16_t>(pageOffset + i));
  bios::CursorPosition cursor = bios::ReadCursor(mode.page);
  image[kCellBytes + 0] = cursor.row;
  image[kCellBytes + 1] = cursor.column;
  image[kCellBytes + 2] = mode.columns;
  image[kCellBytes + 3] = farmem::PeekByte(bda::kSegment, bda::kRowsMinusOne);

  int16_t handle = dos::Create("SCREEN.BIN");
  if (handle < 0) dos::Terminate(1);
  int16_t written = dos::Write(static_cast<uint16_t>(handle), image, sizeof image);
  dos::Close(static_cast<uint16_t>(handle));
  dos::Terminate(written == static_cast<int16_t>(sizeof image) ? 0 : 1);
}
