// The BIOS data area at 0040:0000: the fields the programs, the PCX kit and
// the simulated BIOS read or keep, each with its address.  The DOS
// build's assembly reads them through the generated asm_offsets.h.
#pragma once
#include <cstdint>

namespace bda {
constexpr uint16_t kSegment = 0x0040;
constexpr uint16_t kEquipment = 0x10;       // 40:10 equipment word; bits 4-5 initial video (word)
constexpr uint16_t kMemorySize = 0x13;      // 40:13 conventional memory in KiB (word)
constexpr uint16_t kShiftFlags = 0x17;      // 40:17 bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt
constexpr uint16_t kVideoMode = 0x49;       // 40:49 current video mode (byte)
constexpr uint16_t kColumns = 0x4A;         // 40:4A character columns (word)
constexpr uint16_t kPageSize = 0x4C;        // 40:4C bytes per video page (word)
constexpr uint16_t kPageOffset = 0x4E;      // 40:4E offset of the active page (word)
constexpr uint16_t kCursors = 0x50;         // 40:50 eight words: column low, row high
constexpr uint16_t kActivePage = 0x62;      // 40:62 active display page (byte)
constexpr uint16_t kCrtcPort = 0x63;        // 40:63 CRT controller base port, 3B4h or 3D4h (word)
constexpr uint16_t kCgaModeSelect = 0x65;   // 40:65 copy of the CGA mode register; bit 2 colour burst off
constexpr uint16_t kCgaColorSelect = 0x66;  // 40:66 copy of the CGA colour select register
constexpr uint16_t kTickCount = 0x6C;       // 40:6C timer ticks since midnight (dword)
constexpr uint16_t kMidnight = 0x70;        // 40:70 the tick count passed midnight (byte)
constexpr uint16_t kBreakFlag = 0x71;       // 40:71 bit 7: Ctrl-Break was pressed (byte)
constexpr uint8_t kBreakPressed = 0x80;
constexpr uint16_t kRowsMinusOne = 0x84;    // 40:84 rows on screen minus one (byte)
constexpr uint16_t kCharHeight = 0x85;      // 40:85 scan lines of a character cell, EGA/VGA BIOS (word)
constexpr uint8_t kVideoPages = 8;          // cursor words kept at 40:50
}  // namespace bda
