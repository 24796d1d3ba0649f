// The graphics controller routines (graphics_controller.S) against their
// C++, on a VGA and an EGA.
#include <cstring>

#include "pcxkit/graphics_controller.h"
#include "platform/vga_ports.h"
#include "tests/unit/asm/cases.h"
#include "tests/unit/asm/machines.h"
#include "tests/unit/asm/routines.h"

namespace asmcheck {
namespace {

using namespace pcxkit;
namespace r = routine;

// ---------------------------------------------------------------------------
// graphics_controller.S

std::vector<TwinCase> GraphicsControllerCases() {
  std::vector<TwinCase> cases;
  for (uint32_t seed = 0; seed < 24; ++seed) {
    const Registers16 registers = seed % 3 == 2 ? Registers16::Ega : Registers16::Vga;
    const uint8_t index = static_cast<uint8_t>(seed * 37), value = static_cast<uint8_t>(seed * 91);
    const uint16_t status = static_cast<uint16_t>((seed % 2 ? 0x3D4 : 0x3B4) + vga::kStatusFromCrtc);  // colour, mono CRTC
    const uint8_t plane = static_cast<uint8_t>(seed % 4);
    std::string input = std::string(registers == Registers16::Ega ? "EGA" : "VGA") + ", seed " + std::to_string(seed) +
                        ", index " + std::to_string(index) + ", plane " + std::to_string(plane);
    cases.push_back(TwinCase{
        input, [=] { FillAdapter(seed + 500, registers); },
        [=](Emulator& e) {
          std::string out = Result("reads back", e.Call(r::kGraphicsRegistersReadBack, {}) & 0xFF);
          out += Result("read", e.Call(r::kReadGraphics, {index}) & 0xFF);
          e.Call(r::kWriteGraphics, {static_cast<uint32_t>(index & 0x0F), value});
          out += Result("attribute", e.Call(r::kReadAttributeControl, {status, static_cast<uint32_t>(0x10 + seed % 5)}) & 0xFF);
          uint16_t state = e.Reserve(4, 0xEE);
          e.Call(r::kBeginPlaneReads, {state});
          out += Hex(e.Read(state, 4)) + "; ";
          e.Call(r::kSelectPlane, {plane});
          e.Call(r::kEndPlaneReads, {state});
          return out;
        },
        [=] {
          std::string out = Result("reads back", GraphicsRegistersReadBack());
          out += Result("read", ReadGraphics(index));
          WriteGraphics(static_cast<uint8_t>(index & 0x0F), value);
          out += Result("attribute", ReadAttributeControl(status, static_cast<uint8_t>(0x10 + seed % 5)));
          PlaneReadState state;
          std::memset(&state, 0xEE, sizeof state);
          BeginPlaneReads(state);
          out += Hex(&state, 4) + "; ";
          SelectPlane(plane);
          EndPlaneReads(state);
          return out;
        }});
  }
  return cases;
}

}  // namespace

std::vector<CaseGroup> GraphicsControllerGroups() {
  return {{"graphics_controller.S", GraphicsControllerCases}};
}

}  // namespace asmcheck
