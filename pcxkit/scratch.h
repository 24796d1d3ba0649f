// The kit's one 512-byte work buffer, used for one thing at a time: the
// VESA BIOS's mode information block while a VESA screen is looked at,
// then the zero-terminated file name until the file is created or opened,
// then the encoded bytes on their way to the file.  It holds a whole disk
// sector, so that each write of a picture (the header with the first
// encoded bytes, then each full buffer) covers whole sectors from a sector's
// start: DOS then writes them straight to the disk, where a part of a
// sector costs a read of the sector into DOS's buffers first (on FreeDOS,
// a partial write reads the sector even at the file's end).
#pragma once
#include <cstdint>

namespace pcxkit {

constexpr uint16_t kScratchBytes = 512;
extern "C" uint8_t kitScratch[kScratchBytes];

}  // namespace pcxkit
