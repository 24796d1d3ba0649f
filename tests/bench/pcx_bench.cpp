// Host-side throughput of the kit's PCX run-length encoder, and the size of
// the pictures it makes, on a few screen-like images.  With a folder
// argument it also writes each image there (NAME.raw, one byte a pixel) so
// that tools/bench.py can time Pillow's PCX encoder on the same pixels.
// Output lines: "pcx NAME WIDTH HEIGHT BITS SECONDS FILE-BYTES".
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pcxkit/rle.h"
#include "tests/pattern.h"

namespace {

struct Image {
  std::string name;
  int width, height, bits;
  std::vector<uint8_t> pixels;  // one byte a pixel
};

uint32_t seed = 12345;
uint8_t Random() {
  seed = seed * 1103515245 + 12345;
  return static_cast<uint8_t>(seed >> 16);
}

Image Make(const std::string& name, int width, int height, int bits, uint8_t (*color)(int, int)) {
  Image image{name, width, height, bits, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.pixels.push_back(color(x, y));
  return image;
}

uint8_t TestPattern(int x, int y) { return testpattern::PatternColor(x, y, 256); }
uint8_t Desktop(int x, int y) {  // windows and bars: long runs
  if (y < 20) return 7;
  if (x > 100 && x < 500 && y > 80 && y < 400) return (y % 16 < 12 && x % 9 < 6) ? 0 : 15;
  return 3;
}
uint8_t Noise(int, int) { return Random(); }
uint8_t MonoPattern(int x, int y) { return testpattern::PatternColor(x, y, 2); }

// The rows as the encoder gets them: 1-bit pixels packed, lines even.
std::vector<std::vector<uint8_t>> Rows(const Image& image) {
  int bytes = (image.width * image.bits + 7) / 8;
  bytes += bytes & 1;
  std::vector<std::vector<uint8_t>> rows;
  for (int y = 0; y < image.height; ++y) {
    std::vector<uint8_t> row(bytes, 0);
    for (int x = 0; x < image.width; ++x) {
      uint8_t p = image.pixels[y * image.width + x];
      if (image.bits == 8) row[x] = p;
      else if (p & 1) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    rows.push_back(row);
  }
  return rows;
}

size_t encodedBytes = 0;
bool Count(pcxkit::ByteSink& sink) {
  encodedBytes += sink.used;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Image> images = {
      Make("pattern-640x480x256", 640, 480, 8, TestPattern),
      Make("desktop-800x600x256", 800, 600, 8, Desktop),
      Make("noise-320x200x256", 320, 200, 8, Noise),
      Make("mono-720x348x2", 720, 348, 1, MonoPattern),
  };
  std::printf("PCX encoder (host, best of 20):\n");
  for (const Image& image : images) {
    if (argc > 1) {
      std::ofstream(std::string(argv[1]) + "/" + image.name + ".raw", std::ios::binary)
          .write(reinterpret_cast<const char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
    }
    std::vector<std::vector<uint8_t>> rows = Rows(image);
    uint8_t buffer[256];
    double best = 1e9;
    for (int repeat = 0; repeat < 20; ++repeat) {
      encodedBytes = 0;
      auto start = std::chrono::steady_clock::now();
      pcxkit::ByteSink sink{buffer, sizeof buffer, 0, Count, 0, false, 0, 0};
      for (const auto& row : rows) pcxkit::EncodeRow(row.data(), static_cast<uint16_t>(row.size()), sink);
      pcxkit::FlushSink(sink);
      std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      if (took.count() < best) best = took.count();
    }
    size_t fileBytes = 128 + encodedBytes + (image.bits == 8 ? 769 : 0);
    std::printf("pcx %s %d %d %d %.9f %zu\n", image.name.c_str(), image.width, image.height, image.bits, best,
                fileBytes);
  }
  return 0;
}
