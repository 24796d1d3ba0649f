// Reading the VGA's palette: the DAC, and the colours the attribute
// controller's palette registers pick from it.
#pragma once
#include <cstdint>

#include "pcxkit/display_types.h"

namespace pcxkit {

// count colours from DAC register first on, as 8-bit red, green, blue.
extern "C" void ReadDac(uint8_t first, uint16_t count, uint8_t* rgb);

// The colours of the type's 2, 4 or 16 pixel values, through the palette
// registers and the colour select register, into palette (3 bytes each).
extern "C" void ReadVgaAttributeColors(const DisplayType& type, uint8_t* palette);

}  // namespace pcxkit
