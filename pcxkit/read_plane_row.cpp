// ReadPlaneRow: one plane of one scan line out of video memory.  The DOS
// build has it in assembly (pcxkit/pc/read_plane_row.S), as it runs for
// every line of a capture; this is its meaning, for the host build and the
// unit tests.
#include <cstring>

#include "pcxkit/screen_reader.h"
#include "pcxkit/shown_screen.h"
#include "platform/vga_ports.h"
#include "platform/farmem.h"

namespace pcxkit {

namespace {

// Banked memory: the chipset's or the VESA BIOS's 64 KB banks, chosen in
// the window as the reads reach them; a row may cross into the next bank,
// so it is read in one piece per bank.  The other types lie in the window
// as they are.
void ReadVideoBytes(ScreenReader& reader, uint16_t segment, uint32_t address, uint16_t count, uint8_t* out) {
  bool banked = reader.type->chipset != Chipset::None;
  while (count > 0) {
    uint32_t inBank = 0x10000u - (address & 0xFFFF);
    uint16_t piece = count < inBank ? count : static_cast<uint16_t>(inBank);
    if (banked) SelectReadBank(reader.banks, static_cast<uint8_t>(address >> 16));
    farmem::CopyIn(segment, static_cast<uint16_t>(address), out, piece);
    address += piece;
    out += piece;
    count = static_cast<uint16_t>(count - piece);
  }
}

// bitCount bits from firstBit on of a row that starts at segment:rowAddress,
// shifted into place after one read of the bytes they lie in.
void ReadPackedBits(ScreenReader& reader, uint16_t segment, uint32_t rowAddress, uint32_t firstBit,
                    uint32_t bitCount, uint8_t* out) {
  uint8_t shift = static_cast<uint8_t>(firstBit & 7);
  uint16_t bytes = static_cast<uint16_t>((bitCount + 7) >> 3);
  ReadVideoBytes(reader, segment, rowAddress + (firstBit >> 3), static_cast<uint16_t>(bytes + (shift ? 1 : 0)), out);
  if (shift) {
    for (uint16_t i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(out[i] << shift | out[i + 1] >> (8 - shift));
    out[bytes] = 0;  // the extra byte read is padding of the line
  }
  if (bitCount & 7) out[bytes - 1] &= static_cast<uint8_t>(0xFF << (8 - (bitCount & 7)));
}

// Unchained 256 colours: pixel i of a line in plane i % 4, at i / 4 in
// it; each plane is read for its own pixels.
void ReadUnchained(uint32_t rowAddress, uint16_t x, uint16_t width, uint8_t* out) {
  for (uint8_t plane = 0; plane < 4; ++plane) {
    SelectPlane(plane);
    for (uint16_t i = static_cast<uint16_t>((plane - x) & 3); i < width; i = static_cast<uint16_t>(i + 4))
      out[i] = farmem::PeekByte(vga::kGraphicsSegment, static_cast<uint16_t>(rowAddress + ((x + i) >> 2)));
  }
}

}  // namespace

uint8_t WidenField(const DirectColour& colour, uint8_t plane, uint32_t pixel) {
  uint8_t size = colour.fields[2 * plane], position = colour.fields[2 * plane + 1];
  uint32_t value = (pixel >> position) & ((1u << size) - 1);
  uint8_t widened = static_cast<uint8_t>(value << (8 - size));
  for (uint8_t filled = size; filled < 8; filled = static_cast<uint8_t>(filled * 2))
    widened = static_cast<uint8_t>(widened | widened >> filled);
  return widened;
}

// The screen begins kitShown.pan pixels into the line that starts at
// kitShown.start.
void ReadPlaneRow(ScreenReader& reader, uint8_t plane, uint16_t y, uint16_t x, uint16_t width,
                  uint16_t bytesPerLine, uint8_t* out) {
  const DisplayType& type = *reader.type;
  memset(out, 0, bytesPerLine);
  uint32_t rowAddress = kitShown.start + static_cast<uint32_t>(y) * reader.rowBytes;
  if (type.memory != VideoMemory::CgaInterleaved && type.memory != VideoMemory::HerculesInterleaved)
    x = static_cast<uint16_t>(x + kitShown.pan);
  uint32_t firstBit = static_cast<uint32_t>(x) * type.bitsPerPixel;
  uint32_t bitCount = static_cast<uint32_t>(width) * type.bitsPerPixel;
  switch (type.memory) {
    case VideoMemory::CgaInterleaved:
      ReadPackedBits(reader, vga::kCgaSegment, (y & 1) * vga::kInterleaveBank + (y >> 1) * vga::kCgaRowBytes, firstBit,
                     bitCount, out);
      break;
    case VideoMemory::HerculesInterleaved:
      ReadPackedBits(reader, reader.page ? vga::kCgaSegment : vga::kHerculesSegment,
                     (y & 3) * vga::kInterleaveBank + (y >> 2) * vga::kHerculesRowBytes, firstBit, bitCount, out);
      break;
    case VideoMemory::Planar:
      // A plane the colour plane enable leaves out is no part of a pixel.
      if (!(kitShown.planeMask >> plane & 1)) break;
      SelectPlane(plane);
      ReadPackedBits(reader, reader.segment, static_cast<uint32_t>(reader.page) * type.pageBytes + rowAddress,
                     firstBit, bitCount, out);
      break;
    case VideoMemory::Linear:
    case VideoMemory::Banked:
      ReadVideoBytes(reader, reader.segment, rowAddress + x, width, out);
      break;
    case VideoMemory::Unchained:
      ReadUnchained(rowAddress, x, width, out);
      break;
    case VideoMemory::Direct: {
      // A pixel of 3 bytes may straddle two banks: each is read whole.
      const DirectColour& colour = kitDirect;
      uint32_t address = rowAddress + static_cast<uint32_t>(x) * colour.pixelBytes;
      for (uint16_t i = 0; i < width; ++i, address += colour.pixelBytes) {
        uint32_t pixel = 0;
        ReadVideoBytes(reader, reader.segment, address, colour.pixelBytes, reinterpret_cast<uint8_t*>(&pixel));
        out[i] = WidenField(colour, plane, pixel);
      }
      break;
    }
  }
}

bool MapPlaneRow(ScreenReader& reader, uint8_t plane, uint16_t y, uint16_t x, uint16_t width, VideoSpan& span) {
  const DisplayType& type = *reader.type;
  // Direct colour: each pixel is taken apart; unchained: a plane holds
  // every fourth pixel; a plane the colour plane enable leaves out is
  // ReadPlaneRow's zeros.
  if (type.memory == VideoMemory::Direct || type.memory == VideoMemory::Unchained) return false;
  if (!(kitShown.planeMask >> plane & 1)) return false;
  x = static_cast<uint16_t>(x + kitShown.pan);  // the screen begins that far in (0 for the interleaved types)
  uint16_t firstBit = static_cast<uint16_t>(x * type.bitsPerPixel);
  uint16_t count = static_cast<uint16_t>(width * type.bitsPerPixel / 8);
  if ((firstBit & 7) != 0 || count == 0) return false;
  uint16_t segment = reader.segment;
  uint32_t row = 0;
  switch (type.memory) {
    case VideoMemory::CgaInterleaved:
      segment = vga::kCgaSegment;
      row = (y & 1) * vga::kInterleaveBank + (y >> 1) * vga::kCgaRowBytes;
      break;
    case VideoMemory::HerculesInterleaved:
      segment = reader.page ? vga::kCgaSegment : vga::kHerculesSegment;
      row = (y & 3) * vga::kInterleaveBank + (y >> 2) * vga::kHerculesRowBytes;
      break;
    case VideoMemory::Planar:
      SelectPlane(plane);
      row = static_cast<uint32_t>(reader.page) * type.pageBytes + kitShown.start + static_cast<uint32_t>(y) * reader.rowBytes;
      break;
    case VideoMemory::Linear:
    case VideoMemory::Banked:
    case VideoMemory::Direct:
    case VideoMemory::Unchained:
      row = kitShown.start + static_cast<uint32_t>(y) * reader.rowBytes;
      break;
  }
  uint32_t address = row + (firstBit >> 3);
  uint32_t inBank = 0x10000u - (address & 0xFFFF);
  if (count > inBank) count = static_cast<uint16_t>(inBank);
  if (type.chipset != Chipset::None) SelectReadBank(reader.banks, static_cast<uint8_t>(address >> 16));
  span = VideoSpan{segment, static_cast<uint16_t>(address), count};
  return true;
}

}  // namespace pcxkit
