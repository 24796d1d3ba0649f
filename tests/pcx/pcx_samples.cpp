// pcx_samples DIR: writes one PCX picture per display type (and a few
// windows) through the kit in the simulated PC, each beside a PPM picture
// of the pixels and colours that were drawn, for tests/pcx/test_readers.py
// to compare with what real PCX readers decode.
#include <cstdio>
#include <fstream>
#include <string>

#include "pcxkit/display_types.h"
#include "pcxkit/kit.h"
#include "platform/bda.h"
#include "platform/sim/machine.h"
#include "tests/pattern.h"
#include "tests/pcx/screen_painter.h"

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

void WritePpm(const std::string& path, int width, int height, int left, int top, int colors, const Rgb* palette) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Rgb c = palette[Pattern(colors, left + x, top + y)];
      out.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
    }
}

// One sample: the screen of the type drawn with a known palette, the window
// saved, and the colours the screen shows.
void Sample(const std::string& dir, const std::string& name, int16_t typeNumber, int16_t x1, int16_t y1, int16_t x2,
            int16_t y2, bool ega = false) {
  sim::Reset();
  const DisplayType& type = kDisplayTypes[typeNumber];
  int colors = 1 << (type.bitsPerPixel * type.planes);
  pcxtest::Paint(type, [colors](int x, int y) { return Pattern(colors, x, y); });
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
  WritePpm(dir + "/" + name + ".ppm", picture.width, picture.height, std::max<int>(x1, 0), std::max<int>(y1, 0),
           colors, palette);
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
  return 0;
}
