// The known picture of the capture tests: a BIOS video mode set (8 programs
// a Hercules card for its 720 x 348 graphics), a pattern of stripes and
// bands drawn in it (through the BIOS in the CGA modes, straight into video
// memory in the others: DOSBox's BIOS cannot write pixels of every SVGA
// mode) and, on request, a known palette in the DAC.  pcx_pattern.py
// computes the same pattern and palette.
#pragma once
#include <cstdint>

#include "pcxkit/capture_modes.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/ports.h"

namespace testpattern {

constexpr uint8_t kHercules = 0x08;

// Runs of every length, every colour.
inline uint8_t PatternColor(uint16_t x, uint16_t y, uint16_t colors) {
  if ((y & 15) < 2) return static_cast<uint8_t>((y >> 4) & (colors - 1));
  return static_cast<uint8_t>(((x >> 2) + (y >> 1) * 3 + ((static_cast<uint32_t>(x) * y) >> 7)) & (colors - 1));
}

inline void SetMode(uint8_t mode) {
  uint16_t ax = mode;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax) : : "bx", "cx", "dx", "cc", "memory");
}

inline void PutPixel(uint16_t x, uint16_t y, uint8_t color) {
  uint16_t ax = static_cast<uint16_t>(0x0C00 | color);
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
               : "+a"(ax)
               : "b"(0), "c"(x), "d"(y)
               : "cc", "memory");
}

// Int 10h AH = 0Bh: BH = 0 background colour (bit 4: bright foreground
// colours), BH = 1 the 320 x 200 colour set.
inline void SetCgaColors(uint8_t background, uint8_t set) {
  uint16_t ax = 0x0B00;
  asm volatile("int $0x10" : "+a"(ax) : "b"(static_cast<uint16_t>(background)) : "cc");
  ax = 0x0B00;
  asm volatile("int $0x10" : "+a"(ax) : "b"(static_cast<uint16_t>(0x0100 | set)) : "cc");
}

// The Hercules card's 720 x 348 graphics: CRTC values of its manual.
inline void SetHerculesGraphics() {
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

inline uint8_t EightPixels(uint16_t x, uint16_t y, uint16_t colors, uint8_t plane) {
  uint8_t bits = 0;
  for (uint8_t i = 0; i < 8; ++i) bits = static_cast<uint8_t>(bits << 1 | ((PatternColor(x + i, y, colors) >> plane) & 1));
  return bits;
}

// The bank of the ET4000 (3CDh, read and write halves) or of the Paradise
// (PR0A, unlocked through PR5), 64 KB at a time.
inline void SelectWriteBank(uint8_t mode, uint8_t bank) {
  if ((mode >= 0x2D && mode <= 0x30) || mode == 0x38) {
    ports::Out(0x3CD, static_cast<uint8_t>(bank << 4 | bank));
  } else if (mode >= 0x5D && mode <= 0x5F) {
    ports::Out(0x3CE, 0x0F);
    ports::Out(0x3CF, 0x05);
    ports::Out(0x3CE, 0x09);
    ports::Out(0x3CF, static_cast<uint8_t>(bank << 4));
  }
}

// Planar modes: the sequencer's map mask chooses the planes a write reaches;
// a plane larger than 64 KB (the Paradise's 1024 x 768) is written through
// the chipset's bank.
inline void DrawPlanar(uint8_t mode, uint16_t width, uint16_t height, uint16_t colors) {
  for (uint8_t plane = 0; plane < 4; ++plane) {
    ports::Out(0x3C4, 0x02);
    ports::Out(0x3C5, static_cast<uint8_t>(colors == 2 ? 0x0F : 1 << plane));
    uint8_t bank = 0xFF;
    for (uint16_t y = 0; y < height; ++y)
      for (uint16_t x = 0; x < width; x += 8) {
        uint32_t address = static_cast<uint32_t>(y) * (width >> 3) + (x >> 3);
        if ((address >> 16) != bank) SelectWriteBank(mode, bank = static_cast<uint8_t>(address >> 16));
        farmem::PokeByte(0xA000, static_cast<uint16_t>(address), EightPixels(x, y, colors, colors == 2 ? 0 : plane));
      }
    if (colors == 2) break;
  }
  SelectWriteBank(mode, 0);
  ports::Out(0x3C4, 0x02);
  ports::Out(0x3C5, 0x0F);
}

inline void DrawPacked(uint8_t mode, uint16_t width, uint16_t height) {
  uint8_t bank = 0xFF;
  for (uint16_t y = 0; y < height; ++y)
    for (uint16_t x = 0; x < width; ++x) {
      uint32_t address = static_cast<uint32_t>(y) * width + x;
      if ((address >> 16) != bank) SelectWriteBank(mode, bank = static_cast<uint8_t>(address >> 16));
      farmem::PokeByte(0xA000, static_cast<uint16_t>(address), PatternColor(x, y, 256));
    }
  SelectWriteBank(mode, 0);
}

inline void DrawHercules(uint16_t width, uint16_t height) {
  for (uint16_t y = 0; y < height; ++y)
    for (uint16_t x = 0; x < width; x += 8) {
      uint8_t bits = 0;
      for (uint8_t i = 0; i < 8; ++i) bits = static_cast<uint8_t>(bits << 1 | PatternColor(x + i, y, 2));
      farmem::PokeByte(0xB000, static_cast<uint16_t>((y & 3) * 0x2000 + (y >> 2) * 90 + (x >> 3)), bits);
    }
}

// The known palette: DAC register i gets these 6-bit parts.
inline void LoadDac() {
  ports::Out(0x3C8, 0);
  for (uint16_t i = 0; i < 256; ++i) {
    ports::Out(0x3C9, static_cast<uint8_t>(i * 5 % 64));
    ports::Out(0x3C9, static_cast<uint8_t>(i * 11 % 64));
    ports::Out(0x3C9, static_cast<uint8_t>(63 - i % 64));
  }
}

// Palette register i selects DAC register i (int 10h AX = 1000h).
inline void IdentityPaletteRegisters() {
  for (uint16_t i = 0; i < 16; ++i) {
    uint16_t ax = 0x1000;
    asm volatile("int $0x10" : "+a"(ax) : "b"(static_cast<uint16_t>(i << 8 | i)) : "cc");
  }
}

inline uint8_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  return 0xFF;
}

