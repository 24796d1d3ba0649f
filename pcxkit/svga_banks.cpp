// The SVGA chipsets' bank registers, saved, moved and given back.  The DOS
// build has this in assembly (pcxkit/pc/svga_banks.S): it is resident, and
// compiled 16-bit code is mostly operand-size prefixes.  This is its
// meaning, for the host build and the unit tests; the two keep the same
// order of every register access.
#include "pcxkit/svga_banks.h"

#include "pcxkit/graphics_controller.h"
#include "platform/vga_ports.h"
#include "platform/bios.h"
#include "platform/ports.h"

namespace pcxkit {

namespace {

// Moves the sequencer index and leaves it there, so BeginBankedReads saves the program's index
// before its first call.
uint8_t ReadSequencer(uint8_t index) {
  ports::Out(vga::kSequencerIndex, index);
  return ports::In(vga::kSequencerData);
}

void WriteSequencer(uint8_t index, uint8_t value) {
  ports::Out(vga::kSequencerIndex, index);
  ports::Out(vga::kSequencerData, value);
}

}  // namespace

void BeginBankedReads(Chipset chipset, const VesaWindow& window, BankState& state) {
  state.chipset = chipset;
  // Matches no bank chosen so far, so the first SelectReadBank sets the hardware even for bank 0.
  state.current = kNoBank;
  state.window = window;
  switch (chipset) {
    case Chipset::Vesa:
      state.savedPosition = bios::VesaWindowPosition(window.number);
      break;
    case Chipset::Tseng:
      state.saved[0] = ports::In(vga::kTsengSegment);
      break;
    case Chipset::Paradise:
      state.index = ports::In(vga::kGraphicsIndex);
      // The lock's old value must be read before it is overwritten, and the bank register only
      // after the unlocking.
      state.saved[0] = ReadGraphics(vga::kParadiseLock);
      WriteGraphics(vga::kParadiseLock, vga::kParadiseUnlocked);
      state.saved[1] = ReadGraphics(vga::kParadiseBankA);
      break;
    case Chipset::Video7:
      state.index = ports::In(vga::kSequencerIndex);
      state.saved[0] = ReadSequencer(vga::kVideo7Extensions);
      WriteSequencer(vga::kVideo7Extensions, vga::kVideo7Enable);
      state.saved[1] = ReadSequencer(vga::kVideo7PageSelect);
      state.saved[2] = ReadSequencer(vga::kVideo7BankHigh);
      state.saved[3] = ports::In(vga::kMiscOutputRead);
      break;
    case Chipset::None:
      break;
  }
}

void SelectReadBank(BankState& state, uint8_t bank) {
  // Neighbouring rows mostly share a bank, and this spares them the port writes or the BIOS call.
  if (bank == state.current) return;
  state.current = bank;
  switch (state.chipset) {
    case Chipset::Vesa:
      // With 16 units per 64 KB, bank 3 goes to position 48.
      bios::SetVesaWindowPosition(state.window.number, static_cast<uint16_t>(bank * state.window.unitsPer64K));
      break;
    case Chipset::Tseng:
      // The low four bits stay as the program had them: a saved 21h and bank 3 give 31h.
      ports::Out(vga::kTsengSegment, static_cast<uint8_t>((state.saved[0] & 0x0F) | bank << 4));
      break;
    case Chipset::Paradise:
      // Sixteen 4 KB units make a 64 KB bank, so bank 3 is written as 30h.
      WriteGraphics(vga::kParadiseBankA, static_cast<uint8_t>(bank << 4));
      break;
    case Chipset::Video7: {
      // The bank number is spread over three registers, whose other bits come from the saved
      // values. Bank 6 (110b) clears the page select bit, sets the miscellaneous page bit and
      // makes high 1, so the low half of the last register becomes 0101b.
      uint8_t high = static_cast<uint8_t>((bank >> 2) & 3);
      WriteSequencer(vga::kVideo7PageSelect, static_cast<uint8_t>((state.saved[1] & ~1u) | (bank & 1)));
      ports::Out(vga::kMiscOutputWrite, static_cast<uint8_t>((state.saved[3] & ~vga::kMiscPageBit) |
                                                             ((bank & 2) ? vga::kMiscPageBit : 0)));
      // Both halves: the single-bank layout reads through the write bits.
      WriteSequencer(vga::kVideo7BankHigh, static_cast<uint8_t>((state.saved[2] & 0xF0) | high << 2 | high));
      break;
    }
    case Chipset::None:
      break;
  }
}

// Needs the state BeginBankedReads filled, but no bank need have been selected: the saved values
// are written back regardless.
void EndBankedReads(const BankState& state) {
  switch (state.chipset) {
    case Chipset::Vesa:
      bios::SetVesaWindowPosition(state.window.number, state.savedPosition);
      break;
    case Chipset::Tseng:
      ports::Out(vga::kTsengSegment, state.saved[0]);
      break;
    case Chipset::Paradise:
      // The bank goes back while the registers are still unlocked, then the lock, and the index
      // last because both writes move it.
      WriteGraphics(vga::kParadiseBankA, state.saved[1]);
      WriteGraphics(vga::kParadiseLock, state.saved[0]);
      ports::Out(vga::kGraphicsIndex, state.index);
      break;
    case Chipset::Video7:
      WriteSequencer(vga::kVideo7PageSelect, state.saved[1]);
      WriteSequencer(vga::kVideo7BankHigh, state.saved[2]);
      ports::Out(vga::kMiscOutputWrite, state.saved[3]);
      // Extensions the program already had on stay on. Turning them off has to wait until the two
      // extension registers above are restored.
      if (!(state.saved[0] & 1)) WriteSequencer(vga::kVideo7Extensions, vga::kVideo7Disable);
      ports::Out(vga::kSequencerIndex, state.index);
      break;
    case Chipset::None:
      break;
  }
}

}  // namespace pcxkit
