// PC BIOS services (interrupt 10h video) and the BIOS data area fields
// that the programs read.
#pragma once
#include <cstdint>

namespace bda {
constexpr uint16_t kSegment = 0x0040;
constexpr uint16_t kVideoMode = 0x49;     // 40:49 current video mode (byte)
constexpr uint16_t kPageOffset = 0x4E;    // 40:4E offset of the active page (word)
constexpr uint16_t kTickCount = 0x6C;     // 40:6C timer ticks since midnight (dword)
constexpr uint16_t kRowsMinusOne = 0x84;  // 40:84 rows on screen minus one (byte)
}  // namespace bda

namespace video {
constexpr uint16_t kColorTextSegment = 0xB800;
constexpr uint16_t kMonoTextSegment = 0xB000;
constexpr uint8_t kMonoTextMode = 7;
}  // namespace video

namespace bios {

struct VideoMode {
  uint8_t mode;
  uint8_t columns;
  uint8_t page;
};

struct CursorPosition {
  uint8_t row;
  uint8_t column;
};

VideoMode GetVideoMode();                                    // 10h/0Fh
CursorPosition ReadCursor(uint8_t page);                     // 10h/03h
void SetCursor(uint8_t page, uint8_t row, uint8_t column);  // 10h/02h
// 10h/09h with CX = 1: one cell at the cursor; the cursor does not move.
void WriteCharAttr(uint8_t page, uint8_t character, uint8_t attribute);
// 10h/06h: lines = 0 blanks the whole window.
void ScrollUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
              uint8_t bottom, uint8_t right);

}  // namespace bios
