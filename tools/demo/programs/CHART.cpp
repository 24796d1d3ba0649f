// CHART: the picture of the demo's KLIX scene, a titled bar chart in VGA
// 640 x 480 x 16 (mode 12h) as a DOS business program would draw it.
// Draws, writes READY.TXT, waits for a key while KLIX captures the screen,
// then goes back to text mode.
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/ports.h"
#include "platform/program.h"

namespace {

constexpr uint16_t kVideoSegment = 0xA000;
constexpr uint16_t kBytesPerRow = 80;  // 640 pixels, 8 to a byte in each plane
constexpr uint16_t kGraphicsIndex = 0x3CE;
constexpr uint8_t kSetReset = 0, kEnableSetReset = 1;

// Colours of the default EGA/VGA palette.
constexpr uint8_t kCyan = 3, kRed = 4, kGrey = 7, kDarkGrey = 8;
constexpr uint8_t kLightGreen = 10, kLightCyan = 11, kYellow = 14, kWhite = 15;

void Bios10(uint16_t ax, uint16_t bx, uint16_t cx = 0, uint16_t dx = 0) {
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
               : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx)
               :
               : "cc", "memory");
}

// With set/reset enabled for all four planes, every byte written to video
// memory paints its 8 pixels in the set/reset colour, whatever the byte.
void FillBlock(uint16_t column, uint16_t top, uint16_t columns, uint16_t rows, uint8_t color) {
  ports::Out(kGraphicsIndex, kSetReset);
  ports::Out(kGraphicsIndex + 1, color);
  ports::Out(kGraphicsIndex, kEnableSetReset);
  ports::Out(kGraphicsIndex + 1, 0x0F);
  for (uint16_t y = top; y < top + rows; ++y)
    for (uint16_t x = column; x < column + columns; ++x)
      farmem::PokeByte(kVideoSegment, static_cast<uint16_t>(y * kBytesPerRow + x), 0xFF);
  ports::Out(kGraphicsIndex + 1, 0x00);
}

// Text through the BIOS (10h/0Eh writes in the colour of BL in graphics
// modes) at a character row and column of the 80 x 30 text grid.
void Text(uint8_t row, uint8_t column, const char* text, uint8_t color) {
  Bios10(0x0200, 0, 0, static_cast<uint16_t>(row << 8 | column));
  for (; *text; ++text) Bios10(static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(*text)), color);
}

struct Bar {
  const char* label;
  const char* value;
  uint16_t height;  // pixels, 0 to 280
  uint8_t color;
};

constexpr Bar kBars[] = {
    {"1991", "1,200", 84, kCyan},   {"1992", "2,150", 150, kLightCyan},
    {"1993", "2,900", 203, kLightGreen}, {"1994", "3,600", 252, kYellow},
};

constexpr uint16_t kBaseline = 400;  // pixel row of the chart's axis

void DrawChart() {
  Bios10(0x0012, 0);  // mode 12h, screen cleared to colour 0
  // Colour 0 made navy (DAC register 0, 6-bit red, green, blue): the BIOS
  // clears the cell behind each character it writes to colour 0.
  Bios10(0x1010, 0, 0x0000 | 0x2A, 0x0000);
  Text(1, 27, "ZOLT & KLIX  -  1994 REPORT", kWhite);
  Text(3, 29, "Copies sold per year", kYellow);
  for (uint16_t y = kBaseline - 280; y < kBaseline; y += 40) FillBlock(12, y, 60, 1, kDarkGrey);
  FillBlock(11, kBaseline - 290, 1, 290, kGrey);  // the axes
  FillBlock(11, kBaseline, 62, 2, kGrey);
  for (uint16_t i = 0; i < 4; ++i) {
    const Bar& bar = kBars[i];
    uint16_t column = static_cast<uint16_t>(16 + i * 14);
    FillBlock(static_cast<uint16_t>(column + 1), static_cast<uint16_t>(kBaseline - bar.height + 4), 8,
              static_cast<uint16_t>(bar.height - 4), kDarkGrey);  // shadow
    FillBlock(column, static_cast<uint16_t>(kBaseline - bar.height), 8, bar.height, bar.color);
    uint8_t top = static_cast<uint8_t>((kBaseline - bar.height) / 16 - 2);
    Text(top, static_cast<uint8_t>(column + 1), bar.value, kWhite);
    Text(26, static_cast<uint8_t>(column + 2), bar.label, kGrey);
  }
  FillBlock(0, 440, 80, 2, kRed);
  Text(28, 18, "Press Alt+S to capture this screen with KLIX", kWhite);
}

void WaitKey() {
  uint16_t ax = 0;
  asm volatile("int $0x16" : "+a"(ax) : : "cc");
}

}  // namespace

void ProgramMain() {
  DrawChart();
  int16_t ready = dos::Create("READY.TXT");
  if (ready >= 0) dos::Close(static_cast<uint16_t>(ready));
  WaitKey();
  Bios10(0x0003, 0);
  dos::Terminate(0);
}
