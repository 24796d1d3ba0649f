// Any bytes as DOS's memory arena: they overwrite the standard machine's
// MCB chain, PSPs and environments from the first MCB on, and inc and dec
// run on what is left.  Whatever the chain holds, they end, write at most
// the five digits of one value, and never read without bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sim/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr uint16_t kArena = 0x0100;  // the standard machine's first MCB
  uint16_t zolt = sim::M().psp;
  // The bytes go over the blocks below ZOLT's own PSP; ZOLT's parent field
  // stays where the bytes cannot reach it unless they are many.
  sim::PutBytes(kArena, 0, std::string_view(reinterpret_cast<const char*>(data), size));
  sim::SetWord(zolt, psp::kParent, sim::M().shellPsp);
  for (const char* tail : {" inc n", " dec comspec", " inc path"}) {
    sim::M().farWrites = 0;
    sim::M().farReads = 0;
    sim::Run(tail);
    if (sim::M().ending != sim::Ending::Exited) std::abort();
    if (sim::M().farWrites > 5) std::abort();
    // At most one MCB a paragraph up to FFFFh, each with its 128-byte test.
    if (sim::M().farReads > 65536u * 140) std::abort();
  }
  // The machine goes back as built before the input ends: what the run
  // allocated is released within the input, so libFuzzer sees as many
  // releases as allocations and does not run the input again hunting a
  // leak.  The next input starts from the machine as built.
  sim::Reset();
  return 0;
}
