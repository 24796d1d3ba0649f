// SHOWWAIT CASE: draws a screen whose picture is not simply page 0 of a
// mode from offset 0, writes and signals READY.TXT and waits for a key
// while KLIX captures it, then goes back to text mode.  The shown part
// holds the pattern of test_pattern.h; memory that is not shown holds the
// pattern shifted, so a capture of the wrong place differs.  CASE is one
// of (pcx_pattern.py and test_klix_shown.py know the same):
//   X240, X400, X360  mode 13h unchained as 320 x 240, 320 x 400, 360 x 480
//   X240B             320 x 240 with the second page shown (start 19200)
//   X240P             320 x 240 panned one pixel
//   P0D, P0E, P10     page 1 of modes 0Dh, 0Eh, 10h (int 10h AH = 05h)
//   S12, S12P         mode 12h with the CRTC start 37 lines down (P: panned 3 pixels)
//   W12               mode 12h on lines of 800 pixels (the CRTC offset)
//   SPLIT             mode 13h with a split screen at line 100
//   VSTART            VESA 101h with lines of 800 pixels, shown from (8, 37)
//   DAC8              VESA 101h with the DAC switched to 8 bits (4F08h)
//   DSTART            VESA 112h (24 bits a pixel) shown from (8, 37)
//   M0F, M6A          modes 0Fh (drawn through the BIOS) and 6Ah
//   C04, C04M         CGA mode 04h, shown from 0 (M: moved by the CRTC start)
//   T2E, T2EM         the same with the ET4000's mode 2Eh (640 x 480 x 256)
// Exit code 3: the adapter refused the mode or a call the case needs.
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/ports.h"
#include "platform/program.h"
#include "platform/stream.h"
#include "tests/dos/helpers/keyboard_buffer.h"
#include "tests/dos/helpers/note.h"
#include "tests/dos/helpers/test_pattern.h"

