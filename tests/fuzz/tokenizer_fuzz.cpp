// Any bytes as one line for the line processor, longer than a file's pieces
// can be: the 49-word limit, quotes and trimming stay inside the line, and
// every copy is released.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sim/machine.h"
#include "platform/stream.h"
#include "zolt/core/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  sim::M().timeStep = 6000;
  sim::M().clockReadLimit = 100000;
  sim::RunEntry(
      [&line] {
        stream::Init();
        ProcessScriptLine(line.data());
      },
      "");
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
