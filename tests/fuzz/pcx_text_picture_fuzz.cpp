// Any bytes as an EGA/VGA's or a CGA's text screen: the BIOS's geometry
// (columns, rows, cell height, the page's start), the adapter's registers
// (cell width, fonts, line graphics, blink) and the text buffer and font,
// the rest cycled from the input.  The kit's text picture either refuses
// the screen and writes nothing, or writes a picture of exactly the
// screen's size that decodes whole; it never reads past its buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pcxkit/kit.h"
#include "pcxkit/text_picture.h"
#include "platform/bda.h"
#include "platform/sim/machine.h"
#include "tests/pcx/screen_painter.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 12) return 0;
  auto byte = [data, size](size_t at) { return data[at % size]; };
  sim::SetTextMode(3, 80, 24);
  bool ega = data[0] & 1;
  sim::SetGraphicsAdapter(ega ? sim::GraphicsMemory::Planar : sim::GraphicsMemory::Flat, sim::SvgaChip::None,
                          data[0] & 2);
  auto& g = sim::M().graphics;
  g.egaBios = ega;
  g.textMode = ega;
  sim::SetWord(bda::kSegment, bda::kColumns, static_cast<uint16_t>(data[1] | (data[2] & 1) << 8));
  sim::SetByte(bda::kSegment, bda::kRowsMinusOne, data[3]);
  sim::SetByte(bda::kSegment, bda::kCharHeight, data[4]);
  sim::SetWord(bda::kSegment, bda::kPageOffset, static_cast<uint16_t>(data[5] << 8 | data[6]));
  sim::SetByte(bda::kSegment, bda::kCgaModeSelect, data[7]);
  g.sequencer[1] = data[8];
  g.sequencer[3] = data[9];
  g.attribute[0x10] = data[10];
  g.graphics[5] = 0x10;
  g.graphics[6] = 0x0E;
  if (!(data[11] & 1)) sim::SetWord(0, 0x7E, 0x9000);  // the CGA's int 1Fh table
  for (uint32_t i = 0; i < 0x8000; ++i) sim::MemoryAt(0xB8000 + i) = byte(12 + i);
  for (uint32_t i = 0; i < 0x10000; ++i) g.planes[2][i] = byte(i * 7);
  for (uint32_t i = 0; i < 0x400; ++i) sim::MemoryAt(0xFFA6E - 0x400 + i) = byte(i);

  std::string name = pcxtest::Counted("TEXT.PCX");
  int16_t result = pcxkit::KitSaveTextPicture(pcxtest::Bytes(name));
  pcxkit::TextScreen screen{};
  bool drawable = pcxkit::DescribeTextScreen(screen);
  Check(result == (drawable ? pcxkit::kKitDone : pcxkit::kBadDisplayType));
  std::optional<std::string> file = sim::FileContents("TEXT.PCX");
  Check(file.has_value() == drawable);
  if (drawable) {
    pcxtest::Picture picture = pcxtest::Decode(*file);
    Check(picture.width == screen.columns * screen.cellWidth && picture.height == screen.rows * screen.cellHeight);
    Check(picture.planes == 4 && picture.bitsPerPixel == 1 && picture.trailer.empty());
  }
  sim::Reset();
  return 0;
}
