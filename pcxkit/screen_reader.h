// Reading the screen of a display type one plane of one scan line at a
// time, already in the PCX form of that line: bit-packed with the leftmost
// pixel in the high bits for the CGA, Hercules and planar types, one byte a
// pixel for the 256-colour types.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pcxkit/display_types.h"
#include "pcxkit/graphics_controller.h"
#include "pcxkit/svga_banks.h"
#include "pcxkit/video_span.h"
#include "pcxkit/vesa.h"

namespace pcxkit {

struct ScreenReader {
  const DisplayType* type;
  uint8_t page;
  uint16_t segment;       // the window at A000h, or a VESA mode's own
  uint16_t rowBytes;      // from one scan line to the next
  PlaneReadState planes;  // Planar types
  BankState banks;        // types of an SVGA chipset or a VESA mode
};

// The DOS build's assembly row reader (pcxkit/pc/read_plane_row.S) and
// BeginScreenReads and EndScreenReads (pcxkit/pc/screen_reader.S) know these.

// Saves and sets what the adapter needs for reading; EndScreenReads puts it
// back for the interrupted program.  The window is the VESA mode's (only
// its segment counts for the other types).
extern "C" void BeginScreenReads(const DisplayType& type, const VesaWindow& window, uint8_t page, ScreenReader& reader);
extern "C" void EndScreenReads(ScreenReader& reader);

// Direct colour: the 8-bit value of field `plane` (0 red, 1 green, 2 blue)
// of a pixel, its high bits repeated below it.
uint8_t WidenField(const DirectColour& colour, uint8_t plane, uint32_t pixel);

// Pixels x to x + width - 1 of screen row y in the given plane (of a
// direct-colour screen: of the mode kitDirect describes), into
// out[0, bytesPerLine); bits and bytes past the last pixel are zero.
extern "C" void ReadPlaneRow(ScreenReader& reader, uint8_t plane, uint16_t y, uint16_t x, uint16_t width,
                             uint16_t bytesPerLine, uint8_t* out);

// Where pixels x to x + width - 1 of row y in the given plane lie in video
// memory just as the PCX line has them: the whole bytes from x on, when x
// is the first pixel of a byte, as far as the bank they start in reaches.
// Chooses the plane and the bank for reading them.  False when no whole
// byte lies there so (x inside a byte, fewer pixels than a byte, or direct
// colour, whose pixels are taken apart into planes):
// ReadPlaneRow reads those.
extern "C" bool MapPlaneRow(ScreenReader& reader, uint8_t plane, uint16_t y, uint16_t x, uint16_t width, VideoSpan& span);

}  // namespace pcxkit
