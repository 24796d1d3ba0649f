// Test support: draws pixels into the simulated PC's video memory the way
// each display type keeps them, and decodes PCX files again, pixel by
// pixel.  Both are written from the hardware references and the ZSoft
// format, not from the kit, so that a test compares two independent readings.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pcxkit/display_types.h"
#include "platform/bda.h"
#include "platform/sim/machine.h"

namespace pcxtest {

using Pattern = std::function<uint8_t(int x, int y)>;

inline void SetBit(uint8_t& byte, int bit, bool on) {
  if (on) byte = static_cast<uint8_t>(byte | 1 << bit);
  else byte = static_cast<uint8_t>(byte & ~(1 << bit));
}

// Through MemoryAt, so that the next sim::Reset puts the screen back.
inline uint8_t& Memory(uint32_t linear) { return sim::MemoryAt(linear & 0xFFFFF); }

// Prepares the adapter model for the type and draws the whole screen, its
// scan lines `lineBytes` apart (0: without a gap).
inline void Paint(const pcxkit::DisplayType& type, const Pattern& color, uint8_t page = 0, uint16_t lineBytes = 0) {
  using pcxkit::VideoMemory;
  sim::SvgaChip chip = type.chipset == pcxkit::Chipset::Tseng      ? sim::SvgaChip::Tseng
                       : type.chipset == pcxkit::Chipset::Paradise ? sim::SvgaChip::Paradise
                       : type.chipset == pcxkit::Chipset::Video7   ? sim::SvgaChip::Video7
                       : type.chipset == pcxkit::Chipset::Vesa     ? sim::SvgaChip::Vesa
                                                                   : sim::SvgaChip::None;
  sim::GraphicsMemory memory = type.memory == VideoMemory::Planar   ? sim::GraphicsMemory::Planar
                               : type.memory == VideoMemory::Banked ? sim::GraphicsMemory::Banked
                                                                    : sim::GraphicsMemory::Flat;
  sim::SetGraphicsAdapter(memory == sim::GraphicsMemory::Flat && type.memory == VideoMemory::Unchained
                             ? sim::GraphicsMemory::Planar
                             : memory,
                         chip);
  sim::SetByte(bda::kSegment, bda::kVideoMode, type.biosMode);
  // A VGA in the type's own mode: its registers as the BIOS sets them.
  if (type.chipset == pcxkit::Chipset::None) sim::SetVgaRegisters(type.biosMode);
  auto& g = sim::M().graphics;
  const uint32_t stride = lineBytes ? lineBytes : pcxkit::RowBytes(type);
  for (int y = 0; y < type.height; ++y) {
    for (int x = 0; x < type.width; ++x) {
      uint8_t c = color(x, y);
      switch (type.memory) {
        case VideoMemory::CgaInterleaved: {
          uint32_t row = 0xB8000 + (y & 1) * 0x2000 + (y >> 1) * 80;
          if (type.bitsPerPixel == 2) {
            uint8_t& byte = Memory(row + x / 4);
            int shift = 6 - 2 * (x % 4);
            byte = static_cast<uint8_t>((byte & ~(3 << shift)) | (c & 3) << shift);
          } else {
            SetBit(Memory(row + x / 8), 7 - x % 8, c & 1);
          }
          break;
        }
        case VideoMemory::HerculesInterleaved:
          SetBit(Memory((page ? 0xB8000 : 0xB0000) + (y & 3) * 0x2000 + (y >> 2) * 90 + x / 8), 7 - x % 8, c & 1);
          break;
        case VideoMemory::Planar: {
          uint32_t at = page * type.pageBytes + y * stride + x / 8;
          if (type.planes == 4 && type.biosMode == 0x0F) {
            // Mode 0Fh shows planes 0 and 2 (ShownColor); 1 and 3 hold noise.
            for (int p = 0; p < 4; ++p)
              SetBit(g.planes[p][at], 7 - x % 8, (p & 1) ? ((x * 7 + y * 3 + p) % 5) == 0 : (c >> p) & 1);
          } else if (type.planes == 4) {
            for (int p = 0; p < 4; ++p) SetBit(g.planes[p][at], 7 - x % 8, (c >> p) & 1);
          } else {
            // Two-colour modes show plane 0; the others hold noise that a
            // reader of the wrong plane would pick up.
            SetBit(g.planes[0][at], 7 - x % 8, c & 1);
            for (int p = 1; p < 4; ++p) SetBit(g.planes[p][at], 7 - x % 8, ((x * 7 + y * 3 + p) % 5) == 0);
          }
          break;
        }
        case VideoMemory::Linear:
          Memory(0xA0000 + y * type.width + x) = c;
          break;
        case VideoMemory::Banked:
          g.banked[y * stride + x] = c;
          break;
        case VideoMemory::Unchained:
          g.planes[x % 4][page * type.pageBytes + y * stride + x / 4] = c;
        case VideoMemory::Direct:  // pixels of more than a byte: the tests write them themselves
          break;
      }
    }
  }
}

// The pixel value a screen painted with colour c shows: mode 0Fh's colour
// plane enable (05h) keeps planes 0 and 2.
inline uint8_t ShownColor(const pcxkit::DisplayType& type, uint8_t c) {
  return type.biosMode == 0x0F && type.planes == 4 ? static_cast<uint8_t>(c & 5) : c;
}

// A decoded PCX picture: header fields and pixel values.
struct Picture {
  std::string header;
  int bitsPerPixel = 0, planes = 0, bytesPerLine = 0, width = 0, height = 0;
  std::vector<std::vector<uint8_t>> pixels;  // [y][x]
  std::vector<std::vector<uint8_t>> lines;   // [y]: the decoded bytes of each scan line, plane after plane
  std::string trailer;  // the 769 bytes after the image data, when present
  size_t dataEnd = 0;   // offset just past the image data
  uint8_t Byte(size_t at) const { return static_cast<uint8_t>(header.at(at)); }
  int Word(size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
};

// Decodes as a reader does: each scan line is planes * bytesPerLine bytes;
// a run must not cross the end of a scan line.
inline Picture Decode(const std::string& file) {
  if (file.size() < 128) throw std::runtime_error("shorter than a header");
  Picture picture;
  picture.header = file.substr(0, 128);
  picture.bitsPerPixel = picture.Byte(3);
  picture.width = picture.Word(8) - picture.Word(4) + 1;
  picture.height = picture.Word(10) - picture.Word(6) + 1;
  picture.planes = picture.Byte(65);
  picture.bytesPerLine = picture.Word(66);
  size_t at = 128;
  size_t lineBytes = static_cast<size_t>(picture.planes) * picture.bytesPerLine;
  for (int y = 0; y < picture.height; ++y) {
    std::vector<uint8_t> line;
    while (line.size() < lineBytes) {
      uint8_t byte = static_cast<uint8_t>(file.at(at++));
      if ((byte & 0xC0) == 0xC0) {
        uint8_t value = static_cast<uint8_t>(file.at(at++));
        line.insert(line.end(), byte & 0x3F, value);
      } else {
        line.push_back(byte);
      }
    }
    if (line.size() != lineBytes) throw std::runtime_error("a run crosses the end of line " + std::to_string(y));
    picture.lines.push_back(line);
    std::vector<uint8_t> row(picture.width);
    for (int x = 0; x < picture.width; ++x) {
      uint8_t value = 0;
      for (int p = 0; p < picture.planes; ++p) {
        const uint8_t* plane = &line[p * picture.bytesPerLine];
        uint8_t bits;
        if (picture.bitsPerPixel == 8) bits = plane[x];
        else if (picture.bitsPerPixel == 2) bits = (plane[x / 4] >> (6 - 2 * (x % 4))) & 3;
        else bits = (plane[x / 8] >> (7 - x % 8)) & 1;
        value = static_cast<uint8_t>(value | bits << (p * picture.bitsPerPixel));
      }
      row[x] = value;
    }
    picture.pixels.push_back(row);
  }
  picture.dataEnd = at;
  picture.trailer = file.substr(at);
  return picture;
}

// A counted text as the kit takes file names.
inline std::string Counted(const std::string& name) { return std::string(1, static_cast<char>(name.size())) + name; }
inline const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

}  // namespace pcxtest
