// The 128-byte header of a ZSoft PCX picture, version 5 (PC Paintbrush 3.0
// and later: the version that may carry a 256-colour palette at the end).
#pragma once
#include <cstddef>
#include <cstdint>

#include "pcxkit/display_types.h"
#include "pcxkit/pc/palette_layout.h"
#include "pcxkit/pc/pcx_header_layout.h"
#include "pcxkit/pc/screen_reader_layout.h"

namespace pcxkit {

struct [[gnu::packed]] PcxHeader {
  uint8_t manufacturer;  // 0Ah: ZSoft
  uint8_t version;       // 5
  uint8_t encoding;      // 1: run-length encoded
  uint8_t bitsPerPixel;  // per plane
  uint16_t xMin, yMin, xMax, yMax;
  uint16_t horizontalResolution, verticalResolution;
  uint8_t colorMap[48];  // 16 red, green, blue triples
  uint8_t reserved;
  uint8_t planes;
  uint16_t bytesPerLine;  // per plane, always even
  uint16_t paletteInfo;   // 1: colour or black and white
  uint16_t screenWidth, screenHeight;
  uint8_t filler[54];
};
static_assert(sizeof(PcxHeader) == 128);

constexpr uint8_t kPcxManufacturer = 0x0A;
constexpr uint8_t kPcxVersion = 5;
constexpr uint8_t kPcxEncoding = 1;
constexpr uint16_t kColorMapOffset = 16;
constexpr uint16_t kColorMapBytes = 48;
constexpr uint8_t kTrailerMark = 0x0C;  // before the 768 bytes of a 256-colour palette
constexpr uint16_t kTrailerPaletteBytes = 768;

// The DOS build's assembly (pcxkit/pc/pcx_header.S) knows these.
static_assert(offsetof(PcxHeader, manufacturer) == HEADER_MANUFACTURER && offsetof(PcxHeader, version) == HEADER_MANUFACTURER + 1 &&
              offsetof(PcxHeader, encoding) == HEADER_ENCODING && offsetof(PcxHeader, bitsPerPixel) == HEADER_BITS_PER_PIXEL &&
              offsetof(PcxHeader, xMax) == HEADER_X_MAX && offsetof(PcxHeader, yMax) == HEADER_Y_MAX &&
              offsetof(PcxHeader, horizontalResolution) == HEADER_HORIZONTAL_RESOLUTION &&
              offsetof(PcxHeader, verticalResolution) == HEADER_VERTICAL_RESOLUTION &&
              offsetof(PcxHeader, colorMap) == HEADER_COLOR_MAP && offsetof(PcxHeader, planes) == HEADER_PLANES &&
              offsetof(PcxHeader, bytesPerLine) == HEADER_BYTES_PER_LINE &&
              offsetof(PcxHeader, paletteInfo) == HEADER_PALETTE_INFO &&
              offsetof(PcxHeader, screenWidth) == HEADER_SCREEN_WIDTH &&
              offsetof(PcxHeader, screenHeight) == HEADER_SCREEN_HEIGHT && sizeof(PcxHeader) == HEADER_BYTES);
static_assert(kPcxManufacturer == PCX_MANUFACTURER && kPcxVersion == PCX_VERSION && kPcxEncoding == PCX_ENCODING &&
              kColorMapOffset == HEADER_COLOR_MAP);
static_assert(offsetof(DisplayType, width) == TYPE_WIDTH && offsetof(DisplayType, height) == TYPE_HEIGHT &&
              offsetof(DisplayType, bitsPerPixel) == TYPE_BITS_PER_PIXEL && offsetof(DisplayType, planes) == TYPE_PLANES &&
              offsetof(DisplayType, palette) == TYPE_PALETTE &&
              static_cast<int>(PaletteSource::Dac) == PALETTE_DAC);

// Bytes of one plane of a scan line of the given width: whole bytes,
// rounded up to an even count as the format requires.
uint16_t BytesPerLine(const DisplayType& type, uint16_t width);

// The header of a picture of width x height pixels of the display type,
// with the type's default colours in the colour map.
void BuildHeader(const DisplayType& type, uint16_t width, uint16_t height, PcxHeader& header);

// True when the header is one the kit writes for this display type (so a
// palette written into the file lands where the picture's readers look).
bool HeaderFitsType(const PcxHeader& header, const DisplayType& type);

}  // namespace pcxkit