// The command line of the drawing helpers: the mode in hexadecimal (a VESA
// mode from 100h on), and letters that switch options on, none of them a
// hexadecimal digit (P: load the DAC; X: the mode is a text mode, filled
// with the text pattern; R: the 8 x 8 font, 43 rows on an EGA, 50 on a
// VGA; G: display page 1; S: the other int 10h AH = 0Bh colours in modes
// 04h and 05h, colour set 1 on brown).
struct Request {
  uint16_t mode;
  bool loadDac;
  bool poll;  // T: wait in a polling loop, not in the BIOS
  bool text, smallFont, pageOne;
  bool window;  // W: save an inner window (WindowInset) instead of the screen
  bool setOne;  // S
  bool dacWrite;  // L (DRAWWAIT): the DAC write index left at 80h during the wait
  bool banks;   // K: leave the bank registers of bank_registers.h, report them after
  bool ownFont; // N (with X): the text screen of OwnFontScreen instead of the text pattern
};

// The inner window of W, from an x that is no multiple of 8, so that the
// bits of a bit-packed line are shifted into place, to 6 pixels before the
// right edge and down to row 150 (every mode has 200 rows or more);
// pattern_shot takes the same.
constexpr int16_t kWindowLeft = 3, kWindowTop = 5, kWindowRightInset = 6, kWindowBottom = 150;

inline Request ReadRequest() {
  uint16_t psp = dos::OwnPsp();
  uint8_t length = farmem::PeekByte(psp, psp::kTailLength);
  Request request{0, false, false, false, false, false, false, false, false, false, false};
  for (uint8_t i = 0; i < length; ++i) {
    char c = static_cast<char>(farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + i)) & ~0x20);
    uint8_t digit = HexDigit(static_cast<char>(farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + i))));
    if (c == 'P') request.loadDac = true;
    else if (c == 'T') request.poll = true;
    else if (c == 'X') request.text = true;
    else if (c == 'R') request.smallFont = true;
    else if (c == 'G') request.pageOne = true;
    else if (c == 'W') request.window = true;
    else if (c == 'S') request.setOne = true;
    else if (c == 'L') request.dacWrite = true;
    else if (c == 'K') request.banks = true;
    else if (c == 'N') request.ownFont = true;
    else if (digit != 0xFF) request.mode = static_cast<uint16_t>(request.mode << 4 | digit);
  }
  return request;
}

