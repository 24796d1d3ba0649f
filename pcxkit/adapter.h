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
uint16_t ShownTextSegment();

}  // namespace pcxkit
