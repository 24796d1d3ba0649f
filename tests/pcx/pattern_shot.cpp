// pattern_shot TYPE FILE [W]: the picture the host build's kit (and its C++
// run-length encoder and row reader) writes of the whole screen of display
// type TYPE, or with W of PCXSHOT's inner window, drawn with the DOS
// helpers' pattern (tests/dos/helpers/test_pattern.h).
// tests/dos/test_pcx_capture.py compares it byte for byte with what the DOS
// build's assembly encoder writes of the same screen in DOSBox.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "pcxkit/display_types.h"
#include "pcxkit/kit.h"
#include "platform/sim/machine.h"
#include "tests/pcx/screen_painter.h"

namespace {

// The same colours as test_pattern.h's PatternColor.
uint8_t PatternColor(uint32_t x, uint32_t y, uint32_t colors) {
  if ((y & 15) < 2) return static_cast<uint8_t>((y >> 4) & (colors - 1));
  return static_cast<uint8_t>(((x >> 2) + (y >> 1) * 3 + ((x * y) >> 7)) & (colors - 1));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "W")) {
    std::fprintf(stderr, "usage: pattern_shot TYPE FILE [W]\n");
    return 2;
  }
  int16_t number = static_cast<int16_t>(std::atoi(argv[1]));
  if (number < 0 || number >= pcxkit::kDisplayTypeCount) return 2;
  const pcxkit::DisplayType& type = pcxkit::kDisplayTypes[number];
  uint32_t colors = 1u << (type.bitsPerPixel * type.planes);
  sim::Reset();
  pcxtest::Paint(type, [colors](int x, int y) {
    return PatternColor(static_cast<uint32_t>(x), static_cast<uint32_t>(y), colors);
  });
  std::string name = pcxtest::Counted("SHOT.PCX");
  pcxkit::KitSetDisplay(number);
  // PCXSHOT's inner window (test_pattern.h).
  bool window = argc == 4;
  int16_t left = window ? 3 : 0, top = window ? 5 : 0;
  int16_t right = static_cast<int16_t>(type.width - (window ? 6 : 1));
  int16_t bottom = window ? 150 : static_cast<int16_t>(type.height - 1);
  if (pcxkit::KitSaveWindow(pcxtest::Bytes(name), left, top, right, bottom, 0) != pcxkit::kKitDone)
    return 1;
  std::ofstream(argv[2], std::ios::binary) << sim::FileContents("SHOT.PCX").value();
  return 0;
}