// The text pattern: every cell of the screen its own character and
// attribute (pcx_pattern.py computes the same).
inline uint8_t TextChar(uint16_t row, uint16_t column) { return static_cast<uint8_t>(33 + (row * 7 + column) % 90); }
inline uint8_t TextAttr(uint16_t row, uint16_t column) { return static_cast<uint8_t>(1 + (row * 3 + column * 5) % 127); }

// The text screen of N: on an EGA or VGA a font of our own in the
// character height the mode has (int 10h AX = 1110h), every character and
// every attribute with the cursor hidden; pcx_pattern.py draws the same.
// Nothing may blink while the screen is looked at: a VGA's blink goes off
// through its BIOS (AX = 1003h), a CGA's through its mode register (3D8h
// bit 5, with the BIOS's copy at 40:65); DOSBox's EGA keeps blinking after
// AX = 1003h, so there attribute bit 7 stays clear.  Characters B0h-BFh
// keep their eighth column clear: VGAs differ on whether their ninth
// column repeats it (C0h-DFh) or not.
inline uint8_t OwnGlyph(uint16_t character, uint16_t line) {
  uint8_t glyph = static_cast<uint8_t>((character * 13 + line * 71) ^ (line << 4) ^ (character >> 2));
  return character >= 0xB0 && character <= 0xBF ? static_cast<uint8_t>(glyph & 0xFE) : glyph;
}
inline uint8_t OwnChar(uint16_t row, uint16_t column) { return static_cast<uint8_t>(row * 80 + column); }
inline uint8_t OwnAttr(uint16_t row, uint16_t column) { return static_cast<uint8_t>(row * 7 + column * 3 + (column >> 4)); }

inline void OwnFontScreen(bool ega) {
  uint16_t height = ega ? farmem::PeekWord(0x0040, 0x0085) : 0;
  ports::Out(0x3CE, 0x04);
  bool vga = ega && (ports::In(0x3CE) & 0x0F) == 0x04;
  uint8_t attributeMask = ega && !vga ? 0x7F : 0xFF;
  if (!ega) {
    uint8_t modeSelect = static_cast<uint8_t>(farmem::PeekByte(0x0040, 0x0065) & ~0x20);
    ports::Out(0x3D8, modeSelect);
    farmem::PokeByte(0x0040, 0x0065, modeSelect);
  }
  if (height != 0) {
    static uint8_t font[256 * 32];
    for (uint16_t c = 0; c < 256; ++c)
      for (uint16_t line = 0; line < height; ++line) font[c * height + line] = OwnGlyph(c, line);
    // ES:BP = the table; ES is DS in the tiny model.
    uint16_t ax = 0x1110;
    asm volatile("pushl %%ebp\n\tmovw %%si, %%bp\n\tint $0x10\n\tpopl %%ebp"
                 : "+a"(ax)
                 : "b"(static_cast<uint16_t>(height << 8)), "c"(256), "d"(0), "S"(font)
                 : "cc", "memory");
    if (vga) {
      ax = 0x1003;
      asm volatile("int $0x10" : "+a"(ax) : "b"(0) : "cc");
    }
  }
  uint16_t ax = 0x0100;
  asm volatile("int $0x10" : "+a"(ax) : "c"(0x2000) : "cc");
  uint16_t columns = farmem::PeekWord(0x0040, 0x004A);
  uint16_t rows = ega ? static_cast<uint16_t>(farmem::PeekByte(0x0040, 0x0084) + 1) : 25;
  for (uint16_t row = 0; row < rows; ++row)
    for (uint16_t column = 0; column < columns; ++column) {
      uint16_t at = static_cast<uint16_t>((row * columns + column) * 2);
      farmem::PokeByte(0xB800, at, OwnChar(row, column));
      farmem::PokeByte(0xB800, static_cast<uint16_t>(at + 1), static_cast<uint8_t>(OwnAttr(row, column) & attributeMask));
    }
}

// 10h AH = 12h BL = 10h: an EGA or VGA BIOS answers.
inline bool HasEgaBios() {
  uint16_t ax = 0x1200, bx = 0x10;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax), "+b"(bx) : : "cx", "dx", "cc");
  return (bx & 0xFF) != 0x10;
}

