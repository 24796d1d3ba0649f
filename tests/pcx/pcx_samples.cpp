// pcx_samples DIR: writes one PCX picture per display type (and a few
// windows) through the kit in the simulated PC, each beside a PPM picture
// of the pixels and colours that were drawn, for tests/pcx/test_readers.py
// to compare with what real PCX readers decode.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pcxkit/display_types.h"
#include "pcxkit/kit.h"
#include "pcxkit/text_picture.h"
#include "platform/bda.h"
#include "platform/sim/machine.h"
#include "tests/pattern.h"
#include "tests/pcx/screen_painter.h"
#include "tests/pcx/vesa_modes.h"

namespace {

using namespace pcxkit;

struct Rgb {
  uint8_t r, g, b;
};

// The colour a screen shows for a 6-bit DAC value, as DOSBox renders it:
// the top bits repeated below, so that 63 is full brightness.
uint8_t Widen(uint8_t six) { return static_cast<uint8_t>(six * 4 + six / 16); }

// A DAC colour of the known palette, whose 6-bit parts spread over the whole range.
Rgb DacColor(int i) { return {testpattern::DacPart(i, 0), testpattern::DacPart(i, 1), testpattern::DacPart(i, 2)}; }

uint8_t Pattern(int colors, int x, int y) {
  return testpattern::PatternColor(static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(colors));
}

void WritePpm(const std::string& path, const DisplayType& type, int width, int height, int left, int top, int colors,
              const Rgb* palette) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Rgb c = palette[pcxtest::ShownColor(type, Pattern(colors, left + x, top + y))];
      out.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
    }
}

// One sample: the screen of the type drawn with a known palette, the window
// saved, and the colours the screen shows.
// unchained: mode 13h made an unchained 360 x 480 screen.
void Sample(const std::string& dir, const std::string& name, int16_t typeNumber, int16_t x1, int16_t y1, int16_t x2,
            int16_t y2, bool ega = false, bool unchained = false) {
  sim::Reset();
  DisplayType type = kDisplayTypes[typeNumber];
  if (unchained) type.memory = VideoMemory::Unchained, type.width = 360, type.height = 480;
  int colors = 1 << (type.bitsPerPixel * type.planes);
  pcxtest::Paint(type, [colors](int x, int y) { return Pattern(colors, x, y); }, 0,
                 static_cast<uint16_t>(unchained ? type.width / 4 : 0));
  if (unchained) sim::SetUnchainedRegisters(sim::Unchained::Mode360x480);
  auto& g = sim::M().graphics;
  Rgb palette[256];
  for (int i = 0; i < 256; ++i) {
    Rgb six = DacColor(i);
    g.dac[i * 3] = six.r, g.dac[i * 3 + 1] = six.g, g.dac[i * 3 + 2] = six.b;
    palette[i] = {Widen(six.r), Widen(six.g), Widen(six.b)};
  }
  for (int i = 0; i < 16; ++i) g.attribute[i] = static_cast<uint8_t>(i);
  if (type.palette == PaletteSource::CgaColors) {
    // A CGA: its colours come from the BIOS's copy of the colour select register.
    sim::M().graphics.readsBack = false;
    // BIOS mode 4's default: palette 1, bright; mode 6: white on black.
    sim::SetByte(bda::kSegment, bda::kCgaColorSelect, type.bitsPerPixel == 2 ? 0x30 : 0x0F);
    const Rgb cga4[] = {{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}};
    const Rgb cga2[] = {{0, 0, 0}, {255, 255, 255}};
    for (int i = 0; i < colors; ++i) palette[i] = type.bitsPerPixel == 2 ? cga4[i] : cga2[i];
  }
  if (type.palette == PaletteSource::None) palette[0] = {0, 0, 0}, palette[1] = {255, 255, 255};
  if (ega) {
    g.readsBack = false;
    const Rgb rgbi[16] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170}, {170, 0, 0},    {170, 0, 170},
                          {170, 85, 0},  {170, 170, 170}, {85, 85, 85},  {85, 85, 255}, {85, 255, 85},  {85, 255, 255},
                          {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
    for (int i = 0; i < 16; ++i) palette[i] = rgbi[i];
  }

  uint8_t buffer[1572];
  std::string file = pcxtest::Counted("SAMPLE.PCX");
  KitSetDisplay(typeNumber);
  KitGetPalette(buffer);
  KitSaveWindow(pcxtest::Bytes(file), x1, y1, x2, y2, 0);
  KitWritePalette(typeNumber, pcxtest::Bytes(file), buffer);
  std::string pcx = sim::FileContents("SAMPLE.PCX").value();
  std::ofstream(dir + "/" + name + ".pcx", std::ios::binary) << pcx;
  pcxtest::Picture picture = pcxtest::Decode(pcx);
  WritePpm(dir + "/" + name + ".ppm", type, picture.width, picture.height, std::max<int>(x1, 0), std::max<int>(y1, 0),
           colors, palette);
}

