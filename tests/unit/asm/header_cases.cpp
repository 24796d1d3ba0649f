// The PCX header routines (pcx_header.S) against their C++.
#include <cstring>
#include <random>

#include "pcxkit/pcx_header.h"
#include "tests/unit/asm/cases.h"
#include "tests/unit/asm/routines.h"

namespace asmcheck {
namespace {

using namespace pcxkit;
namespace r = routine;

// ---------------------------------------------------------------------------
// pcx_header.S

std::vector<TwinCase> HeaderCases() {
  // Each case runs the same calls twice, once on the assembly and once on the C++, and writes the
  // results to text in one order with the same labels. A call added on one side must be added at
  // the same place on the other.
  std::vector<TwinCase> cases;
  std::mt19937 random(Seed(128));
  for (int n = 0; n < 80; ++n) {
    DisplayType type = kDisplayTypes[random() % kDisplayTypeCount];
    // A random size replaces the table's here, while the other fields still come from a table
    // entry; below the count, entry n is taken as it stands.
    if (n >= kDisplayTypeCount) {
      type.width = static_cast<uint16_t>(random() % 1400);
      type.height = static_cast<uint16_t>(random() % 1100);
    } else {
      type = kDisplayTypes[n];
    }
    // Every third case takes the full size; the others draw from 0 up to one past it. Adding 2
    // also keeps the divisor above zero when the random width is 0.
    const uint16_t width = static_cast<uint16_t>(n % 3 == 0 ? type.width : random() % (type.width + 2));
    const uint16_t height = static_cast<uint16_t>(n % 3 == 0 ? type.height : random() % (type.height + 2));
    const DisplayType other = kDisplayTypes[random() % kDisplayTypeCount];
    // A header byte changed, or none (past 127): the first cases change
    // each byte HeaderFitsType looks at, whatever the seed.
    constexpr int kLookedAt[] = {0, 1, 2, 3, 65};
    // Draws run from 0 to 139, so 128 and up fall outside the 128-byte header and leave it as
    // built.
    const int mutated = n < 5 ? kLookedAt[n] : static_cast<int>(random() % 140);
    std::string input = "type " + Hex(&type, sizeof type) + ", " + std::to_string(width) + " x " + std::to_string(height) +
                        ", byte " + std::to_string(mutated) + " changed, against " + Hex(&other, sizeof other);
    cases.push_back(TwinCase{
        input, [] {},
        [=](Emulator& e) {
          // The EEh fill makes a header byte that the routine never writes show up in the compared
          // text.
          uint16_t t = e.Put(&type, sizeof type), o = e.Put(&other, sizeof other), header = e.Reserve(128, 0xEE);
          std::string out = Result("bytes per line", e.Call(r::kBytesPerLine, {t, width}) & 0xFFFF);
          e.Call(r::kBuildHeader, {t, width, height, header});
          out += Hex(e.Read(header, 128)) + "; ";
          out += Result("fits", e.Call(r::kHeaderFitsType, {header, t}) & 0xFF);
          out += Result("fits the other", e.Call(r::kHeaderFitsType, {header, o}) & 0xFF);
          // The byte changes only after both earlier checks, which must see the header as it was
          // built.
          if (mutated < 128) e.Write(static_cast<uint16_t>(header + mutated), "\x5A", 1);
          return out + Result("changed fits", e.Call(r::kHeaderFitsType, {header, t}) & 0xFF);
        },
        [=] {
          PcxHeader header;
          std::memset(&header, 0xEE, sizeof header);
          std::string out = Result("bytes per line", BytesPerLine(type, width));
          BuildHeader(type, width, height, header);
          out += Hex(&header, 128) + "; ";
          out += Result("fits", HeaderFitsType(header, type));
          out += Result("fits the other", HeaderFitsType(header, other));
          if (mutated < 128) reinterpret_cast<uint8_t*>(&header)[mutated] = 0x5A;
          return out + Result("changed fits", HeaderFitsType(header, type));
        }});
  }
  return cases;
}

}  // namespace

std::vector<CaseGroup> HeaderGroups() { return {{"pcx_header.S", HeaderCases}}; }

}  // namespace asmcheck