// Sets the text mode (with the small font and page 1 on request) and fills
// the screen the BIOS data area describes; false when the adapter has no
// such mode.
inline bool FillTextScreen(const Request& request) {
  SetMode(static_cast<uint8_t>(request.mode));
  if (farmem::PeekByte(0x0040, 0x0049) != request.mode) {
    SetMode(0x03);
    return false;
  }
  if (request.smallFont) {
    uint16_t ax = 0x1112;  // load the 8 x 8 font: as many rows as fit
    asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax) : "b"(0) : "cx", "dx", "cc", "memory");
  }
  if (request.pageOne) {
    uint16_t ax = 0x0501;
    asm volatile("int $0x10" : "+a"(ax) : : "cc");
  }
  if (request.ownFont) {
    OwnFontScreen(HasEgaBios());
    return true;
  }
  uint16_t columns = farmem::PeekWord(0x0040, 0x004A);
  uint16_t rows = static_cast<uint16_t>(farmem::PeekByte(0x0040, 0x0084) + 1);
  uint16_t start = farmem::PeekWord(0x0040, 0x004E);
  // The graphics controller's memory map (index 06h bits 2-3) says where a
  // VGA keeps the text: some 132-column modes use B000h.  An EGA's reads
  // float to FFh: its colour text modes use B800h.
  ports::Out(0x3CE, 0x06);
  uint8_t map = static_cast<uint8_t>((ports::In(0x3CF) >> 2) & 3);
  uint16_t segment = request.mode == 7 || map == 2 ? 0xB000 : 0xB800;
  for (uint16_t row = 0; row < rows; ++row)
    for (uint16_t column = 0; column < columns; ++column) {
      uint16_t at = static_cast<uint16_t>(start + (row * columns + column) * 2);
      farmem::PokeByte(segment, at, TextChar(row, column));
      farmem::PokeByte(segment, static_cast<uint16_t>(at + 1), TextAttr(row, column));
    }
  return true;
}

// Direct colour: field f (0 red, 1 green, 2 blue) of pixel (x, y), in its
// `size` bits, every value in every field; runs of 16 pixels keep a 1280 x
// 1024 picture small enough for a floppy.  pcx_pattern.py computes the same.
inline uint32_t DirectField(uint16_t x, uint16_t y, uint8_t f, uint8_t size) {
  uint32_t run = x >> 4;
  return (run * (f + 1) + (y >> f) * 3 + (f == 1 ? run * (y >> 4) : 0)) & ((1u << size) - 1);
}

