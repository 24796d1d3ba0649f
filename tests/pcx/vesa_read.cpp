// vesa_read CASES SCREENS: what the host build's VESA mode reader (the C++
// twin) makes of each record of CASES, in VESAREAD's form (the mode in
// force, FFFFh for no VESA BIOS; the mode with a block; the 256-byte
// block), into SCREENS, with the DirectColour it filled: 30 bytes a record.  tests/dos/test_vesa_reader.py
// holds it and the DOS build's assembly reader to the same screens.
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "pcxkit/vesa.h"
#include "platform/sim/machine.h"

namespace {
constexpr uint16_t kNoVesaBios = 0xFFFF;
constexpr size_t kRecordBytes = 4 + 256;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  std::string cases((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream out(argv[2], std::ios::binary);
  for (size_t at = 0; at + kRecordBytes <= cases.size(); at += kRecordBytes) {
    auto word = [&cases, at](size_t offset) {
      return static_cast<uint16_t>(static_cast<uint8_t>(cases[at + offset]) |
                                   static_cast<uint8_t>(cases[at + offset + 1]) << 8);
    };
    sim::Reset();
    auto& g = sim::M().graphics;
    g.vesaBios = word(0) != kNoVesaBios;
    g.vesaMode = word(0);
    std::array<uint8_t, 256>& info = g.vesaModeInfo[word(2)];
    for (size_t i = 0; i < info.size(); ++i) info[i] = static_cast<uint8_t>(cases[at + 4 + i]);
    uint8_t buffer[256];
    pcxkit::kitDirect = pcxkit::DirectColour{};
    pcxkit::VesaScreen screen = pcxkit::ReadVesaScreen(buffer);
    out.write(reinterpret_cast<const char*>(&screen), sizeof screen);
    out.write(reinterpret_cast<const char*>(&pcxkit::kitDirect), sizeof pcxkit::kitDirect);
  }
  return out ? 0 : 1;
}
