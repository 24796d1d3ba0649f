// The known picture of the capture tests: a BIOS video mode set (8 programs
// a Hercules card for its 720 x 348 graphics), a pattern of stripes and
// bands drawn in it (through the BIOS in the CGA modes, straight into video
// memory in the others: DOSBox's BIOS cannot write pixels of every SVGA
// mode) and, on request, a known palette in the DAC: the pictures of
// tests/pattern.h.
#pragma once
#include <cstdint>

#include "pcxkit/capture_modes.h"
#include "platform/bda.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/ports.h"
#include "platform/vbe.h"
#include "platform/vga_ports.h"
#include "tests/pattern.h"

namespace testpattern {

constexpr uint8_t kHercules = 0x08;
// The Hercules card's own registers.
constexpr uint16_t kHerculesMode = 0x3B8;    // bit 1 graphics, bit 3 video on, bit 5 blink
constexpr uint16_t kHerculesConfig = 0x3BF;  // bit 0 allows graphics
constexpr uint8_t kMapMask = 0x02;           // sequencer index: the planes a write reaches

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
  ports::Out(kHerculesConfig, 0x01);  // allow graphics, page 0 only
  ports::Out(kHerculesMode, 0x02);  // graphics, video off while the CRTC changes
  for (uint8_t i = 0; i < 12; ++i) {
    ports::Out(vga::kMonoCrtc, i);
    ports::Out(vga::kMonoCrtc + 1, kCrtc[i]);
  }
  for (uint16_t offset = 0; offset < 0x8000; offset += 2) farmem::PokeWord(vga::kHerculesSegment, offset, 0);
  ports::Out(kHerculesMode, 0x0A);  // graphics, video on
  farmem::PokeByte(bda::kSegment, bda::kVideoMode, kHercules);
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
    ports::Out(vga::kTsengSegment, static_cast<uint8_t>(bank << 4 | bank));
  } else if (mode >= 0x5D && mode <= 0x5F) {
    ports::Out(vga::kGraphicsIndex, vga::kParadiseLock);
    ports::Out(vga::kGraphicsData, vga::kParadiseUnlocked);
    ports::Out(vga::kGraphicsIndex, vga::kParadiseBankA);
    ports::Out(vga::kGraphicsData, static_cast<uint8_t>(bank << 4));
  }
}

// Planar modes: the sequencer's map mask chooses the planes a write reaches;
// a plane larger than 64 KB (the Paradise's 1024 x 768) is written through
// the chipset's bank.
inline void DrawPlanar(uint8_t mode, uint16_t width, uint16_t height, uint16_t colors) {
  for (uint8_t plane = 0; plane < 4; ++plane) {
    ports::Out(vga::kSequencerIndex, kMapMask);
    ports::Out(vga::kSequencerData, static_cast<uint8_t>(colors == 2 ? 0x0F : 1 << plane));
    uint8_t bank = 0xFF;
    for (uint16_t y = 0; y < height; ++y)
      for (uint16_t x = 0; x < width; x += 8) {
        uint32_t address = static_cast<uint32_t>(y) * (width >> 3) + (x >> 3);
        if ((address >> 16) != bank) SelectWriteBank(mode, bank = static_cast<uint8_t>(address >> 16));
        farmem::PokeByte(vga::kGraphicsSegment, static_cast<uint16_t>(address), EightPixels(x, y, colors, colors == 2 ? 0 : plane));
      }
    if (colors == 2) break;
  }
  SelectWriteBank(mode, 0);
  ports::Out(vga::kSequencerIndex, kMapMask);
  ports::Out(vga::kSequencerData, 0x0F);
}

inline void DrawPacked(uint8_t mode, uint16_t width, uint16_t height) {
  uint8_t bank = 0xFF;
  for (uint16_t y = 0; y < height; ++y)
    for (uint16_t x = 0; x < width; ++x) {
      uint32_t address = static_cast<uint32_t>(y) * width + x;
      if ((address >> 16) != bank) SelectWriteBank(mode, bank = static_cast<uint8_t>(address >> 16));
      farmem::PokeByte(vga::kGraphicsSegment, static_cast<uint16_t>(address), PatternColor(x, y, 256));
    }
  SelectWriteBank(mode, 0);
}