// A VESA mode (int 10h 4F02h) with the pattern drawn through window A
// (4F05h): packed pixels of 8 bits, 4 planes, or direct colour of 15 to
// 32 bits a pixel in the fields of the mode information (the reserved bits
// of a 32-bit pixel set, which the screen does not show).  False when the
// BIOS refuses the mode.
inline bool DrawVesa(uint16_t mode, bool loadDac) {
  uint16_t ax = 0x4F02;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax) : "b"(mode) : "cx", "dx", "cc", "memory");
  if (ax != 0x004F) return false;
  static uint8_t info[256];
  ax = 0x4F01;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax) : "c"(mode), "D"(info) : "bx", "dx", "cc", "memory");
  if (ax != 0x004F) return false;
  auto word = [](int at) { return static_cast<uint16_t>(info[at] | info[at + 1] << 8); };
  uint16_t granularity = word(4), segment = word(8), lineBytes = word(0x10);
  uint16_t width = word(0x12), height = word(0x14);
  uint8_t bits = info[0x19];
  if (loadDac) {
    LoadDac();
    if (bits == 4) IdentityPaletteRegisters();
  }
  uint16_t bank = 0xFFFF;
  auto select = [&bank, granularity](uint32_t address) {
    uint16_t wanted = static_cast<uint16_t>(address >> 16);
    if (wanted == bank) return;
    bank = wanted;
    uint16_t a = 0x4F05;
    asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
                 : "+a"(a)
                 : "b"(0), "d"(static_cast<uint16_t>(wanted * (64 / granularity)))
                 : "cx", "cc");
  };
  if (bits == 8) {
    for (uint16_t y = 0; y < height; ++y)
      for (uint16_t x = 0; x < width; ++x) {
        uint32_t address = static_cast<uint32_t>(y) * lineBytes + x;
        select(address);
        farmem::PokeByte(segment, static_cast<uint16_t>(address), PatternColor(x, y, 256));
      }
  } else if (bits == 4) {
    for (uint8_t plane = 0; plane < 4; ++plane) {
      ports::Out(0x3C4, 0x02);
      ports::Out(0x3C5, static_cast<uint8_t>(1 << plane));
      for (uint16_t y = 0; y < height; ++y)
        for (uint16_t x = 0; x < width; x += 8) {
          uint32_t address = static_cast<uint32_t>(y) * lineBytes + (x >> 3);
          select(address);
          farmem::PokeByte(segment, static_cast<uint16_t>(address), EightPixels(x, y, 16, plane));
        }
    }
    ports::Out(0x3C4, 0x02);
    ports::Out(0x3C5, 0x0F);
  } else if (info[0x1B] == 6) {
    uint8_t pixelBytes = static_cast<uint8_t>((bits + 7) / 8);
    for (uint16_t y = 0; y < height; ++y)
      for (uint16_t x = 0; x < width; ++x) {
        uint32_t pixel = bits == 32 ? 0xFF000000u : 0;
        for (uint8_t f = 0; f < 3; ++f) pixel |= DirectField(x, y, f, info[0x1F + 2 * f]) << info[0x20 + 2 * f];
        uint32_t address = static_cast<uint32_t>(y) * lineBytes + static_cast<uint32_t>(x) * pixelBytes;
        for (uint8_t b = 0; b < pixelBytes; ++b, ++address) {
          select(address);
          farmem::PokeByte(segment, static_cast<uint16_t>(address), static_cast<uint8_t>(pixel >> 8 * b));
        }
      }
  }
  select(0);
  return true;
}

inline uint16_t ColorsOf(int16_t kitMode) {
  switch (kitMode) {
    case 8: case 11: case 12: case 13: case 16: case 17: case 19: case 20: case 21: case 22: case 23: return 256;
    case 0: return 4;
    case 1: case 4: case 6: case 9: case 15: return 2;
    default: return 16;
  }
}

// Sets the mode of the row and draws the pattern; false when the adapter
// has no such mode (it is back in text mode 3 then).
inline bool DrawScreen(const pcxkit::CaptureMode& row, const Request& request) {
  uint8_t mode = row.biosMode;
  uint16_t colors = ColorsOf(row.kitMode);
  uint16_t width = static_cast<uint16_t>(row.width);
  uint16_t height = static_cast<uint16_t>(mode == kHercules ? 348 : row.height);
  if (mode == kHercules) {
    SetHerculesGraphics();
    DrawHercules(width, height);
    return true;
  }
  SetMode(mode);
  if (farmem::PeekByte(0x0040, 0x0049) != mode) {
    SetMode(0x03);
    return false;
  }
  // Mode 05h is 04h with the colour burst off: a CGA shows cyan, red and
  // white in it, whichever set is chosen.
  if (mode == 0x04 || mode == 0x05) {
    if (request.setOne) SetCgaColors(0x06, 1);  // set 1 on brown
    else SetCgaColors(0x11, 0);                 // bright set 0 on blue
  }
  if (mode == 0x06) SetCgaColors(0x0E, 0);  // yellow on black
  if (request.loadDac) {
    LoadDac();
    if (colors < 256) IdentityPaletteRegisters();
  }
  if (mode == 0x04 || mode == 0x05 || mode == 0x06) {
    for (uint16_t y = 0; y < height; ++y)
      for (uint16_t x = 0; x < width; ++x) PutPixel(x, y, PatternColor(x, y, colors));
  } else if (colors == 256) {
    DrawPacked(mode, width, height);
  } else {
    DrawPlanar(mode, width, height, colors);
  }
  return true;
}

// Back to the text mode of the adapter.
inline void LeaveGraphics(uint8_t mode) {
  if (mode == kHercules) {
    ports::Out(0x3B8, 0x20);
    ports::Out(0x3BF, 0x00);
  }
  SetMode(mode == kHercules ? 0x07 : 0x03);
}

}  // namespace testpattern