namespace {

constexpr uint16_t kSequencer = 0x3C4;
constexpr uint16_t kCrtc = 0x3D4;
constexpr uint16_t kMiscOutput = 0x3C2;

void Out(uint16_t port, uint8_t index, uint8_t value) {
  ports::Out(port, index);
  ports::Out(static_cast<uint16_t>(port + 1), value);
}

uint8_t In(uint16_t port, uint8_t index) {
  ports::Out(port, index);
  return ports::In(static_cast<uint16_t>(port + 1));
}

void MapMask(uint8_t planes) { Out(kSequencer, 0x02, planes); }

void SetStart(uint16_t start) {
  Out(kCrtc, 0x0C, static_cast<uint8_t>(start >> 8));
  Out(kCrtc, 0x0D, static_cast<uint8_t>(start));
}

// The colour of memory pixel (x, y): the pattern where the screen shows
// it, the pattern shifted elsewhere.
uint8_t Shown(uint16_t x, uint16_t y, uint16_t colors, bool shown) {
  return shown ? testpattern::PatternColor(x, y, colors)
               : testpattern::PatternColor(static_cast<uint16_t>(x + 5), static_cast<uint16_t>(y + 3), colors);
}

// Mode 13h with chain 4 off, then the rows and the timing of the geometry
// (the CRTC values of the well-known tweaks).
void SetUnchained(uint16_t width, uint16_t height) {
  testpattern::SetMode(0x13);
  Out(kSequencer, 0x04, 0x06);  // chain 4 off
  Out(kCrtc, 0x14, 0x00);       // no doubleword addresses
  Out(kCrtc, 0x17, 0xE3);       // byte addresses
  if (height == 400) Out(kCrtc, 0x09, 0x40);
  if (height == 240 || height == 480) {
    Out(kSequencer, 0x00, 0x01);  // synchronous reset while the clock changes
    ports::Out(kMiscOutput, width == 360 ? 0xE7 : 0xE3);
    Out(kSequencer, 0x00, 0x03);
    Out(kCrtc, 0x11, static_cast<uint8_t>(In(kCrtc, 0x11) & 0x7F));  // CRTC 0-7 writable
    // Before 11h's own value, which write-protects 0-7 again.
    if (width == 360) {
      static constexpr uint8_t kWide[][2] = {{0x00, 0x6B}, {0x01, 0x59}, {0x02, 0x5A}, {0x03, 0x8E},
                                             {0x04, 0x5E}, {0x05, 0x8A}, {0x13, 0x2D}};
      for (const auto& [index, value] : kWide) Out(kCrtc, index, value);
    }
    static constexpr uint8_t kTiming[][2] = {{0x06, 0x0D}, {0x07, 0x3E}, {0x10, 0xEA}, {0x11, 0xAC},
                                             {0x12, 0xDF}, {0x15, 0xE7}, {0x16, 0x06}};
    for (const auto& [index, value] : kTiming) Out(kCrtc, index, value);
    Out(kCrtc, 0x09, height == 240 ? 0x41 : 0x40);
  }
}

// Pixel (x, y) of the unchained memory: plane x mod 4, byte y x line + x / 4.
void DrawUnchained(uint16_t width, uint16_t lines, uint16_t shownFrom, uint16_t shownLines) {
  uint16_t lineBytes = static_cast<uint16_t>(width / 4);
  for (uint8_t plane = 0; plane < 4; ++plane) {
    MapMask(static_cast<uint8_t>(1 << plane));
    for (uint16_t y = 0; y < lines; ++y) {
      bool shown = y >= shownFrom && y < shownFrom + shownLines;
      for (uint16_t x = plane; x < width; x = static_cast<uint16_t>(x + 4))
        farmem::PokeByte(0xA000, static_cast<uint16_t>(y * lineBytes + x / 4),
                         Shown(x, static_cast<uint16_t>(y - (shown ? shownFrom : 0)), 256, shown));
    }
  }
  MapMask(0x0F);
}

// 16 colours in planes, lines of width / 8 bytes: the screen's lines
// from byte `start` on, other bytes up to `total` shifted.
void DrawPlanar(uint16_t width, uint16_t total, uint16_t start, uint16_t height, uint8_t colorMask) {
  uint16_t lineBytes = static_cast<uint16_t>(width / 8);
  uint16_t end = static_cast<uint16_t>(start + height * lineBytes);
  for (uint8_t plane = 0; plane < 4; ++plane) {
    MapMask(static_cast<uint8_t>(1 << plane));
    for (uint16_t at = 0; at < total; ++at) {
      bool shown = at >= start && at < end;
      uint16_t from = shown ? static_cast<uint16_t>(at - start) : at;
      uint16_t y = static_cast<uint16_t>(from / lineBytes), x = static_cast<uint16_t>(from % lineBytes * 8);
      uint8_t bits = 0;
      for (uint8_t i = 0; i < 8; ++i) {
        uint8_t c = static_cast<uint8_t>(Shown(static_cast<uint16_t>(x + i), y, 16, shown) & colorMask);
        // A plane the colour mask leaves out holds noise.
        bool bit = (colorMask >> plane & 1) ? (c >> plane & 1) : ((x + i) * 7 + y * 3 + plane) % 5 == 0;
        bits = static_cast<uint8_t>(bits << 1 | bit);
      }
      farmem::PokeByte(0xA000, at, bits);
    }
  }
  MapMask(0x0F);
}

uint16_t Vesa(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx, uint16_t* bxOut = nullptr) {
  asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp" : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx) : : "cc", "memory");
  if (bxOut) *bxOut = bx;
  return ax;
}

// VESA 101h (640 x 480 x 256) with its memory drawn through window A in
// 64 KB banks: lineBytes a line, the screen's pixels from (left, top).
bool DrawVesa101(uint16_t lineBytes, uint16_t lines, uint16_t left, uint16_t top) {
  uint16_t bank = 0xFFFF;
  for (uint16_t y = 0; y < lines; ++y)
    for (uint16_t x = 0; x < lineBytes; ++x) {
      uint32_t address = static_cast<uint32_t>(y) * lineBytes + x;
      if ((address >> 16) != bank) {
        bank = static_cast<uint16_t>(address >> 16);
        if (Vesa(0x4F05, 0, 0, bank) != 0x004F) return false;  // granularity 64 KB
      }
      bool shown = x >= left && x < left + 640 && y >= top && y < top + 480;
      farmem::PokeByte(0xA000, static_cast<uint16_t>(address),
                       shown ? testpattern::PatternColor(static_cast<uint16_t>(x - left),
                                                         static_cast<uint16_t>(y - top), 256)
                             : Shown(x, y, 256, false));
    }
  return Vesa(0x4F05, 0, 0, 0) == 0x004F;
}

// Attribute register 13h: the picture `dots` dots to the left.
void Pan(uint8_t dots) {
  ports::In(0x3DA);
  ports::Out(0x3C0, 0x33);
  ports::Out(0x3C0, dots);
}

bool Is(const char* name) {
  uint16_t psp = dos::OwnPsp();
  uint8_t length = farmem::PeekByte(psp, psp::kTailLength);
  uint8_t at = 0;
  while (at < length && farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + at)) == ' ') ++at;
  for (uint8_t i = 0; name[i]; ++i, ++at)
    if (at >= length || (farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + at)) & ~0x20) != (name[i] & ~0x20))
      return false;
  return at >= length || farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + at)) == ' ';
}

bool SetBiosMode(uint8_t mode) {
  testpattern::SetMode(mode);
  return farmem::PeekByte(0x0040, 0x0049) == mode;
}

