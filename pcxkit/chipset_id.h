// Which SVGA chipset the adapter is, each found by its own sign: the Tseng
// ET4000 keeps all eight bits of its segment select register (3CDh; the
// ET3000's keeps fewer), the Paradise PVGA1A/WD90C locks and unlocks its
// bank register PR0A through PR5 (3CEh index 0Fh), and a Video Seven BIOS
// answers int 10h AX = 6F00h with BX = "V7".  The adapter does not change
// while a program stays resident, so KLIX asks once, at installation,
// before any program has set a mode, and keeps the answer.
#pragma once
#include <cstdint>

#include "pcxkit/display_types.h"

namespace pcxkit {

// Bit (1 << chipset) for each chipset found.
uint8_t IdentifyChipsets();

// Chipset::None, the modes of every VGA (and of the CGA, EGA and
// Hercules), is always there.
inline bool ChipsetIn(uint8_t chipsets, Chipset chipset) {
  return chipset == Chipset::None || (chipsets & (1 << static_cast<uint8_t>(chipset)));
}

}  // namespace pcxkit
