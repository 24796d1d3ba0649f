// What the kit can learn from the adapter itself: whether the screen it
// shows now is text.
#pragma once
#include <cstdint>

#include "pcxkit/display_types.h"

namespace pcxkit {

// The text buffer of the screen when the adapter shows text: on an EGA/VGA
// whose registers read back, the graphics controller's miscellaneous
// register (index 06h: bit 0 graphics, bits 2-3 the memory map) and the
// attribute controller's mode control (index 10h bit 0 graphics) say so.
// 0 for graphics, and where the adapter cannot tell (an EGA, whose
// registers are write-only).
extern "C" uint16_t ShownTextSegment();

constexpr uint8_t kMiscGraphics = 0x01;       // graphics controller index 06h
constexpr uint8_t kAttributeGraphics = 0x01;  // attribute controller index 10h
// The memory map (bits 2-3): 0 and 1 are A000h, 2 is B000h, 3 is B800h, so
// the map's bits times 200h are the segment's distance from A000h.
constexpr uint8_t kMemoryMap = 0x0C;
constexpr uint8_t kMapAboveA000 = 0x08;
constexpr uint16_t kMapSegmentsPerBit = 0x200;

}  // namespace pcxkit
