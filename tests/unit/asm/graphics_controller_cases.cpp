// The graphics controller routines (graphics_controller.S) against their
// C++, on a VGA and an EGA.
#include <cstring>

#include "pcxkit/adapter.h"
#include "pcxkit/graphics_controller.h"
#include "platform/bda.h"
#include "platform/vga_ports.h"
#include "platform/sim/machine.h"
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
  // Adapter, CRTC and plane repeat every 12 seeds, so 24 seeds go through each pattern twice, with
  // other indices and values. Plane and CRTC are tied: even seeds give 3B4h with planes 0 and 2,
  // odd ones 3D4h with planes 1 and 3.
  for (uint32_t seed = 0; seed < 24; ++seed) {
    const Registers16 registers = seed % 3 == 2 ? Registers16::Ega : Registers16::Vga;
    // Both wrap at 256: seed 7 gives index 259 - 256 = 3 and value 637 - 512 = 125.
    const uint8_t index = static_cast<uint8_t>(seed * 37), value = static_cast<uint8_t>(seed * 91);
    const uint16_t status = static_cast<uint16_t>((seed % 2 ? 0x3D4 : 0x3B4) + vga::kStatusFromCrtc);  // colour, mono CRTC
    const uint8_t plane = static_cast<uint8_t>(seed % 4);
    std::string input = std::string(registers == Registers16::Ega ? "EGA" : "VGA") + ", seed " + std::to_string(seed) +
                        ", index " + std::to_string(index) + ", plane " + std::to_string(plane);
    cases.push_back(TwinCase{
        input, [=] { FillAdapter(seed + 500, registers); },
        [=](Emulator& e) {
          // Call returns all of EAX, but a byte result fills only AL, so the rest is masked off
          // before comparing.
          std::string out = Result("reads back", e.Call(r::kGraphicsRegistersReadBack, {}) & 0xFF);
          out += Result("read", e.Call(r::kReadGraphics, {index}) & 0xFF);
          // Reads take the index whole, writes only its low four bits: seed 1 reads 25h and writes
          // 05h.
          e.Call(r::kWriteGraphics, {static_cast<uint32_t>(index & 0x0F), value});
          out += Result("attribute", e.Call(r::kReadAttributeControl, {status, static_cast<uint32_t>(0x10 + seed % 5)}) & 0xFF);
          // Filled with EEh like the C++ side's PlaneReadState, so a byte that only one side
          // writes shows up in the text.
          uint16_t state = e.Reserve(4, 0xEE);
          e.Call(r::kBeginPlaneReads, {state});
          out += Hex(e.Read(state, 4)) + "; ";
          e.Call(r::kSelectPlane, {plane});
          e.Call(r::kEndPlaneReads, {state});
          return out;
        },
        [=] {
          // The calls keep the order and labels of the emulator's side, since a later one may find
          // what an earlier one left.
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

// Every memory map and graphics bit of the graphics controller and the
// attribute controller, behind either CRTC, on a VGA and an EGA.
std::vector<TwinCase> AdapterCases() {
  std::vector<TwinCase> cases;
  for (Registers16 registers : {Registers16::Vga, Registers16::Ega})
    for (uint8_t misc = 0; misc < 16; ++misc)
      for (uint8_t modeControl : {0x00, 0x01, 0x0C})
        for (uint16_t crtc : {0x3D4, 0x3B4}) {
          // Odd miscellaneous values run behind 3D4h only, which leaves 144 of the 192
          // combinations.
          if (crtc == 0x3B4 && (misc & 1)) continue;
          std::string input = std::string(registers == Registers16::Vga ? "VGA" : "EGA") + ", miscellaneous " +
                              std::to_string(misc) + ", mode control " + std::to_string(modeControl) + ", CRTC " +
                              std::to_string(crtc);
          cases.push_back(TwinCase{input,
                                   [=] {
                                     // The fill comes first so that the registers set below keep
                                     // their values. Its seed differs for each pair of
                                     // miscellaneous and mode control; both CRTC ports get the
                                     // same one.
                                     FillAdapter(misc * 7u + modeControl, registers);
                                     auto& g = sim::M().graphics;
                                     // Bit 5 goes on with bit 2, so half the cases have a bit set
                                     // above the four counted through: 3 stays 03h, 5 becomes 25h.
                                     g.graphics[vga::kMiscellaneous] = static_cast<uint8_t>(misc | (misc & 4 ? 0x20 : 0));
                                     g.attribute[vga::kModeControl] = modeControl;
                                     // ShownTextSegment takes no arguments, so the port reaches
                                     // both twins through the BIOS data area.
                                     sim::SetWord(bda::kSegment, bda::kCrtcPort, crtc);
                                   },
                                   [](Emulator& e) { return Result("segment", e.Call(r::kShownTextSegment, {}) & 0xFFFF); },
                                   [] { return Result("segment", ShownTextSegment()); }});
        }
  return cases;
}

}  // namespace

std::vector<CaseGroup> GraphicsControllerGroups() {
  return {{"graphics_controller.S", GraphicsControllerCases}, {"adapter.S", AdapterCases}};
}

}  // namespace asmcheck
