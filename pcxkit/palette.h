// The colours of the screen, as PCX pictures keep them: red, green, blue
// triples of 8 bits.  The palette buffer between KitGetPalette and
// KitWritePalette holds exactly the bytes that go into the file: the 48
// bytes of the header's colour map (16 triples; the CGA and two-colour
// types fill the first 4 or 2 and leave the rest zero).  The 256-colour
// types' 768 bytes stay in the DAC until KitWritePalette copies them into
// the file's trailer: nothing is stored in the buffer for them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pcxkit/display_types.h"
#include "pcxkit/pcx_header.h"

namespace pcxkit {

// The colours of the IRGB monitors of the CGA and the EGA's 200-line modes:
// each of red, green and blue AAh when its bit is set, 55h more with the
// intensity bit; an RGBI monitor shows colour 6 as brown (green 55h), not
// dark yellow.
constexpr uint8_t kRgbiPrimary = 0xAA;
constexpr uint8_t kRgbiIntensity = 0x55;
constexpr uint8_t kRgbiBrown = 6;

// Bytes of the palette buffer a display type uses: 48, 768, or 0 for a
// type without colours to read.
extern "C" uint16_t PaletteBytes(const DisplayType& type);

// The colours a type shows when nothing can be read back: the 16 RGBI
// colours of the CGA (which the EGA BIOS's default palettes give too),
// black and white for the two-colour types, or for mode 0Fh the EGA BIOS's
// monochrome levels: plane 0 normal (grey), plane 2 intensified (white).
constexpr uint8_t kMonochromeMode = 0x0F;
extern "C" void DefaultColorMap(const DisplayType& type, uint8_t* colorMap);

// Reads the current colours for the type into palette (PaletteBytes of
// them).  False for a type without a palette: nothing is written then.
extern "C" bool ReadScreenPalette(const DisplayType& type, uint8_t* palette);

}  // namespace pcxkit
