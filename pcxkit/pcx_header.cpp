// The PCX header routines.  The DOS build has them in assembly
// (pcxkit/pc/pcx_header.S): they are resident, and compiled 16-bit code is
// mostly operand-size prefixes.  This is their meaning, for the host build
// and the unit tests.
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
  // The resolution fields are dots per inch, which viewers and printing
  // programs use to size the picture: those of a 4:3 screen 6 2/3 inches
  // wide, rounded, so that every mode comes out in the shape the monitor
  // shows and 640 x 480 at 96 x 96 dpi (the 640 x 200 CGA screen is 96 x
  // 40, its pixels as tall as they look).  The screen size fields keep the
  // display's size in pixels.
  header.horizontalResolution = static_cast<uint16_t>((static_cast<uint32_t>(type.width) * 3 + 10) / 20);
  header.verticalResolution = static_cast<uint16_t>((type.height + 2) / 5);
  header.screenWidth = type.width;
  header.screenHeight = type.height;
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
