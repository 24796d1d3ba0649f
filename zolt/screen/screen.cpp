#include "zolt/screen/screen.h"

#include "platform/bios.h"
#include "platform/farmem.h"

TextScreen ScreenState;

void InitScreen() {
  TextScreen& s = ScreenState;
  bios::VideoMode mode = bios::GetVideoMode();
  s.videoMode = mode.mode;
  s.columns = mode.columns;
  s.activePage = mode.page;
  s.videoSegment =
      mode.mode == video::kMonoTextMode ? video::kMonoTextSegment : video::kColorTextSegment;
  s.rows = farmem::PeekByte(bda::kSegment, bda::kRowsMinusOne) + 1;
  s.pageOffset = farmem::PeekWord(bda::kSegment, bda::kPageOffset);
  // The only read of video memory: the attribute of the page's top-left cell.
  s.attribute = farmem::PeekByte(s.videoSegment, s.pageOffset + 1);
  FollowBiosCursor();
}

void FollowBiosCursor() {
  bios::CursorPosition cursor = bios::ReadCursor(static_cast<uint8_t>(ScreenState.activePage));
  ScreenState.cursorRow = cursor.row;
  ScreenState.cursorColumn = cursor.column;
}

void PutString(const char* text, int16_t newline) {
  for (; *text; ++text) PutChar(static_cast<unsigned char>(*text));
  if (newline) PutChar('\n');
}

void ScrollUp() {
  const TextScreen& s = ScreenState;
  bios::ScrollUp(1, static_cast<uint8_t>(s.attribute), 0, 0,
                 static_cast<uint8_t>(s.rows - 1), static_cast<uint8_t>(s.columns - 1));
}
