// Any bytes as a VGA's registers: CRTC 00h-18h, the sequencer's clocking
// and memory modes, the graphics mode and miscellaneous registers, the
// attribute controller's mode control, colour plane enable and panning,
// then which of the table's EGA/VGA types (0Dh to 13h) is asked for.  The
// kit takes the screen only as plain lines it can read: at most the
// widest screen, inside the 64 KB of a plane, of the type's kind; and then
// a corner of it is saved.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pcxkit/display_types.h"
#include "pcxkit/kit.h"
#include "pcxkit/kit_state.h"
#include "pcxkit/shown_screen.h"
#include "platform/sim/machine.h"
#include "tests/pcx/screen_painter.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

constexpr size_t kRegisters = 0x19 + 7;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kRegisters + 1) return 0;
  static bool ready = false;
  if (!ready) {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar);
    ready = true;
  }
  // The port logs would grow from input to input.
  sim::M().portWrites.clear();
  sim::M().portReads.clear();
  auto& g = sim::M().graphics;
  for (size_t i = 0; i < 0x19; ++i) g.crtc[i] = data[i];
  g.sequencer[1] = data[0x19];
  g.sequencer[4] = data[0x1A];
  g.graphics[5] = data[0x1B];
  g.graphics[6] = data[0x1C];
  g.attribute[0x10] = data[0x1D];
  g.attribute[0x12] = data[0x1E];
  g.attribute[0x13] = data[0x1F];
  int16_t displayType = static_cast<int16_t>(2 + data[kRegisters] % 7);  // 0Dh to 13h

  pcxkit::DisplayType type;
  pcxkit::VesaWindow window;
  bool known = pcxkit::Describe(displayType, type, window);
  Check((pcxkit::KitSetDisplay(displayType) == pcxkit::kKitDone) == known);
  if (!known) return 0;
  const pcxkit::ShownScreen& shown = pcxkit::kitShown;
  Check(type.width >= 4 && type.width <= pcxkit::kWidestScreen && type.height >= 1 && window.lineBytes >= 2);
  bool planar = type.memory == pcxkit::VideoMemory::Planar;
  Check(displayType == 8 ? type.memory == pcxkit::VideoMemory::Linear || type.memory == pcxkit::VideoMemory::Unchained
                         : planar);
  Check(shown.pan <= (planar ? 7 : 3));
  uint32_t lineEnd = planar ? (type.width + shown.pan + 7u) / 8
                     : type.memory == pcxkit::VideoMemory::Unchained ? (type.width + shown.pan + 3u) / 4
                                                                     : type.width + shown.pan;
  Check(shown.start + (type.height - 1u) * window.lineBytes + lineEnd <= 0x10000);
  std::string name = pcxtest::Counted("SHOWN.PCX");
  Check(pcxkit::KitSaveWindow(pcxtest::Bytes(name), 0, 0, 15, 3, 0) == pcxkit::kKitDone);
  return 0;
}
