#include "pcxkit/vesa.h"

#include <cstddef>

#include "pcxkit/vesa_mode_info.h"
#include "platform/bios.h"

namespace pcxkit {

VesaScreen ReadVesaScreen(uint8_t* buffer) {
  VesaScreen screen{};
  uint16_t mode;
  if (!bios::VesaCurrentMode(&mode) || (mode & kModeNumberBits) < kFirstVesaMode) {
    screen.kind = VesaScreenKind::NoVesaMode;
    return screen;
  }
  screen.kind = VesaScreenKind::Unusable;
  if (!bios::VesaModeInfo(mode & kModeNumberBits, buffer)) return screen;
  const ModeInfo& info = *reinterpret_cast<const ModeInfo*>(buffer);
  if (!(info.attributes & kSupported)) return screen;
  if (!(info.attributes & kGraphics)) {
    screen.kind = VesaScreenKind::Text;
    return screen;
  }
  if (!(info.attributes & kResolutionGiven) || (info.attributes & kNoWindows)) return screen;

  uint8_t window = (info.windowAttributes[0] & kWindowReadable) == kWindowReadable   ? 0
                   : (info.windowAttributes[1] & kWindowReadable) == kWindowReadable ? 1
                                                                                     : 2;
  uint16_t granularity = info.granularityKb;
  if (window == 2 || info.windowKb < kWholeBank || granularity == 0 || granularity > kWholeBank ||
      kWholeBank % granularity != 0)
    return screen;

  DisplayType& type = screen.type;
  type.width = info.width;
  type.height = info.height;
  type.chipset = Chipset::Vesa;
  type.pages = 1;
  if (info.memoryModel == kPackedModel && info.bitsPerPixel == 8 && info.width <= kWidestScreen) {
    type.bitsPerPixel = 8;
    type.planes = 1;
    type.memory = VideoMemory::Banked;
    type.palette = PaletteSource::Dac;
  } else if (info.memoryModel == kPlanarModel && info.bitsPerPixel == 4 && info.planes == 4 &&
             info.width <= kWidestScreen) {
    type.bitsPerPixel = 1;
    type.planes = 4;
    type.memory = VideoMemory::Planar;
    type.palette = PaletteSource::Attribute;
  } else {
    return screen;
  }
  // A scan line the BIOS says is shorter than its pixels is not believed.
  if (info.bytesPerLine < RowBytes(type)) return screen;
  screen.window = VesaWindow{info.windowSegment[window], window, static_cast<uint8_t>(kWholeBank / granularity),
                             info.bytesPerLine};
  screen.kind = VesaScreenKind::Picture;
  return screen;
}

}  // namespace pcxkit
