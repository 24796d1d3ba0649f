// What the kit can learn from the adapter itself: which SVGA chipset it
// is, and whether the screen it shows now is text.
#pragma once
#include <cstdint>

#include "pcxkit/display_types.h"

namespace pcxkit {

// True when the adapter is of the chipset, each found by its own sign:
// the Tseng ET4000 keeps all eight bits of its segment select register
// (3CDh; the ET3000's keeps fewer), the Paradise PVGA1A/WD90C locks and
// unlocks its bank register PR0A through PR5 (3CEh index 0Fh), and a Video
// Seven BIOS answers int 10h AX = 6F00h with BX = "V7".  Chipset::None
// (the VGA's own modes) is always there.
bool ChipsetPresent(Chipset chipset);

// The text buffer of the screen when the adapter shows text: on an EGA/VGA
// whose registers read back, the graphics controller's miscellaneous
// register (index 06h: bit 0 graphics, bits 2-3 the memory map) and the
// attribute controller's mode control (index 10h bit 0 graphics) say so.
// 0 for graphics, and where the adapter cannot tell (an EGA, whose
// registers are write-only).
uint16_t ShownTextSegment();

}  // namespace pcxkit
