#include "pcxkit/vesa.h"

#include <cstddef>

#include "platform/bios.h"

namespace pcxkit {

namespace {

// The fields of the mode information block (4F01h) that the kit reads.
struct [[gnu::packed]] ModeInfo {
  uint16_t attributes;
  uint8_t windowAttributes[2];  // A, B
  uint16_t granularityKb;
  uint16_t windowKb;
  uint16_t windowSegment[2];    // A, B
  uint32_t windowFunction;
  uint16_t bytesPerLine;
  uint16_t width, height;
  uint8_t charWidth, charHeight;
  uint8_t planes;
  uint8_t bitsPerPixel;
  uint8_t banks;
  uint8_t memoryModel;
  uint8_t bankKb, imagePages, reserved;
  uint8_t fields[6];  // red, green, blue: mask size, field position
};

// The DOS build's assembly reader (pcxkit/pc/vesa.S) reads the block at these.
static_assert(offsetof(ModeInfo, attributes) == MODE_ATTRIBUTES &&
              offsetof(ModeInfo, windowAttributes) == MODE_WINDOW_A &&
              offsetof(ModeInfo, granularityKb) == MODE_GRANULARITY_KB &&
              offsetof(ModeInfo, windowKb) == MODE_WINDOW_KB &&
              offsetof(ModeInfo, windowSegment) == MODE_WINDOW_A_SEGMENT &&
              offsetof(ModeInfo, bytesPerLine) == MODE_BYTES_PER_LINE && offsetof(ModeInfo, width) == MODE_WIDTH &&
              offsetof(ModeInfo, height) == MODE_HEIGHT && offsetof(ModeInfo, planes) == MODE_PLANES &&
              offsetof(ModeInfo, bitsPerPixel) == MODE_BITS_PER_PIXEL &&
              offsetof(ModeInfo, memoryModel) == MODE_MEMORY_MODEL && offsetof(ModeInfo, fields) == MODE_RED_SIZE);

constexpr uint16_t kFirstVesaMode = 0x100;
constexpr uint16_t kModeNumberBits = 0x3FFF;   // bit 15 (keep memory) and 14 (linear buffer) are flags
constexpr uint16_t kSupported = 0x01;
constexpr uint16_t kResolutionGiven = 0x02;    // VBE 1.0 may leave it out
constexpr uint16_t kGraphics = 0x10;
constexpr uint16_t kNoWindows = 0x40;          // VBE 2.0: only the linear frame buffer
constexpr uint8_t kWindowReadable = 0x03;      // exists and readable
constexpr uint8_t kPlanarModel = 3;
constexpr uint8_t kPackedModel = 4;
constexpr uint8_t kDirectModel = 6;
constexpr uint16_t kWholeBank = 64;

// 9 to 32 bits a pixel, each field 1 to 8 bits inside them.  The fields go
// into colour one by one as they are checked, up to the first that fails.
bool TakeDirectFields(const ModeInfo& info, DirectColour& colour) {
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
  uint16_t rowBytes;
  if (info.memoryModel == kPackedModel && info.bitsPerPixel == 8 && info.width <= kWidestScreen) {
    type.bitsPerPixel = 8;
    type.planes = 1;
    type.memory = VideoMemory::Banked;
    type.palette = PaletteSource::Dac;
    rowBytes = info.width;
  } else if (info.memoryModel == kPlanarModel && info.bitsPerPixel == 4 && info.planes == 4 &&
             info.width <= kWidestScreen) {
    type.bitsPerPixel = 1;
    type.planes = 4;
    type.memory = VideoMemory::Planar;
    type.palette = PaletteSource::Attribute;
    rowBytes = static_cast<uint16_t>(info.width >> 3);
  } else if (info.memoryModel == kDirectModel && info.width <= kWidestScreen &&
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
  screen.window = VesaWindow{info.windowSegment[window], window, static_cast<uint8_t>(kWholeBank / granularity),
                             info.bytesPerLine};
  screen.kind = VesaScreenKind::Picture;
  return screen;
}

}  // namespace pcxkit