bool Draw() {
  if (Is("X240") || Is("X400") || Is("X360") || Is("X240B") || Is("X240P")) {
    uint16_t width = Is("X360") ? 360 : 320, height = Is("X400") ? 400 : Is("X360") ? 480 : 240;
    SetUnchained(width, height);
    testpattern::LoadDac();
    if (Is("X240B")) {
      DrawUnchained(width, 2 * height, height, height);  // page 1 shown, page 0 not
      SetStart(static_cast<uint16_t>(height * width / 4));
    } else {
      DrawUnchained(width, height, 0, height);
    }
    if (Is("X240P")) Pan(2);  // one pixel: two dots a pixel
    return true;
  }
  if (Is("P0D") || Is("P0E") || Is("P10")) {
    uint8_t mode = Is("P0D") ? 0x0D : Is("P0E") ? 0x0E : 0x10;
    if (!SetBiosMode(mode)) return false;
    uint16_t width = mode == 0x0D ? 320 : 640, height = mode == 0x10 ? 350 : 200;
    uint16_t page = mode == 0x0D ? 0x2000 : mode == 0x0E ? 0x4000 : 0x8000;
    DrawPlanar(width, static_cast<uint16_t>(page + height * (width / 8)), page, height, 0x0F);
    uint16_t ax = 0x0501;
    asm volatile("int $0x10" : "+a"(ax) : : "cc");
    return true;
  }
  if (Is("S12") || Is("S12P")) {
    if (!SetBiosMode(0x12)) return false;
    DrawPlanar(640, (480 + 37) * 80, 37 * 80, 480, 0x0F);
    SetStart(37 * 80);
    if (Is("S12P")) Pan(3);
    return true;
  }
  if (Is("W12")) {
    // Lines of 800 pixels (CRTC offset 50 words), 640 of them shown.
    if (!SetBiosMode(0x12)) return false;
    DrawPlanar(800, 480 * 100, 0, 480, 0x0F);
    Out(kCrtc, 0x13, 50);
    return true;
  }
  if (Is("SPLIT")) {
    if (!SetBiosMode(0x13)) return false;
    testpattern::LoadDac();
    testpattern::DrawPacked(0x13, 320, 200);
    // Line compare 100: bit 8 in the overflow (07h bit 4), bit 9 in 09h bit 6.
    Out(kCrtc, 0x18, 100);
    Out(kCrtc, 0x07, static_cast<uint8_t>(In(kCrtc, 0x07) & ~0x10));
    Out(kCrtc, 0x09, static_cast<uint8_t>(In(kCrtc, 0x09) & ~0x40));
    return true;
  }
  if (Is("VSTART") || Is("DAC8")) {
    if (Vesa(0x4F02, 0x101, 0, 0) != 0x004F) return false;
    if (Is("DAC8")) {
      uint16_t bx = 0;
      if (Vesa(0x4F08, 0x0800, 0, 0, &bx) != 0x004F || (bx >> 8) != 8) return false;
      // Colours a 6-bit DAC cannot hold: (0, 3, 255) among them.
      ports::Out(0x3C8, 0);
      for (uint16_t i = 0; i < 256; ++i) {
        ports::Out(0x3C9, static_cast<uint8_t>(i * 7));
        ports::Out(0x3C9, static_cast<uint8_t>(i * 3 + 3));
        ports::Out(0x3C9, static_cast<uint8_t>(255 - i));
      }
      return DrawVesa101(640, 480, 0, 0);
    }
    testpattern::LoadDac();
    uint16_t lineBytes = 0;
    if (Vesa(0x4F06, 0x0000, 800, 0, &lineBytes) != 0x004F || lineBytes < 800) return false;
    if (Vesa(0x4F07, 0x0000, 8, 37) != 0x004F) return false;
    return DrawVesa101(lineBytes, 480 + 37, 8, 37);
  }
  if (Is("DSTART")) {
    // 640 x 480 in 24 bits (3 bytes a pixel), shown from (8, 37).
    if (!testpattern::DrawVesa(0x112, false)) return false;
    return Vesa(0x4F07, 0x0000, 8, 37) == 0x004F;
  }
  if (Is("M0F")) {
    // Through the BIOS, which knows how the mode keeps planes 0 and 2.
    if (!SetBiosMode(0x0F)) return false;
    for (uint16_t y = 0; y < 350; ++y)
      for (uint16_t x = 0; x < 640; ++x)
        testpattern::PutPixel(x, y, static_cast<uint8_t>(testpattern::PatternColor(x, y, 16) & 0x05));
    return true;
  }
  if (Is("C04") || Is("C04M")) {
    if (!SetBiosMode(0x04)) return false;
    for (uint16_t at = 0; at < 0x4000; ++at) farmem::PokeByte(0xB800, at, static_cast<uint8_t>(at * 7));
    if (Is("C04M")) SetStart(40 * 8);  // eight rows of the even bank down
    return true;
  }
  if (Is("T2E") || Is("T2EM")) {
    if (!SetBiosMode(0x2E)) return false;
    testpattern::LoadDac();
    if (Is("T2EM")) SetStart(160 * 10);  // 40 lines down: 160 doublewords a line
    return true;
  }
  if (Is("M6A")) {
    if (!SetBiosMode(0x6A)) return false;
    testpattern::LoadDac();
    testpattern::IdentityPaletteRegisters();
    DrawPlanar(800, 600 * 100, 0, 600, 0x0F);
    return true;
  }
  return false;
}

}  // namespace

void ProgramMain() {
  stream::Init();
  if (!Draw()) {
    testpattern::SetMode(0x03);
    dos::Terminate(3);
  }
  note::Report("READY.TXT", "");
  testkeys::WaitKey();
  testpattern::SetMode(0x03);
  ExitProgram(0);
}