inline void DrawHercules(uint16_t width, uint16_t height) {
  for (uint16_t y = 0; y < height; ++y)
    for (uint16_t x = 0; x < width; x += 8) {
      uint8_t bits = 0;
      for (uint8_t i = 0; i < 8; ++i) bits = static_cast<uint8_t>(bits << 1 | PatternColor(x + i, y, 2));
      farmem::PokeByte(vga::kHerculesSegment, static_cast<uint16_t>((y & 3) * vga::kInterleaveBank + (y >> 2) * vga::kHerculesRowBytes + (x >> 3)), bits);
    }
}

// The known palette into the DAC.
inline void LoadDac() {
  ports::Out(vga::kDacWriteIndex, 0);
  for (uint16_t i = 0; i < 256; ++i)
    for (uint8_t part = 0; part < 3; ++part) ports::Out(vga::kDacData, DacPart(i, part));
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
  bool alignedWindow;  // V: the inner window from kAlignedWindowLeft
  bool setOne;  // S
  bool dacWrite;  // L (DRAWWAIT): the DAC write index left at 80h during the wait
  bool banks;   // K: leave the bank registers of bank_registers.h, report them after
  bool ownFont; // N (with X): the text screen of OwnFontScreen instead of the text pattern
};

inline Request ReadRequest() {
  uint16_t psp = dos::OwnPsp();
  uint8_t length = farmem::PeekByte(psp, psp::kTailLength);
  Request request{0, false, false, false, false, false, false, false, false, false, false, false};
  for (uint8_t i = 0; i < length; ++i) {
    char c = static_cast<char>(farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + i)) & ~0x20);
    uint8_t digit = HexDigit(static_cast<char>(farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + i))));
    if (c == 'P') request.loadDac = true;
    else if (c == 'T') request.poll = true;
    else if (c == 'X') request.text = true;
    else if (c == 'R') request.smallFont = true;
    else if (c == 'G') request.pageOne = true;
    else if (c == 'W') request.window = true;
    else if (c == 'V') request.window = request.alignedWindow = true;
    else if (c == 'S') request.setOne = true;
    else if (c == 'L') request.dacWrite = true;
    else if (c == 'K') request.banks = true;
    else if (c == 'N') request.ownFont = true;
    else if (digit != 0xFF) request.mode = static_cast<uint16_t>(request.mode << 4 | digit);
  }
  return request;
}

// The text screen of N: on an EGA or VGA a font of our own in the
// character height the mode has (int 10h AX = 1110h), every character and
// every attribute with the cursor hidden; pcx_pattern.py draws the same.
// Nothing may blink while the screen is looked at: a VGA's blink goes off
// through its BIOS (AX = 1003h), a CGA's through its mode register (3D8h
// bit 5, with the BIOS's copy at 40:65); DOSBox's EGA keeps blinking after
// AX = 1003h, so there attribute bit 7 stays clear.  The font and the
// screen are tests/pattern.h's OwnGlyph, OwnChar and OwnAttr.

