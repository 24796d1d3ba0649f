// pattern_shot TYPE FILE [W|V]: the picture the host build's kit (and its
// C++ run-length encoder and row reader) writes of the whole screen of
// display type TYPE, or with W of the inner window (V: the one from x = 8),
// drawn with the known pattern
// (tests/pattern.h).  tests/dos/test_pcx_capture.py compares it byte for
// byte with what the DOS build's assembly encoder writes of the same screen
// in DOSBox.
// pattern_shot pixels WIDTH HEIGHT COLORS, text COLUMNS ROWS, dac, direct
// WIDTH HEIGHT RED GREEN BLUE, font, owntext COLUMNS ROWS: the known pictures
// themselves on standard output (a byte a pixel; character and attribute a
// cell; 768 6-bit DAC parts; the three field values of a direct-colour
// pixel of the given field sizes; 32 glyph lines of each of the 256
// characters of the tests' own font, and the text screen shown in it), for
// the Python checks.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "pcxkit/display_types.h"
#include "pcxkit/kit.h"
#include "platform/sim/machine.h"
#include "tests/pattern.h"
#include "tests/pcx/screen_painter.h"

namespace {

using testpattern::PatternColor;

// The known pictures for the Python checks; false for a request that is none.
bool WritePicture(int argc, char** argv) {
  std::string what = argv[1];
  auto number = [argv](int i) { return static_cast<uint32_t>(std::strtoul(argv[i], nullptr, 10)); };
  std::string out;
  if (what == "pixels" && argc == 5) {
    for (uint32_t y = 0; y < number(3); ++y)
      for (uint32_t x = 0; x < number(2); ++x) out += static_cast<char>(PatternColor(x, y, number(4)));
  } else if (what == "text" && argc == 4) {
    for (uint32_t row = 0; row < number(3); ++row)
      for (uint32_t column = 0; column < number(2); ++column) {
        out += static_cast<char>(testpattern::TextChar(row, column));
        out += static_cast<char>(testpattern::TextAttr(row, column));
      }
  } else if (what == "direct" && argc == 7) {
    for (uint32_t y = 0; y < number(3); ++y)
      for (uint32_t x = 0; x < number(2); ++x)
        for (uint32_t f = 0; f < 3; ++f) out += static_cast<char>(testpattern::DirectField(x, y, f, number(4 + f)));
  } else if (what == "font" && argc == 2) {
    for (uint32_t c = 0; c < 256; ++c)
      for (uint32_t line = 0; line < 32; ++line) out += static_cast<char>(testpattern::OwnGlyph(c, line));
  } else if (what == "owntext" && argc == 4) {
    for (uint32_t row = 0; row < number(3); ++row)
      for (uint32_t column = 0; column < number(2); ++column) {
        out += static_cast<char>(testpattern::OwnChar(row, column));
        out += static_cast<char>(testpattern::OwnAttr(row, column));
      }
  } else if (what == "dac" && argc == 2) {
    for (uint32_t i = 0; i < 256; ++i)
      for (uint32_t part = 0; part < 3; ++part) out += static_cast<char>(testpattern::DacPart(i, part));
  } else {
    return false;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && WritePicture(argc, argv)) return 0;
  if (argc != 3 && !(argc == 4 && (std::string(argv[3]) == "W" || std::string(argv[3]) == "V"))) {
    std::fprintf(stderr, "usage: pattern_shot TYPE FILE [W|V] | pixels W H COLORS | text COLUMNS ROWS | dac\n");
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
  bool window = argc == 4;
  bool aligned = window && std::string(argv[3]) == "V";
  int16_t left = !window ? 0 : aligned ? testpattern::kAlignedWindowLeft : testpattern::kWindowLeft;
  int16_t top = window ? testpattern::kWindowTop : 0;
  int16_t right = static_cast<int16_t>(type.width - (window ? testpattern::kWindowRightInset : 1));
  int16_t bottom = window ? testpattern::kWindowBottom : static_cast<int16_t>(type.height - 1);
  if (pcxkit::KitSaveWindow(pcxtest::Bytes(name), left, top, right, bottom, 0) != pcxkit::kKitDone)
    return 1;
  std::ofstream(argv[2], std::ios::binary) << sim::FileContents("SHOT.PCX").value();
  return 0;
}
