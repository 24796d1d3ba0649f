// PC BIOS services (interrupt 10h video); the data area's fields are in
// bda.h.
#pragma once
#include <cstdint>

#include "platform/bda.h"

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

// 16h/00h: waits for a key; scan code high, character low (0 for an
// extended key: cursor and function keys).
uint16_t ReadKey();

// 10h AH = 12h BL = 10h: an EGA or VGA BIOS answers with its memory size
// in BL; any other leaves BL as it was.
bool HasEgaBios();

// The adapter's own BIOS extensions, as the screen capture asks them.
// 10h AX = 6F00h: a Video Seven BIOS answers BX = 5637h ("V7").
bool IsVideoSevenBios();
// VESA BIOS extensions (int 10h AH = 4Fh; AX = 004Fh means done).
// 4F03h: the mode in force, or false when there is no VESA BIOS.
bool VesaCurrentMode(uint16_t* mode);
// 4F01h: the mode's 256-byte information block into info.
bool VesaModeInfo(uint16_t mode, uint8_t* info);
// 4F05h: where window 0 (A) or 1 (B) shows video memory, in units of the
// mode's window granularity; BH = 1 reads it, BH = 0 moves it.
uint16_t VesaWindowPosition(uint8_t window);
void SetVesaWindowPosition(uint8_t window, uint16_t position);
// 4F06h BL = 1: the logical scan line in bytes (a program may have made it
// wider than the screen), or 0 when the BIOS does not answer.
uint16_t VesaLineBytes();
// 4F07h BL = 1: the pixel and scan line of video memory shown at the
// screen's top left; false when the BIOS does not answer.
bool VesaDisplayStart(uint16_t* x, uint16_t* y);
// 4F08h BL = 1: the bits of each DAC colour, 6 or 8; 6 when the BIOS does
// not answer (a VGA's DAC after a mode set).
uint8_t VesaDacBits();

}  // namespace bios
