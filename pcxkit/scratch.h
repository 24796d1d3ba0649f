// The kit's one 256-byte work buffer, used for one thing at a time: the
// VESA BIOS's mode information block while a VESA screen is looked at,
// then the zero-terminated file name until the file is created or opened,
// then the encoded bytes on their way to the file.
#pragma once
#include <cstdint>

namespace pcxkit {

constexpr uint16_t kScratchBytes = 256;
extern "C" uint8_t kitScratch[kScratchBytes];

}  // namespace pcxkit