void WriteRgb(const std::string& path, int width, int height, const std::vector<Rgb>& pixels) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (const Rgb& c : pixels) out.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
}

// A field of `size` bits as the screen shows it in 8.
uint8_t Shown(uint32_t value, int size) {
  uint32_t shown = value << (8 - size);
  for (int filled = size; filled < 8; filled *= 2) shown |= shown >> filled;
  return static_cast<uint8_t>(shown);
}

// A direct-colour VESA screen of `bits` a pixel saved as a 24-bit picture.
void DirectSample(const std::string& dir, const std::string& name, uint8_t bits, int16_t x1, int16_t x2) {
  sim::Reset();
  pcxtest::VesaMode mode{0x112, 640, 480, bits, 6};
  pcxtest::Paint(pcxtest::VesaPaintType(pcxtest::VesaMode{0x101, 640, 480, 8, 4}), [](int, int) { return 0; });
  pcxtest::SetVesaMode(mode, 0x7A);
  const pcxtest::DirectFields fields = pcxtest::StandardFields(bits);
  int pixelBytes = (bits + 7) / 8;
  auto value = [](int f, int x, int y, int size) { return static_cast<uint32_t>(x * (f + 2) + y * (5 - f) + (x ^ y) * f) & ((1u << size) - 1); };
  for (int y = 0; y < mode.height; ++y)
    for (int x = 0; x < mode.width; ++x) {
      uint32_t pixel = 0;
      for (int f = 0; f < 3; ++f) pixel |= value(f, x, y, fields[2 * f]) << fields[2 * f + 1];
      for (int b = 0; b < pixelBytes; ++b) sim::M().graphics.banked[(y * mode.width + x) * pixelBytes + b] = static_cast<uint8_t>(pixel >> 8 * b);
    }
  std::string file = pcxtest::Counted("SAMPLE.PCX");
  KitSetDisplay(kVesaDisplayType);
  KitSaveWindow(pcxtest::Bytes(file), x1, 0, x2, static_cast<int16_t>(mode.height - 1), 0);
  std::string pcx = sim::FileContents("SAMPLE.PCX").value();
  std::ofstream(dir + "/" + name + ".pcx", std::ios::binary) << pcx;
  std::vector<Rgb> pixels;
  for (int y = 0; y < mode.height; ++y)
    for (int x = x1; x <= x2; ++x) {
      uint8_t c[3];
      for (int f = 0; f < 3; ++f) c[f] = Shown(value(f, x, y, fields[2 * f]), fields[2 * f]);
      pixels.push_back({c[0], c[1], c[2]});
    }
  WriteRgb(dir + "/" + name + ".ppm", x2 - x1 + 1, mode.height, pixels);
}

