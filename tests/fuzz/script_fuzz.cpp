// Any bytes as a script file, run by ZOLT in the simulated PC: every line is
// read, tokenized and dispatched to the real commands.  No crash, no access
// outside a buffer, and every word copy released.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sim/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Waits end quickly: each clock read moves a minute on.
  sim::M().timeStep = 6000;
  sim::M().clockReadLimit = 100000;
  sim::PushKeys("yn1");
  sim::AddFile("FUZZ.ZLT", std::string_view(reinterpret_cast<const char*>(data), size));
  sim::Run(" fuzz.zlt");
  // A run cut short inside a command (a key wanted and none left, the
  // clock polled past its limit) leaves that command's copies behind, as
  // DOS ending a program would; only a run that ended by itself must have
  // released every one.
  if (sim::EndedByItself() && sim::LiveBlocks() != 0) std::abort();
  // The machine goes back as built before the input ends: what the run
  // allocated is released within the input, so libFuzzer sees as many
  // releases as allocations and does not run the input again hunting a
  // leak.  The next input starts from the machine as built.
  sim::Reset();
  return 0;
}
