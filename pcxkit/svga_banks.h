// The 64 KB window at A000h onto the video memory of the SVGA chipsets'
// 256-colour modes: saving the chipset's bank registers, moving the read
// bank, and putting everything back for the interrupted program.
//
// Tseng ET4000: segment select 3CDh, read bank in bits 4-7.
// Paradise PVGA1A/WD90C: PR0A (3CEh index 09h) in 4 KB units, reachable
//   once PR5 (index 0Fh) holds 05h; the single-window layout the BIOS sets.
// Video Seven: bank bit 0 in sequencer index F9h bit 0, bit 1 in the
//   miscellaneous output register bit 5, bits 2-3 in sequencer index F6h
//   (bits 0-1 for writes, 2-3 for reads), with the extensions enabled
//   through sequencer index 06h.  Written from the chipset's register
//   reference; DOSBox has no Video Seven, so this path is untested there.
// VESA: the mode's readable window, moved with int 10h 4F05h in units of
//   its granularity, and put back where the program had it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pcxkit/display_types.h"
#include "pcxkit/vesa.h"

namespace pcxkit {

constexpr uint8_t kNoBank = 0xFF;  // BankState::current before the first choice

struct BankState {
  Chipset chipset;
  uint8_t current;    // the bank the window shows now; FFh before the first choice
  uint8_t index;      // the sequencer or graphics index the program left
  uint8_t saved[4];   // the chipset's registers as the program left them
  VesaWindow window;  // VESA
  uint16_t savedPosition;
};

extern "C" void BeginBankedReads(Chipset chipset, const VesaWindow& window, BankState& state);
extern "C" void SelectReadBank(BankState& state, uint8_t bank);
extern "C" void EndBankedReads(const BankState& state);

}  // namespace pcxkit
