// CaptureModeTable: which of the kit's display types, and which window of
// it, shows a BIOS video mode.
//
// Rows worth a word:
// - 11h is type 6 "VGA 640x480x2" at 640 x 480; type 4 at 640 x 350 is
//   EGA mode 0Fh, and would drop the bottom 130 lines.
// - 2Dh is type 11 "Tseng 640x350x256" at its own 640 x 350: 480 lines
//   would read past the screen into unshown memory.
// - 5Fh is type 17 "Paradise 640x480x256"; type 16 is mode 5Eh, 640 x 400.
// - 62h, 66h, 67h, 69h are the Video Seven modes 800x600x16, 640x400x256,
//   640x480x256, 800x600x256 (set through int 10h AX = 6F05h): types 18 to
//   21, each with its own window.
// - 05h is mode 04h with the colour burst off (the kit reads the colours
//   that gives); 0Dh, 0Fh and 5Eh are the modes of types 2, 4 and 16.
// - 08h, Hercules graphics, keeps its window of 720 x 350; the kit clips
//   it to the 348 lines that the Hercules card shows.
// - 2Fh and 38h are the ET4000's 640x400x256 and 1024x768x256, 5Dh the
//   Paradise's 1024x768x16: types 22 to 24.
// - 6Ah, the 800x600x16 mode of VESA 1.0's own number that VGA BIOSes of
//   every make offer in standard VGA planes, is type 7 at the size the
//   VGA's registers give (shown_screen.h), in a window of 800 x 600.
// A chipset's row counts only on that chipset: the same numbers are other
// modes on other adapters (an S3 shows its VESA modes 100h-10Dh as 68h-75h
// in the mode byte, 69h being 640x480x256 and not Video Seven 800x600).
#pragma once
#include <cstddef>
#include <cstdint>

namespace pcxkit {

struct CaptureMode {
  uint8_t biosMode;
  uint8_t kitMode;  // display type, 0 to 25 (a byte keeps the table small)
  int16_t width;    // window in pixels from (0, 0)
  int16_t height;
};

// The standard modes' rows first, then the chipsets' (display types from
// kStandardTypeCount on): those are looked at only while the kit offers
// the chipsets' types (kitTypeCount, display_types.h).
inline constexpr CaptureMode CaptureModeTable[] = {
    {0x04, 0, 320, 200},  {0x05, 0, 320, 200},  {0x06, 1, 640, 200},  {0x08, 9, 720, 350},
    {0x0D, 2, 320, 200},  {0x0E, 3, 640, 200},  {0x0F, 4, 640, 350},  {0x10, 5, 640, 350},
    {0x11, 6, 640, 480},  {0x12, 7, 640, 480},  {0x13, 8, 320, 200},  {0x6A, 7, 800, 600},
    {0x29, 10, 800, 600}, {0x2D, 11, 640, 350}, {0x2E, 12, 640, 480}, {0x30, 13, 800, 600},
    {0x58, 14, 800, 600}, {0x59, 15, 800, 600}, {0x5E, 16, 640, 400}, {0x5F, 17, 640, 480},
    {0x62, 18, 800, 600}, {0x66, 19, 640, 400}, {0x67, 20, 640, 480}, {0x69, 21, 800, 600},
    {0x2F, 22, 640, 400}, {0x38, 23, 1024, 768}, {0x5D, 24, 1024, 768},
};
inline constexpr size_t kStandardCaptureModes = 12;

// The row of a mode among the rows the kit offers, or nullptr.
extern "C" const CaptureMode* FindCaptureMode(uint8_t biosMode);

}  // namespace pcxkit
