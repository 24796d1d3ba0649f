#include "pcxkit/screen_reader.h"

#include <cstring>

#include "pcxkit/vga_ports.h"
#include "platform/farmem.h"

namespace pcxkit {

namespace {

constexpr uint16_t kInterleaveBank = 0x2000;
constexpr uint16_t kCgaRowBytes = 80;
constexpr uint16_t kHerculesRowBytes = 90;

// bitCount bits from firstBit on of a row that starts at segment:rowOffset.
void ReadPackedBits(uint16_t segment, uint16_t rowOffset, uint32_t firstBit, uint32_t bitCount,
                    uint8_t* out) {
  uint16_t at = static_cast<uint16_t>(rowOffset + (firstBit >> 3));
  uint8_t shift = static_cast<uint8_t>(firstBit & 7);
  uint16_t bytes = static_cast<uint16_t>((bitCount + 7) >> 3);
  if (shift == 0) {
    farmem::CopyIn(segment, at, out, bytes);
  } else {
    uint8_t next = farmem::PeekByte(segment, at);
    for (uint16_t i = 0; i < bytes; ++i) {
      uint8_t current = next;
      next = farmem::PeekByte(segment, static_cast<uint16_t>(at + i + 1));
      out[i] = static_cast<uint8_t>(current << shift | next >> (8 - shift));
    }
  }
  if (bitCount & 7) out[bytes - 1] &= static_cast<uint8_t>(0xFF << (8 - (bitCount & 7)));
}

// A row of a banked mode may cross into the next 64 KB bank: it is read in
// one piece per bank.
void ReadPixelBytes(ScreenReader& reader, uint32_t address, uint16_t count, uint8_t* out) {
  bool banked = reader.type->memory == VideoMemory::Banked;
  while (count > 0) {
    uint32_t inBank = 0x10000u - (address & 0xFFFF);
    uint16_t piece = count < inBank ? count : static_cast<uint16_t>(inBank);
    if (banked) SelectReadBank(reader.banks, static_cast<uint8_t>(address >> 16));
    farmem::CopyIn(vga::kGraphicsSegment, static_cast<uint16_t>(address), out, piece);
    address += piece;
    out += piece;
    count = static_cast<uint16_t>(count - piece);
  }
}

}  // namespace

void BeginScreenReads(const DisplayType& type, uint8_t page, ScreenReader& reader) {
  reader.type = &type;
  reader.page = page;
  if (type.memory == VideoMemory::Planar) BeginPlaneReads(reader.planes);
  if (type.memory == VideoMemory::Banked) BeginBankedReads(type.chipset, reader.banks);
}

void EndScreenReads(ScreenReader& reader) {
  if (reader.type->memory == VideoMemory::Planar) EndPlaneReads(reader.planes);
  if (reader.type->memory == VideoMemory::Banked) EndBankedReads(reader.banks);
}

void ReadPlaneRow(ScreenReader& reader, uint8_t plane, uint16_t y, uint16_t x, uint16_t width,
                  uint16_t bytesPerLine, uint8_t* out) {
  const DisplayType& type = *reader.type;
  memset(out, 0, bytesPerLine);
  uint32_t firstBit = static_cast<uint32_t>(x) * type.bitsPerPixel;
  uint32_t bitCount = static_cast<uint32_t>(width) * type.bitsPerPixel;
  switch (type.memory) {
    case VideoMemory::CgaInterleaved:
      ReadPackedBits(vga::kCgaSegment,
                     static_cast<uint16_t>((y & 1) * kInterleaveBank + (y >> 1) * kCgaRowBytes), firstBit,
                     bitCount, out);
      break;
    case VideoMemory::HerculesInterleaved:
      ReadPackedBits(reader.page ? vga::kCgaSegment : vga::kHerculesSegment,
                     static_cast<uint16_t>((y & 3) * kInterleaveBank + (y >> 2) * kHerculesRowBytes), firstBit,
                     bitCount, out);
      break;
    case VideoMemory::Planar:
      SelectPlane(plane);
      ReadPackedBits(vga::kGraphicsSegment,
                     static_cast<uint16_t>(reader.page * type.pageBytes + y * (type.width >> 3)), firstBit,
                     bitCount, out);
      break;
    case VideoMemory::Linear:
    case VideoMemory::Banked:
      ReadPixelBytes(reader, static_cast<uint32_t>(y) * type.width + x, width, out);
      break;
  }
}

}  // namespace pcxkit
