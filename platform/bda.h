/* The BIOS data area at 0040:0000: the fields the programs, the PCX kit and
   the simulated BIOS read or keep, each with its address.  Plain defines
   first, so that assembly reads this file too; C++ names follow. */
#pragma once

#define BDA_SEGMENT 0x0040
#define BDA_EQUIPMENT 0x10         /* 40:10 equipment word; bits 4-5 initial video (word) */
#define BDA_MEMORY_SIZE 0x13       /* 40:13 conventional memory in KiB (word) */
#define BDA_SHIFT_FLAGS 0x17       /* 40:17 bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt */
#define BDA_VIDEO_MODE 0x49        /* 40:49 current video mode (byte) */
#define BDA_COLUMNS 0x4A           /* 40:4A character columns (word) */
#define BDA_PAGE_SIZE 0x4C         /* 40:4C bytes per video page (word) */
#define BDA_PAGE_OFFSET 0x4E       /* 40:4E offset of the active page (word) */
#define BDA_CURSORS 0x50           /* 40:50 eight words: column low, row high */
#define BDA_ACTIVE_PAGE 0x62       /* 40:62 active display page (byte) */
#define BDA_CRTC_PORT 0x63         /* 40:63 CRT controller base port, 3B4h or 3D4h (word) */
#define BDA_CGA_MODE_SELECT 0x65   /* 40:65 copy of the CGA mode register; bit 2 colour burst off */
#define BDA_CGA_COLOR_SELECT 0x66  /* 40:66 copy of the CGA colour select register */
#define BDA_TICK_COUNT 0x6C        /* 40:6C timer ticks since midnight (dword) */
#define BDA_MIDNIGHT 0x70          /* 40:70 the tick count passed midnight (byte) */
#define BDA_BREAK_FLAG 0x71        /* 40:71 bit 7: Ctrl-Break was pressed */
#define BDA_BREAK_PRESSED 0x80
#define BDA_ROWS_MINUS_ONE 0x84    /* 40:84 rows on screen minus one (byte) */
#define BDA_VIDEO_PAGES 8          /* cursor words kept at 40:50 */

#ifndef __ASSEMBLER__
#include <cstdint>

namespace bda {
constexpr uint16_t kSegment = BDA_SEGMENT;
constexpr uint16_t kEquipment = BDA_EQUIPMENT;
constexpr uint16_t kMemorySize = BDA_MEMORY_SIZE;
constexpr uint16_t kShiftFlags = BDA_SHIFT_FLAGS;
constexpr uint16_t kVideoMode = BDA_VIDEO_MODE;
constexpr uint16_t kColumns = BDA_COLUMNS;
constexpr uint16_t kPageSize = BDA_PAGE_SIZE;
constexpr uint16_t kPageOffset = BDA_PAGE_OFFSET;
constexpr uint16_t kCursors = BDA_CURSORS;
constexpr uint16_t kActivePage = BDA_ACTIVE_PAGE;
constexpr uint16_t kCrtcPort = BDA_CRTC_PORT;
constexpr uint16_t kCgaModeSelect = BDA_CGA_MODE_SELECT;
constexpr uint16_t kCgaColorSelect = BDA_CGA_COLOR_SELECT;
constexpr uint16_t kTickCount = BDA_TICK_COUNT;
constexpr uint16_t kMidnight = BDA_MIDNIGHT;
constexpr uint16_t kBreakFlag = BDA_BREAK_FLAG;
constexpr uint8_t kBreakPressed = BDA_BREAK_PRESSED;
constexpr uint16_t kRowsMinusOne = BDA_ROWS_MINUS_ONE;
constexpr uint8_t kVideoPages = BDA_VIDEO_PAGES;
}  // namespace bda
#endif
