// PCXSHOT MODE [P]: sets the BIOS video mode MODE (hexadecimal; 8 programs
// a Hercules card for its 720 x 348 graphics), draws the test pattern
// (through the BIOS in the CGA modes, straight into video memory in the
// others: DOSBox's BIOS cannot write pixels of every SVGA mode), loads the known
// palette into the DAC when P is given (VGA and SVGA), saves the screen
// through the PCX kit as SHOT.PCX with the display type and window of
// CaptureModeTable, goes back to text mode 3 and writes the kit's results
// to standard output: "set palette save write" and the mode's type.
// test_pcx_capture.py computes the same pattern and palette.
#include <cstdint>

#include "pcxkit/capture_modes.h"
#include "pcxkit/kit.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/ports.h"
#include "platform/program.h"
#include "platform/stream.h"

namespace {

constexpr uint8_t kHercules = 0x08;
uint8_t palette[1572];
const uint8_t kName[] = {8, 'S', 'H', 'O', 'T', '.', 'P', 'C', 'X'};

// The pattern: stripes and bands, runs of every length, every colour.
uint8_t PatternColor(uint16_t x, uint16_t y, uint16_t colors) {
  if ((y & 15) < 2) return static_cast<uint8_t>((y >> 4) & (colors - 1));
  return static_cast<uint8_t>(((x >> 2) + (y >> 1) * 3 + ((static_cast<uint32_t>(x) * y) >> 7)) & (colors - 1));
}

void SetMode(uint8_t mode) {
  uint16_t ax = mode;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax) : : "bx", "cx", "dx", "cc", "memory");
}

void PutPixel(uint16_t x, uint16_t y, uint8_t color) {
  uint16_t ax = static_cast<uint16_t>(0x0C00 | color);
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
               : "+a"(ax)
               : "b"(0), "c"(x), "d"(y)
               : "cc", "memory");
}

// Int 10h AH = 0Bh: BH = 0 background colour (bit 4: bright foreground
// colours), BH = 1 the 320 x 200 colour set.
void SetCgaColors(uint8_t background, uint8_t set) {
  uint16_t ax = 0x0B00;
  asm volatile("int $0x10" : "+a"(ax) : "b"(static_cast<uint16_t>(background)) : "cc");
  ax = 0x0B00;
  asm volatile("int $0x10" : "+a"(ax) : "b"(static_cast<uint16_t>(0x0100 | set)) : "cc");
}

// The Hercules card's 720 x 348 graphics: CRTC values of its manual.
void SetHerculesGraphics() {
  static constexpr uint8_t kCrtc[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
  ports::Out(0x3BF, 0x01);  // allow graphics, page 0 only
  ports::Out(0x3B8, 0x02);  // graphics, video off while the CRTC changes
  for (uint8_t i = 0; i < 12; ++i) {
    ports::Out(0x3B4, i);
    ports::Out(0x3B5, kCrtc[i]);
  }
  for (uint16_t offset = 0; offset < 0x8000; offset += 2) farmem::PokeWord(0xB000, offset, 0);
  ports::Out(0x3B8, 0x0A);  // graphics, video on
  farmem::PokeByte(0x0040, 0x0049, kHercules);
}

uint8_t EightPixels(uint16_t x, uint16_t y, uint16_t colors, uint8_t plane) {
  uint8_t bits = 0;
  for (uint8_t i = 0; i < 8; ++i) bits = static_cast<uint8_t>(bits << 1 | ((PatternColor(x + i, y, colors) >> plane) & 1));
  return bits;
}

// Planar modes: the sequencer's map mask chooses the planes a write reaches.
void DrawPlanar(uint16_t width, uint16_t height, uint16_t colors) {
  for (uint8_t plane = 0; plane < 4; ++plane) {
    ports::Out(0x3C4, 0x02);
    ports::Out(0x3C5, static_cast<uint8_t>(colors == 2 ? 0x0F : 1 << plane));
    for (uint16_t y = 0; y < height; ++y)
      for (uint16_t x = 0; x < width; x += 8)
        farmem::PokeByte(0xA000, static_cast<uint16_t>(y * (width >> 3) + (x >> 3)),
                         EightPixels(x, y, colors, colors == 2 ? 0 : plane));
    if (colors == 2) break;
  }
  ports::Out(0x3C4, 0x02);
  ports::Out(0x3C5, 0x0F);
}

// 256 colours: the write bank of the ET4000 (3CDh bits 0-3) or of the
// Paradise (PR0A, unlocked through PR5), 64 KB at a time.
void SelectWriteBank(uint8_t mode, uint8_t bank) {
  if (mode >= 0x2D && mode <= 0x30) {
    ports::Out(0x3CD, static_cast<uint8_t>(bank << 4 | bank));
  } else if (mode >= 0x5E && mode <= 0x5F) {
    ports::Out(0x3CE, 0x0F);
    ports::Out(0x3CF, 0x05);
    ports::Out(0x3CE, 0x09);
    ports::Out(0x3CF, static_cast<uint8_t>(bank << 4));
  }
}

void DrawPacked(uint8_t mode, uint16_t width, uint16_t height) {
  uint8_t bank = 0xFF;
  for (uint16_t y = 0; y < height; ++y)
    for (uint16_t x = 0; x < width; ++x) {
      uint32_t address = static_cast<uint32_t>(y) * width + x;
      if ((address >> 16) != bank) SelectWriteBank(mode, bank = static_cast<uint8_t>(address >> 16));
      farmem::PokeByte(0xA000, static_cast<uint16_t>(address), PatternColor(x, y, 256));
    }
  SelectWriteBank(mode, 0);
}

void DrawHercules(uint16_t width, uint16_t height) {
  for (uint16_t y = 0; y < height; ++y)
    for (uint16_t x = 0; x < width; x += 8) {
      uint8_t bits = 0;
      for (uint8_t i = 0; i < 8; ++i) bits = static_cast<uint8_t>(bits << 1 | PatternColor(x + i, y, 2));
      farmem::PokeByte(0xB000, static_cast<uint16_t>((y & 3) * 0x2000 + (y >> 2) * 90 + (x >> 3)), bits);
    }
}

// The known palette: DAC register i gets these 6-bit parts.
void LoadDac() {
  ports::Out(0x3C8, 0);
  for (uint16_t i = 0; i < 256; ++i) {
    ports::Out(0x3C9, static_cast<uint8_t>(i * 5 % 64));
    ports::Out(0x3C9, static_cast<uint8_t>(i * 11 % 64));
    ports::Out(0x3C9, static_cast<uint8_t>(63 - i % 64));
  }
}

// Palette register i selects DAC register i (int 10h AX = 1000h).
void IdentityPaletteRegisters() {
  for (uint16_t i = 0; i < 16; ++i) {
    uint16_t ax = 0x1000;
    asm volatile("int $0x10" : "+a"(ax) : "b"(static_cast<uint16_t>(i << 8 | i)) : "cc");
  }
}

uint8_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  return 0xFF;
}

}  // namespace

