// Any bytes as a VESA BIOS's answers: the mode in force (the first two
// bytes) and its 256-byte mode information block (the rest, zeros after
// the input).  The kit's mode reader takes the mode as a picture only with
// a readable window of whole 64 KB banks and scan lines that hold the
// pixels (for direct colour, fields that lie inside the pixel); the kit
// chooses the VESA type exactly then, and a small window of such a picture
// is saved through the BIOS's window moves.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pcxkit/display_types.h"
#include "pcxkit/kit.h"
#include "pcxkit/vesa.h"
#include "platform/sim/machine.h"
#include "tests/pcx/screen_painter.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  auto& g = sim::M().graphics;
  g.vesaBios = true;
  g.vesaMode = static_cast<uint16_t>(data[0] | data[1] << 8);
  std::array<uint8_t, 256> info{};
  std::copy(data + 2, data + std::min<size_t>(size, 2 + info.size()), info.begin());
  g.vesaModeInfo[g.vesaMode & 0x3FFF] = info;

  uint8_t buffer[256];
  pcxkit::VesaScreen screen = pcxkit::ReadVesaScreen(buffer);
  using pcxkit::VesaScreenKind;
  Check(screen.kind == VesaScreenKind::NoVesaMode || screen.kind == VesaScreenKind::Picture ||
        screen.kind == VesaScreenKind::Text || screen.kind == VesaScreenKind::Unusable);
  Check((screen.kind == VesaScreenKind::NoVesaMode) == ((g.vesaMode & 0x3FFF) < 0x100));

  int16_t chosen = pcxkit::KitSetDisplay(pcxkit::kVesaDisplayType);
  Check((chosen == pcxkit::kKitDone) == (screen.kind == VesaScreenKind::Picture));
  if (screen.kind == VesaScreenKind::Picture) {
    const pcxkit::DisplayType& type = screen.type;
    const pcxkit::VesaWindow& window = screen.window;
    Check(type.chipset == pcxkit::Chipset::Vesa && type.width <= pcxkit::kWidestScreen);
    Check((type.memory == pcxkit::VideoMemory::Banked && type.bitsPerPixel == 8 && type.planes == 1) ||
          (type.memory == pcxkit::VideoMemory::Planar && type.bitsPerPixel == 1 && type.planes == 4) ||
          (type.memory == pcxkit::VideoMemory::Direct && type.bitsPerPixel == 8 && type.planes == 3));
    if (type.memory == pcxkit::VideoMemory::Direct) {
      // Every field of 1 to 8 bits inside a pixel of 2 to 4 bytes, whose
      // scan line holds the pixels.
      const pcxkit::DirectColour& colour = pcxkit::kitDirect;
      Check(colour.pixelBytes >= 2 && colour.pixelBytes <= 4 && window.lineBytes >= type.width * colour.pixelBytes);
      for (int f = 0; f < 3; ++f)
        Check(colour.fields[2 * f] >= 1 && colour.fields[2 * f] <= 8 &&
              colour.fields[2 * f] + colour.fields[2 * f + 1] <= 8 * colour.pixelBytes);
    }
    Check(window.number <= 1 && window.unitsPer64K >= 1 && window.unitsPer64K <= 64 &&
          64 % window.unitsPer64K == 0 && window.lineBytes >= pcxkit::RowBytes(type));
    // A corner of the screen, however the BIOS lays its lines out.  The
    // kit's window is in signed 16-bit pixels, to the screen's last row and
    // column: a screen the BIOS says is none wide or high, or higher than
    // 32768 rows, holds no such window.
    std::string name = pcxtest::Counted("VESA.PCX");
    int16_t result = pcxkit::KitSaveWindow(pcxtest::Bytes(name), 0, 0, 15, 3, 0);
    bool noWindow = type.width == 0 || type.height == 0 || type.height > 0x8000;
    Check(result == (noWindow ? pcxkit::kEmptyWindow : pcxkit::kKitDone));
    if (result == pcxkit::kKitDone) Check(sim::FileContents("VESA.PCX").value_or("").size() > 128);
  }
  sim::Reset();
  return 0;
}
