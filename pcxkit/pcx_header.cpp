#include "pcxkit/pcx_header.h"

#include <cstring>

#include "pcxkit/palette.h"

namespace pcxkit {

uint16_t BytesPerLine(const DisplayType& type, uint16_t width) {
  uint32_t bits = static_cast<uint32_t>(width) * type.bitsPerPixel;
  uint16_t bytes = static_cast<uint16_t>((bits + 7) / 8);
  return static_cast<uint16_t>((bytes + 1) & ~1u);
}

void BuildHeader(const DisplayType& type, uint16_t width, uint16_t height, PcxHeader& header) {
  memset(&header, 0, sizeof header);
  header.manufacturer = kPcxManufacturer;
  header.version = kPcxVersion;
  header.encoding = kPcxEncoding;
  header.bitsPerPixel = type.bitsPerPixel;
  header.xMax = static_cast<uint16_t>(width - 1);
  header.yMax = static_cast<uint16_t>(height - 1);
  // The resolution fields hold the creating display's size, as PC
  // Paintbrush wrote them for screen pictures; readers take them as a hint.
  header.horizontalResolution = header.screenWidth = type.width;
  header.verticalResolution = header.screenHeight = type.height;
  // A 256-colour picture keeps its colours at the end of the file; its
  // colour map stays zero.
  if (type.palette != PaletteSource::Dac) DefaultColorMap(type, header.colorMap);
  header.planes = type.planes;
  header.bytesPerLine = BytesPerLine(type, width);
  header.paletteInfo = 1;
}

bool HeaderFitsType(const PcxHeader& header, const DisplayType& type) {
  return header.manufacturer == kPcxManufacturer && header.version == kPcxVersion &&
         header.encoding == kPcxEncoding && header.bitsPerPixel == type.bitsPerPixel &&
         header.planes == type.planes;
}

}  // namespace pcxkit
