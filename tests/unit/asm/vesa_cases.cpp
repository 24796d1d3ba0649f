// The VESA mode reader (vesa.S) against its C++.
#include <random>

#include "asm_offsets.h"
#include "pcxkit/vesa.h"
#include "platform/sim/machine.h"
#include "tests/unit/asm/cases.h"
#include "tests/unit/asm/image.h"
#include "tests/unit/asm/machines.h"
#include "tests/unit/asm/routines.h"

namespace asmcheck {
namespace {

using namespace pcxkit;
namespace r = routine;

// ---------------------------------------------------------------------------
// vesa.S: every mode of the cases, and blocks with each field changed.

std::vector<TwinCase> VesaCases() {
  std::vector<TwinCase> cases;
  std::mt19937 random(Seed(0x4F01));
  auto add = [&cases](const std::string& input, std::function<void()> build) {
    cases.push_back(TwinCase{input, std::move(build),
                             [](Emulator& e) {
                               uint16_t screen = e.Reserve(VESA_SCREEN_SIZE, 0xEE), info = e.Reserve(256, 0xEE);
                               uint32_t returned = e.Call(r::kReadVesaScreen, {screen, info});
                               return Result("returned the screen", (returned & 0xFFFF) == screen) +
                                      Hex(e.Read(screen, VESA_SCREEN_SIZE)) + " direct " +
                                      Hex(e.Read(SymbolAddress(r::kKitDirect), DIRECT_BYTES));
                             },
                             [] {
                               uint8_t info[256];
                               VesaScreen screen = ReadVesaScreen(info);
                               return Result("returned the screen", 1) + Hex(&screen, sizeof screen) + " direct " +
                                      Hex(&kitDirect, sizeof kitDirect);
                             }});
  };
  add("no VESA BIOS", [] {});
  for (size_t i = 0; i < VesaModes().size(); ++i) {
    const pcxtest::VesaMode mode = VesaModes()[i];
    add("mode case " + std::to_string(i), [mode] {
      sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
      pcxtest::SetVesaMode(mode, 0x62);
    });
  }
  add("mode 3 in force", [] {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
    pcxtest::SetVesaMode(VesaModes()[0], 0x62);
    sim::M().graphics.vesaMode = 0x0003;
  });
  add("a mode without a block", [] {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
    pcxtest::SetVesaMode(VesaModes()[0], 0x62);
    sim::M().graphics.vesaMode = 0x4101;  // with the linear frame buffer bit
  });
  add("a granularity of 0", [] {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
    pcxtest::VesaMode mode = VesaModes()[0];
    mode.granularityKb = 0;
    pcxtest::SetVesaMode(mode, 0x62);
  });
  add("a mode of 100h up without a block", [] {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
    pcxtest::SetVesaMode(VesaModes()[0], 0x62);
    sim::M().graphics.vesaMode = 0x0155;
  });
  add("a direct-colour field past the pixel's top bit", [] {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
    pcxtest::SetVesaMode(VesaModes()[8], 0x62);
    sim::M().graphics.vesaModeInfo[VesaModes()[8].number][32] = 0xFE;  // red at bit 254: beyond any pixel
  });
  // Each limit the reader checks, just outside it, whatever the seed: window
  // A unreadable (B is read), neither readable, a 32 KB window, granularities
  // of 3 and 128 KB; a direct-colour mode of 8 or 40 bits a pixel, a red
  // field of 9 bits.
  for (size_t mode : {size_t{0}, size_t{8}}) {
    for (auto [field, value] : {std::pair{2, 0}, std::pair{6, 32}, std::pair{4, 3}, std::pair{4, 128}}) {
      add("mode case " + std::to_string(mode) + " with byte " + std::to_string(field) + " = " + std::to_string(value),
          [mode, field, value] {
            sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
            pcxtest::SetVesaMode(VesaModes()[mode], 0x62);
            sim::M().graphics.vesaModeInfo[VesaModes()[mode].number][field] = static_cast<uint8_t>(value);
          });
    }
  }
  add("neither window readable", [] {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
    pcxtest::SetVesaMode(VesaModes()[0], 0x62);
    sim::M().graphics.vesaModeInfo[VesaModes()[0].number][2] = 0;
    sim::M().graphics.vesaModeInfo[VesaModes()[0].number][3] = 0;
  });
  for (auto [field, value] : {std::pair{25, 8}, std::pair{25, 40}, std::pair{31, 9}}) {
    add("a direct-colour mode with byte " + std::to_string(field) + " = " + std::to_string(value), [field, value] {
      sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
      pcxtest::SetVesaMode(VesaModes()[8], 0x62);
      sim::M().graphics.vesaModeInfo[VesaModes()[8].number][field] = static_cast<uint8_t>(value);
    });
  }
  // The mode attributes' bits, each left out once, whatever the seed: not
  // supported, no resolution given, text, and windows not offered.
  for (uint8_t attributes : {0x1A, 0x19, 0x0B, 0x5B}) {
    add("mode attributes " + std::to_string(attributes), [attributes] {
      sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
      pcxtest::SetVesaMode(VesaModes()[0], 0x62);
      sim::M().graphics.vesaModeInfo[VesaModes()[0].number][0] = attributes;
    });
  }
  const int fields[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 24, 25, 27,
                        31, 32, 33, 34, 35, 36, 25, 25, 27};  // the direct-colour fields
  const size_t usable[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int n = 0; n < 200; ++n) {
    const pcxtest::VesaMode mode = VesaModes()[usable[random() % 10]];
    const int field = fields[random() % (sizeof fields / sizeof fields[0])];
    const uint8_t value = static_cast<uint8_t>(random() % 4 == 0 ? random() % 4 : random());
    add("mode " + std::to_string(mode.number) + " with byte " + std::to_string(field) + " = " + std::to_string(value),
        [mode, field, value] {
          sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
          pcxtest::SetVesaMode(mode, 0x62);
          sim::M().graphics.vesaModeInfo[mode.number][field] = value;
        });
  }
  return cases;
}

}  // namespace

std::vector<CaseGroup> VesaGroups() { return {{"vesa.S", VesaCases}}; }

}  // namespace asmcheck
