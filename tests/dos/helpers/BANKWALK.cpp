// BANKWALK: the PCX kit's bank code on the registers of each SVGA chipset
// in turn, whatever the adapter: for the Tseng, the Paradise and the Video
// Seven it begins, chooses the banks of kWalk and ends, after the signal
// "TSENG", "PARADISE" or "VIDEO7" on the debug console; "DONE" follows the
// last.  A test reads the port accesses from the emulator's trace, which
// shows the register order even for a chipset the emulator does not have.
#include <cstdint>

#include "pcxkit/svga_banks.h"
#include "platform/program.h"
#include "platform/stream.h"
#include "tests/dos/helpers/note.h"

namespace {

// Every bank bit of each chipset, the same bank twice (no second write),
// and back to bank 0.
constexpr uint8_t kWalk[] = {0, 1, 1, 2, 4, 8, 15, 0};

void Walk(pcxkit::Chipset chipset, const char* name) {
  note::Signal(name);
  pcxkit::BankState state;
  pcxkit::BeginBankedReads(chipset, pcxkit::VesaWindow{0xA000, 0, 1, 0}, state);
  for (uint8_t bank : kWalk) pcxkit::SelectReadBank(state, bank);
  pcxkit::EndBankedReads(state);
}

}  // namespace

void ProgramMain() {
  Walk(pcxkit::Chipset::Tseng, "TSENG");
  Walk(pcxkit::Chipset::Paradise, "PARADISE");
  Walk(pcxkit::Chipset::Video7, "VIDEO7");
  note::Signal("DONE");
  ExitProgram(0);
}
