// The screen of a VESA BIOS mode (int 10h 4F03h, 4F01h): what the mode in
// force is, and the display type and window the kit reads it through.
//
// A VESA mode is captured through a window into video memory, moved with
// 4F05h, never through a linear frame buffer: the banked 4-bit planar and
// 8-bit packed modes, and the direct-colour modes of 15, 16, 24 and 32 bits
// a pixel (memory model 6, whose red, green and blue fields the mode
// information gives by size and position; any other size from 9 to 32 bits
// is read the same way), at every resolution the BIOS offers up to 1280
// pixels wide.  A direct-colour screen becomes a 24-bit
// picture: three planes of 8 bits, red, green, blue, each field widened to
// 8 bits by repeating its high bits below it, as the DAC of such a mode
// widens it for the monitor (a 5-bit 31 is 255, 16 is 132).  Modes that
// offer no readable window or only windows smaller than 64 KB, a
// granularity that does not divide 64 KB, VBE 1.0 modes that leave their
// resolution out, and direct-colour modes whose fields are empty, wider
// than 8 bits or reach past the pixel are unusable: the capture writes
// nothing rather than a picture that is not the screen.  The display
// start, the logical line and the DAC's width that the BIOS reports at
// capture time are shown_screen.h's.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pcxkit/display_types.h"

namespace pcxkit {

enum class VesaScreenKind : uint8_t {
  NoVesaMode,  // no VESA BIOS, or a mode below 100h in force: the BIOS mode byte tells
  Picture,
  Text,
  Unusable,
};

// How the kit reaches a screen's memory: for a VESA mode its window and
// scan lines; for the table's types A000h and lines without a gap.
struct VesaWindow {
  uint16_t segment;     // where the window shows in the CPU's address space
  uint8_t number;       // 0 window A, 1 window B
  uint8_t unitsPer64K;  // 4F05h positions in 64 KB
  uint16_t lineBytes;   // distance between scan lines (per plane); 0: RowBytes
};

// A direct-colour mode's pixels: their bytes, then the size and position
// of the red, green and blue fields as the mode information lists them.
// The VESA reader fills it beside the screen: the fields as it checks
// them, up to the first that fails, and the bytes once all three fit.
struct DirectColour {
  uint8_t pixelBytes;
  uint8_t fields[6];
  uint8_t unused;
};


struct VesaScreen {
  VesaScreenKind kind;
  DisplayType type;  // Picture
  VesaWindow window;
};

// info: a 256-byte buffer for the BIOS's mode information block.  A
// direct-colour mode's pixels are described in kitDirect.
extern "C" DirectColour kitDirect;
extern "C" VesaScreen ReadVesaScreen(uint8_t* info);

}  // namespace pcxkit
