#include "pcxkit/vesa.h"

#include <cstddef>

#include "platform/bios.h"
#include "platform/vbe.h"

namespace pcxkit {

VesaScreen ReadVesaScreen(uint8_t* buffer) {
  VesaScreen screen{};
  uint16_t mode;
  if (!bios::VesaCurrentMode(&mode) || (mode & vbe::kModeNumberBits) < vbe::kFirstVesaMode) {
    screen.kind = VesaScreenKind::NoVesaMode;
    return screen;
  }
  screen.kind = VesaScreenKind::Unusable;
  if (!bios::VesaModeInfo(mode & vbe::kModeNumberBits, buffer)) return screen;
  const vbe::ModeInfo& info = *reinterpret_cast<const vbe::ModeInfo*>(buffer);
  if (!(info.attributes & vbe::kSupported)) return screen;
  if (!(info.attributes & vbe::kGraphics)) {
    screen.kind = VesaScreenKind::Text;
    return screen;
  }
  if (!(info.attributes & vbe::kResolutionGiven) || (info.attributes & vbe::kNoWindows)) return screen;

  bool readableA = (info.windowAttributes[0] & vbe::kWindowReadable) == vbe::kWindowReadable;
  bool readableB = (info.windowAttributes[1] & vbe::kWindowReadable) == vbe::kWindowReadable;
  uint8_t window = readableA ? 0 : readableB ? 1 : 2;
  uint16_t granularity = info.granularityKb;
  if (window == 2 || info.windowKb < vbe::kWholeBank || granularity == 0 || granularity > vbe::kWholeBank ||
      vbe::kWholeBank % granularity != 0)
    return screen;

  DisplayType& type = screen.type;
  type.width = info.width;
  type.height = info.height;
  type.chipset = Chipset::Vesa;
  type.pages = 1;
  if (info.memoryModel == vbe::kPackedModel && info.bitsPerPixel == 8 && info.width <= kWidestScreen) {
    type.bitsPerPixel = 8;
    type.planes = 1;
    type.memory = VideoMemory::Banked;
    type.palette = PaletteSource::Dac;
  } else if (info.memoryModel == vbe::kPlanarModel && info.bitsPerPixel == 4 && info.planes == 4 &&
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
  screen.window = VesaWindow{info.windowSegment[window], window, static_cast<uint8_t>(vbe::kWholeBank / granularity),
                             info.bytesPerLine};
  screen.kind = VesaScreenKind::Picture;
  return screen;
}

}  // namespace pcxkit
