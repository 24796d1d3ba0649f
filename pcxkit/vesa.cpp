#include "pcxkit/vesa.h"

#include <cstddef>

#include "platform/bios.h"
#include "platform/vbe.h"

namespace pcxkit {

namespace {

// 9 to 32 bits a pixel, each field 1 to 8 bits inside them.  The fields go
// into colour one by one as they are checked, up to the first that fails.
bool TakeDirectFields(const vbe::ModeInfo& info, DirectColour& colour) {
  uint8_t bits = info.bitsPerPixel;
  if (bits <= 8 || bits > 32) return false;
  for (uint8_t i = 0; i < 6; i += 2) {
    uint8_t size = info.fields[i], position = info.fields[i + 1];
    colour.fields[i] = size;
    colour.fields[i + 1] = position;
    if (size == 0 || size > 8 || position + size > bits) return false;
  }
  return true;
}

}  // namespace

VesaScreen ReadVesaScreen(uint8_t* buffer) {
  DirectColour& colour = kitDirect;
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
  uint16_t rowBytes;
  if (info.memoryModel == vbe::kPackedModel && info.bitsPerPixel == 8 && info.width <= kWidestScreen) {
    type.bitsPerPixel = 8;
    type.planes = 1;
    type.memory = VideoMemory::Banked;
    type.palette = PaletteSource::Dac;
    rowBytes = info.width;
  } else if (info.memoryModel == vbe::kPlanarModel && info.bitsPerPixel == 4 && info.planes == 4 &&
             info.width <= kWidestScreen) {
    type.bitsPerPixel = 1;
    type.planes = 4;
    type.memory = VideoMemory::Planar;
    type.palette = PaletteSource::Attribute;
    rowBytes = static_cast<uint16_t>(info.width >> 3);
  } else if (info.memoryModel == vbe::kDirectModel && info.width <= kWidestScreen &&
             TakeDirectFields(info, colour)) {
    type.bitsPerPixel = 8;
    type.planes = 3;
    type.memory = VideoMemory::Direct;
    type.palette = PaletteSource::None;
    uint8_t pixelBytes = static_cast<uint8_t>((info.bitsPerPixel + 7) / 8);
    colour.pixelBytes = pixelBytes;
    rowBytes = static_cast<uint16_t>(info.width * pixelBytes);
  } else {
    return screen;
  }
  // A scan line the BIOS says is shorter than its pixels is not believed.
  if (info.bytesPerLine < rowBytes) return screen;
  screen.window = VesaWindow{info.windowSegment[window], window, static_cast<uint8_t>(vbe::kWholeBank / granularity),
                             info.bytesPerLine};
  screen.kind = VesaScreenKind::Picture;
  return screen;
}

}  // namespace pcxkit