void ProgramMain() {
  stream::Init();
  uint16_t psp = dos::OwnPsp();
  uint8_t length = farmem::PeekByte(psp, psp::kTailLength);
  uint8_t mode = 0;
  bool loadDac = false;
  for (uint8_t i = 0; i < length; ++i) {
    char c = static_cast<char>(farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + i)));
    uint8_t digit = HexDigit(c);
    if (c == 'P' || c == 'p') loadDac = true;
    else if (digit != 0xFF) mode = static_cast<uint8_t>(mode << 4 | digit);
  }
  const pcxkit::CaptureMode* row = pcxkit::FindCaptureMode(mode);
  if (!row) dos::Terminate(2);
  uint16_t colors = row->kitMode == 8 || row->kitMode == 11 || row->kitMode == 12 || row->kitMode == 13 ||
                            row->kitMode == 16 || row->kitMode == 17 || row->kitMode >= 19
                        ? 256
                    : row->kitMode == 0 ? 4
                    : row->kitMode == 1 || row->kitMode == 4 || row->kitMode == 6 || row->kitMode == 9 ||
                            row->kitMode == 15
                        ? 2
                        : 16;
  uint16_t width = static_cast<uint16_t>(row->width);
  uint16_t height = static_cast<uint16_t>(mode == kHercules ? 348 : row->height);

  if (mode == kHercules) {
    SetHerculesGraphics();
    DrawHercules(width, height);
  } else {
    SetMode(mode);
    if (farmem::PeekByte(0x0040, 0x0049) != mode) {
      SetMode(0x03);
      dos::Terminate(3);  // the adapter has no such mode
    }
    if (mode == 0x04) SetCgaColors(0x11, 0);  // bright set 0 on blue
    if (mode == 0x06) SetCgaColors(0x0E, 0);  // yellow on black
    if (loadDac) {
      LoadDac();
      if (colors < 256) IdentityPaletteRegisters();
    }
    if (mode == 0x04 || mode == 0x06) {
      for (uint16_t y = 0; y < height; ++y)
        for (uint16_t x = 0; x < width; ++x) PutPixel(x, y, PatternColor(x, y, colors));
    } else if (colors == 256) {
      DrawPacked(mode, width, height);
    } else {
      DrawPlanar(width, height, colors);
    }
  }

  int16_t set = pcxkit::KitSetDisplay(row->kitMode);
  int16_t got = pcxkit::KitGetPalette(palette);
  int16_t saved = pcxkit::KitSaveWindow(kName, 0, 0, static_cast<int16_t>(row->width - 1),
                                        static_cast<int16_t>(row->height - 1), 0);
  int16_t wrote = pcxkit::KitWritePalette(row->kitMode, kName, palette);

  if (mode == kHercules) {
    ports::Out(0x3B8, 0x20);
    ports::Out(0x3BF, 0x00);
  }
  SetMode(mode == kHercules ? 0x07 : 0x03);
  stream::Print(stream::StandardOutput(), "%d %d %d %d type %d\r\n", set, got, saved, wrote, row->kitMode);
  ExitProgram(0);
}
