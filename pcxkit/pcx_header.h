// The 128-byte header of a ZSoft PCX picture, version 5 (PC Paintbrush 3.0
// and later: the version that may carry a 256-colour palette at the end).
#pragma once
#include <cstddef>
#include <cstdint>

#include "pcxkit/display_types.h"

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

// Bytes of one plane of a scan line of the given width: whole bytes,
// rounded up to an even count as the format requires.
extern "C" uint16_t BytesPerLine(const DisplayType& type, uint16_t width);

// The header of a picture of width x height pixels of the display type,
// with the type's default colours in the colour map.
extern "C" void BuildHeader(const DisplayType& type, uint16_t width, uint16_t height, PcxHeader& header);

// True when the header is one the kit writes for this display type (so a
// palette written into the file lands where the picture's readers look).
extern "C" bool HeaderFitsType(const PcxHeader& header, const DisplayType& type);

}  // namespace pcxkit