// A VGA's 80 x 25 colour text screen in 9 x 16 cells, saved with /P's
// text picture: every character and attribute, the palette through the
// DAC.
void TextSample(const std::string& dir, const std::string& name, uint8_t cellWidth) {
  sim::Reset();
  sim::SetTextMode(3, 80, 24);
  sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar, sim::SvgaChip::None, true);
  auto& g = sim::M().graphics;
  g.textMode = true;
  sim::SetByte(0x40, 0x85, 16);
  auto glyph = [](int c, int line) { return static_cast<uint8_t>((c * 13 + line * 71) ^ (line << 4) ^ (c >> 2)); };
  for (int c = 0; c < 256; ++c)
    for (int line = 0; line < 16; ++line) g.planes[2][c * 32 + line] = glyph(c, line);
  g.sequencer[1] = cellWidth == 8 ? 0x01 : 0x00;
  g.sequencer[4] = 0x02;
  g.graphics[5] = 0x10;
  g.graphics[6] = 0x0E;
  g.attribute[0x10] = 0x04;  // line graphics, no blink
  Rgb palette[16];
  for (int i = 0; i < 16; ++i) {
    g.attribute[i] = static_cast<uint8_t>(i * 4);
    Rgb six = DacColor(i * 4);
    g.dac[i * 12] = six.r, g.dac[i * 12 + 1] = six.g, g.dac[i * 12 + 2] = six.b;
    palette[i] = {Widen(six.r), Widen(six.g), Widen(six.b)};
  }
  for (int cell = 0; cell < 80 * 25; ++cell) {
    sim::MemoryAt(0xB8000 + cell * 2) = static_cast<uint8_t>(cell);
    sim::MemoryAt(0xB8000 + cell * 2 + 1) = static_cast<uint8_t>(cell * 7 + cell / 80);
  }
  std::string file = pcxtest::Counted("SAMPLE.PCX");
  KitSaveTextPicture(pcxtest::Bytes(file));
  std::string pcx = sim::FileContents("SAMPLE.PCX").value();
  std::ofstream(dir + "/" + name + ".pcx", std::ios::binary) << pcx;
  std::vector<Rgb> pixels;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 80 * cellWidth; ++x) {
      int cell = y / 16 * 80 + x / cellWidth, dot = x % cellWidth;
      uint8_t c = static_cast<uint8_t>(cell), a = static_cast<uint8_t>(cell * 7 + cell / 80);
      uint8_t bits = glyph(c, y % 16);
      bool on = dot < 8 ? (bits >> (7 - dot)) & 1 : (c >= 0xC0 && c <= 0xDF && (bits & 1));
      pixels.push_back(palette[on ? a & 15 : a >> 4]);
    }
  WriteRgb(dir + "/" + name + ".ppm", 80 * cellWidth, 400, pixels);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pcx_samples DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  for (int16_t t = 0; t < kDisplayTypeCount; ++t) {
    const DisplayType& type = kDisplayTypes[t];
    Sample(dir, "type" + std::to_string(t), t, 0, 0, static_cast<int16_t>(type.width - 1),
           static_cast<int16_t>(type.height - 1));
  }
  Sample(dir, "ega-default", 5, 0, 0, 639, 349, true);
  Sample(dir, "odd-16", 7, 3, 2, 21, 30);    // 19 pixels: 3 bytes a plane, padded to 4
  Sample(dir, "odd-256", 8, 1, 1, 7, 9);     // 7 pixels: padded to 8
  Sample(dir, "odd-4", 0, 1, 0, 11, 5);      // 11 pixels of 2 bits: padded to 4 bytes
  Sample(dir, "odd-2", 1, 5, 0, 13, 3);      // 9 pixels of 1 bit: padded to 2 bytes
  Sample(dir, "unchained", 8, 0, 0, 359, 479, false, true);  // 360 x 480 read plane by plane
  DirectSample(dir, "direct-15", 15, 0, 639);
  DirectSample(dir, "direct-16", 16, 0, 639);
  DirectSample(dir, "direct-24", 24, 0, 639);
  DirectSample(dir, "direct-32", 32, 0, 639);
  DirectSample(dir, "direct-odd", 24, 3, 103);  // 101 pixels: each plane padded to 102 bytes
  TextSample(dir, "text-9", 9);                  // 720 x 400
  TextSample(dir, "text-8", 8);                  // 640 x 400
  return 0;
}
