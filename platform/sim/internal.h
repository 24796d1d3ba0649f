// What the parts of the simulated PC share among themselves: the DOS
// layouts that only the DOS model writes.
#pragma once
#include <cstdint>

#include "platform/sim/machine.h"

namespace sim {

namespace psp_layout {
constexpr uint16_t kTopOfMemory = 0x02;
constexpr uint16_t kHandleTable = 0x18;  // 20 bytes, FFh = unused
constexpr uint16_t kHandleTableSize = 0x32;
constexpr uint16_t kHandleTablePointer = 0x34;
constexpr uint16_t kDosCall = 0x50;    // CD 21 CB
constexpr uint16_t kFcb1 = 0x5C;
constexpr uint16_t kFcb2 = 0x6C;
}  // namespace psp_layout

namespace mcb_layout {
constexpr uint16_t kName = mcb::kName;
}

constexpr uint32_t kHundredthsPerDay = 8'640'000;
constexpr uint16_t kTopOfConventional = 0xA000;

// Text modes in which the BIOS keeps characters and attributes in memory.
bool IsTextMode(uint8_t mode);
uint16_t TextSegment(uint8_t mode);

// Whether the adapter's window at A000h, which answers reads itself, holds
// any of COUNT bytes from a linear address.
bool GraphicsWindowOverlaps(uint32_t linear, uint32_t count);

// Ends the run under way as ENDING with EXIT_CODE (-1: none) by a long jump
// back to RunEntry, as cheap as DOS taking the machine back.  No destructor
// of the frames in between runs: the programs' code keeps no object that
// has one, and neither may an entry that a test hands to RunEntry.
// Outside a run, throws std::logic_error.
[[noreturn]] void EndRun(Ending ending, int exitCode = -1);

// Fresh standard handles 0 to 4, every other handle closed.
void OpenStandardHandles();
// DOS packed date and time of the clock now.
uint16_t PackedDate();
uint16_t PackedTime();

}  // namespace sim
