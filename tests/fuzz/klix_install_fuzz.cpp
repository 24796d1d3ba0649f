// Any bytes as KLIX's environment and command tail, through the whole
// main level: the first byte says how many of the rest (up to 127) are the
// tail, and the others become the environment block, cut to what its MCB
// holds.  Whatever they say, KLIX ends (installed, refused or done), reads
// the environment only within its block's first 32 KB, and a copy it
// installed holds a drive prefix of a letter, ":" and "\", or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "klix/record.h"
#include "platform/sim/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t tailLength = data[0] % 128;
  if (tailLength > size - 1) tailLength = size - 1;
  std::string tail(reinterpret_cast<const char*>(data + 1), tailLength);
  std::string_view rest(reinterpret_cast<const char*>(data + 1 + tailLength), size - 1 - tailLength);
  sim::Machine& m = sim::M();
  uint16_t environment = sim::EnvironmentOf(m.psp);
  uint16_t room = static_cast<uint16_t>(sim::Word(static_cast<uint16_t>(environment - 1), mcb::kSize) * 16);
  sim::PutBytes(environment, 0, rest.substr(0, room));
  for (char& c : tail)
    if (c == '\r') c = ' ';  // DOS ends the tail at its CR
  sim::Run(tail);
  if (m.ending != sim::Ending::Exited && m.ending != sim::Ending::StayedResident) std::abort();
  if (m.ending == sim::Ending::StayedResident) {
    const ResidentRecord& record = Own();
    if (record.forcedDriveSet) {
      char letter = record.forcedDrivePrefix[0];
      if (letter < 'A' || letter > 'Z' || std::string_view(record.forcedDrivePrefix + 1) != ":\\")
        std::abort();
    } else if (record.forcedDrivePrefix[0] != '\0') {
      std::abort();
    }
  }
  sim::Reset();
  return 0;
}
