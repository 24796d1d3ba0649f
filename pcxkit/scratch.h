// The kit's one 256-byte work buffer, used by one operation at a time: the
// encoded bytes on their way to the file while KitSaveWindow runs, the VESA
// BIOS's mode information block while a VESA screen is looked at.
#pragma once
#include <cstdint>

namespace pcxkit {

constexpr uint16_t kScratchBytes = 256;
extern uint8_t kitScratch[kScratchBytes];

}  // namespace pcxkit
