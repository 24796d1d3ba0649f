// SWATCHES: the picture of the demo's VESA scene, the 256 colours of the
// DAC as a 16 x 16 chart of swatches in VESA mode 101h (640 x 480 x 256),
// drawn through the VESA window as a paint program of the VESA era would.
// Draws, writes READY.TXT, waits for a key while KLIX captures the screen,
// then goes back to text mode.  Exit code 1 when the BIOS has no mode 101h.
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/program.h"
#include "platform/vbe.h"

namespace {

constexpr uint16_t kMode = 0x101;
constexpr uint16_t kWidth = 640;
constexpr uint16_t kWindowSegment = 0xA000;
constexpr uint16_t kSwatchWidth = 32, kSwatchHeight = 24, kGap = 4;  // pixels
constexpr uint16_t kChartLeft = (kWidth - 16 * kSwatchWidth) / 2, kChartTop = 48;
constexpr uint8_t kWhite = 15, kYellow = 14;

// The BIOS writes 256 bytes of mode information, whatever the fields read.
union {
  vbe::ModeInfo fields;
  uint8_t block[256];
} modeInfo;

// Interrupt 10h; DI with ES = DS (a .COM program) addresses a buffer.
uint16_t Bios10(uint16_t ax, uint16_t bx, uint16_t cx = 0, uint16_t dx = 0, void* di = nullptr) {
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
               : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx)
               : "D"(di)
               : "cc", "memory");
  return ax;
}

// DAC register N: 0 to 15 stay the BIOS's own colours (the text's and the
// first row's); each later row of 16 is one hue of the colour wheel (row 1
// red, then round through yellow, green, cyan, blue and magenta), from dark
// on the left to full on the right.  DAC levels are 6 bits.
void LoadWheel() {
  for (uint16_t n = 16; n < 256; ++n) {
    uint16_t hue = static_cast<uint16_t>((n / 16 - 1) * 6 * 64 / 15);  // 0 to 383: six sixths of 64
    uint16_t value = static_cast<uint16_t>((n % 16 + 1) * 63 / 16);
    uint16_t rising = static_cast<uint16_t>(hue % 64 * value / 63), falling = static_cast<uint16_t>(value - rising);
    uint16_t rgb[6][3] = {{value, rising, 0}, {falling, value, 0}, {0, value, rising},
                          {0, falling, value}, {rising, 0, value}, {value, 0, falling}};
    const uint16_t* colour = rgb[hue / 64];
    Bios10(0x1010, n, static_cast<uint16_t>(colour[1] << 8 | colour[2]), static_cast<uint16_t>(colour[0] << 8));
  }
}

uint16_t unitsPer64K = 1;
uint16_t windowShown = 0xFFFF;

void Plot(uint16_t x, uint16_t y, uint8_t colour) {
  uint32_t at = static_cast<uint32_t>(y) * kWidth + x;
  uint16_t window = static_cast<uint16_t>((at >> 16) * unitsPer64K);
  if (window != windowShown) {
    Bios10(vbe::kWindowControl, vbe::kSetWindow << 8 | 0, 0, window);
    windowShown = window;
  }
  farmem::PokeByte(kWindowSegment, static_cast<uint16_t>(at), colour);
}

// Text through the BIOS (10h/0Eh in the colour of BL) on the 80 x 30 grid.
void Text(uint8_t row, uint8_t column, const char* text, uint8_t colour) {
  Bios10(0x0200, 0, 0, static_cast<uint16_t>(row << 8 | column));
  for (; *text; ++text) Bios10(static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(*text)), colour);
}

void DrawChart() {
  for (uint16_t row = 0; row < 16; ++row)
    for (uint16_t y = 0; y < kSwatchHeight - kGap; ++y)
      for (uint16_t column = 0; column < 16; ++column)
        for (uint16_t x = 0; x < kSwatchWidth - kGap; ++x)
          Plot(static_cast<uint16_t>(kChartLeft + column * kSwatchWidth + x),
               static_cast<uint16_t>(kChartTop + row * kSwatchHeight + y), static_cast<uint8_t>(row * 16 + column));
  Text(1, 22, "The 256 colours of the DAC, VESA 101h", kWhite);
  Text(28, 17, "Press Alt+S to capture this screen with KLIX", kYellow);
}

void WaitKey() {
  uint16_t ax = 0;
  asm volatile("int $0x16" : "+a"(ax) : : "cc");
}

}  // namespace

void ProgramMain() {
  if (Bios10(vbe::kModeInformation, 0, kMode, 0, modeInfo.block) != vbe::kDone ||
      Bios10(vbe::kSetMode, kMode) != vbe::kDone)
    dos::Terminate(1);
  uint16_t granularity = modeInfo.fields.granularityKb;
  if (granularity != 0 && granularity <= 64) unitsPer64K = static_cast<uint16_t>(64 / granularity);
  LoadWheel();
  DrawChart();
  int16_t ready = dos::Create("READY.TXT");
  if (ready >= 0) dos::Close(static_cast<uint16_t>(ready));
  WaitKey();
  Bios10(0x0003, 0);
  dos::Terminate(0);
}