inline void OwnFontScreen(bool ega) {
  uint16_t height = ega ? farmem::PeekWord(bda::kSegment, bda::kCharHeight) : 0;
  ports::Out(vga::kGraphicsIndex, vga::kReadMapSelect);
  bool readsBack = ega && (ports::In(vga::kGraphicsIndex) & 0x0F) == vga::kReadMapSelect;
  uint8_t attributeMask = ega && !readsBack ? 0x7F : 0xFF;
  if (!ega) {
    uint8_t modeSelect = static_cast<uint8_t>(farmem::PeekByte(bda::kSegment, bda::kCgaModeSelect) & ~vga::kCgaBlink);
    ports::Out(vga::kCgaModeSelectPort, modeSelect);
    farmem::PokeByte(bda::kSegment, bda::kCgaModeSelect, modeSelect);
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
    if (readsBack) {
      ax = 0x1003;
      asm volatile("int $0x10" : "+a"(ax) : "b"(0) : "cc");
    }
  }
  uint16_t ax = 0x0100;
  asm volatile("int $0x10" : "+a"(ax) : "c"(0x2000) : "cc");
  uint16_t columns = farmem::PeekWord(bda::kSegment, bda::kColumns);
  uint16_t rows = ega ? static_cast<uint16_t>(farmem::PeekByte(bda::kSegment, bda::kRowsMinusOne) + 1) : 25;
  for (uint16_t row = 0; row < rows; ++row)
    for (uint16_t column = 0; column < columns; ++column) {
      uint16_t at = static_cast<uint16_t>((row * columns + column) * 2);
      farmem::PokeByte(vga::kCgaSegment, at, OwnChar(row, column));
      farmem::PokeByte(vga::kCgaSegment, static_cast<uint16_t>(at + 1), static_cast<uint8_t>(OwnAttr(row, column) & attributeMask));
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
  if (farmem::PeekByte(bda::kSegment, bda::kVideoMode) != request.mode) {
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
  uint16_t columns = farmem::PeekWord(bda::kSegment, bda::kColumns);
  uint16_t rows = static_cast<uint16_t>(farmem::PeekByte(bda::kSegment, bda::kRowsMinusOne) + 1);
  uint16_t start = farmem::PeekWord(bda::kSegment, bda::kPageOffset);
  // The graphics controller's memory map (index 06h bits 2-3) says where a
  // VGA keeps the text: some 132-column modes use B000h.  An EGA's reads
  // float to FFh: its colour text modes use B800h.
  ports::Out(vga::kGraphicsIndex, vga::kMiscellaneous);
  uint8_t map = static_cast<uint8_t>((ports::In(vga::kGraphicsData) >> 2) & 3);
  uint16_t segment = request.mode == 7 || map == 2 ? video::kMonoTextSegment : video::kColorTextSegment;
  for (uint16_t row = 0; row < rows; ++row)
    for (uint16_t column = 0; column < columns; ++column) {
      uint16_t at = static_cast<uint16_t>(start + (row * columns + column) * 2);
      farmem::PokeByte(segment, at, TextChar(row, column));
      farmem::PokeByte(segment, static_cast<uint16_t>(at + 1), TextAttr(row, column));
    }
  return true;
}

// A VESA mode (int 10h 4F02h) with the pattern drawn through window A
// (4F05h): packed pixels of 8 bits, 4 planes, or direct colour of 15 to
// 32 bits a pixel in the fields of the mode information (the reserved bits
// of a 32-bit pixel set, which the screen does not show).  False when the
// BIOS refuses the mode.
inline bool DrawVesa(uint16_t mode, bool loadDac) {
  uint16_t ax = vbe::kSetMode;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax) : "b"(mode) : "cx", "dx", "cc", "memory");
  if (ax != vbe::kDone) return false;
  static uint8_t info[256];
  ax = vbe::kModeInformation;
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax) : "c"(mode), "D"(info) : "bx", "dx", "cc", "memory");
  if (ax != vbe::kDone) return false;
  const vbe::ModeInfo& fields = *reinterpret_cast<const vbe::ModeInfo*>(info);
  uint16_t granularity = fields.granularityKb, segment = fields.windowSegment[0], lineBytes = fields.bytesPerLine;
  uint16_t width = fields.width, height = fields.height;
  uint8_t bits = fields.bitsPerPixel;
  if (loadDac) {
    LoadDac();
    if (bits == 4) IdentityPaletteRegisters();
  }
  uint16_t bank = 0xFFFF;
  auto select = [&bank, granularity](uint32_t address) {
    uint16_t wanted = static_cast<uint16_t>(address >> 16);
    if (wanted == bank) return;
    bank = wanted;
    uint16_t a = vbe::kWindowControl;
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
      ports::Out(vga::kSequencerIndex, kMapMask);
      ports::Out(vga::kSequencerData, static_cast<uint8_t>(1 << plane));
      for (uint16_t y = 0; y < height; ++y)
        for (uint16_t x = 0; x < width; x += 8) {
          uint32_t address = static_cast<uint32_t>(y) * lineBytes + (x >> 3);
          select(address);
          farmem::PokeByte(segment, static_cast<uint16_t>(address), EightPixels(x, y, 16, plane));
        }
    }
    ports::Out(vga::kSequencerIndex, kMapMask);
    ports::Out(vga::kSequencerData, 0x0F);
  } else if (fields.memoryModel == vbe::kDirectModel) {
    uint8_t pixelBytes = static_cast<uint8_t>((bits + 7) / 8);
    for (uint16_t y = 0; y < height; ++y)
      for (uint16_t x = 0; x < width; ++x) {
        uint32_t pixel = bits == 32 ? 0xFF000000u : 0;
        for (uint8_t f = 0; f < 3; ++f) pixel |= DirectField(x, y, f, fields.fields[2 * f]) << fields.fields[2 * f + 1];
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
  if (farmem::PeekByte(bda::kSegment, bda::kVideoMode) != mode) {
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
    ports::Out(kHerculesMode, 0x20);
    ports::Out(kHerculesConfig, 0x00);
  }
  SetMode(mode == kHercules ? 0x07 : 0x03);
}

}  // namespace testpattern
