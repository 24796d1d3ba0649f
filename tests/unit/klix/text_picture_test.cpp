// KLIX /P: colour text screens as 16-colour pictures drawn in the
// adapter's own font, in the attribute's colours, at the mode's cell size;
// the adapter's registers as the program left them afterwards.
#include <gtest/gtest.h>

#include <string>

#include "klix/resident/capture.h"
#include "klix/resident/screen_choice.h"
#include "klix/resident_copy.h"
#include "pcxkit/text_picture.h"
#include "tests/pcx/screen_painter.h"
#include "tests/unit/klix/klix_machine.h"

using namespace klixtest;

namespace {

// A glyph line of the test font, different for every character, line and
// font (one font in each half of attribute bit 3).
uint8_t Glyph(int font, int character, int line) {
  return static_cast<uint8_t>((character * 7 + line * 29 + font * 85) ^ (character >> 3) ^ (line << 5));
}

// Starts at B0h so that the top row soon meets the line graphics range C0h to DFh: its first cells
// are B0h, BBh, C6h, D1h, DCh, E7h. The sum wraps at 256.
uint8_t Character(int row, int column) { return static_cast<uint8_t>(row * 37 + column * 11 + 0xB0); }
// Wraps at 256 too, so the cells vary both bit 3 (font) and bit 7 (blink or bright background). In
// the top row, column 1 has 18h and column 6 has 8Bh.
uint8_t Attribute(int row, int column) { return static_cast<uint8_t>(row * 19 + column * 23 + 1); }

enum class Adapter { Vga, Ega, Cga };

struct Screen {
  Adapter adapter;
  uint8_t columns, rows, cellWidth, cellHeight;
  bool lineGraphics, blink;
  uint8_t maps = 0x00;  // the sequencer's character map select
};

// The plane 2 offset of font n.
uint32_t FontAt(int map) { return static_cast<uint32_t>((map & 3) * 0x4000 + (map >> 2) * 0x2000); }

constexpr uint32_t kUpperTable = 0x90000;  // where the CGA's int 1Fh table is put

// Sets up the whole text screen on a machine that was just reset: adapter, fonts, registers, then
// the cells. Shown() works out the expected pixels from the same Screen, so a change to the font
// choice or the attribute bits here must be made there as well.
void Build(const Screen& s) {
  sim::SetTextMode(s.columns == 40 ? 1 : 3, s.columns, static_cast<uint8_t>(s.rows - 1));
  auto& g = sim::M().graphics;
  if (s.adapter == Adapter::Cga) {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Flat, sim::SvgaChip::None, false);
    g.egaBios = false;
    for (int c = 0; c < 128; ++c)
      for (int line = 0; line < 8; ++line) sim::MemoryAt(0xFFA6E + c * 8 + line) = Glyph(0, c, line);
    for (int c = 128; c < 256; ++c)
      for (int line = 0; line < 8; ++line) sim::MemoryAt(kUpperTable + (c - 128) * 8 + line) = Glyph(0, c, line);
    // Interrupt vector 1Fh lies at 0000:007C, offset word first. It points to the glyphs of
    // characters 80h to FFh, as the ROM table at F000:FA6E holds only the lower 128.
    sim::SetWord(0, 0x7C, 0x0000);
    sim::SetWord(0, 0x7E, kUpperTable >> 4);
  } else {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar, sim::SvgaChip::None, s.adapter == Adapter::Vga);
    g.textMode = true;
    sim::SetByte(0x40, 0x85, s.cellHeight);
    // Map B has its number in bits 0, 1 and 4 of the register, map A in bits 2, 3 and 5. For 2Dh
    // that makes B = 1, at 4000h in plane 2, and A = 7, at C000h + 2000h = E000h.
    int mapB = (s.maps & 3) | (s.maps >> 2 & 4), mapA = (s.maps >> 2 & 3) | (s.maps >> 3 & 4);
    for (int c = 0; c < 256; ++c)
      for (int line = 0; line < 32; ++line) {
        // Each glyph takes 32 bytes whatever the cell height, so a reader must step by 32 and not
        // by cellHeight.
        g.planes[2][FontAt(mapB) + c * 32 + line] = Glyph(0, c, line);
        // Map A serves the characters with attribute bit 3 set. When both maps are the same, font
        // 1 would overwrite font 0 here, while Shown() expects font 0 for all cells.
        if (mapA != mapB) g.planes[2][FontAt(mapA) + c * 32 + line] = Glyph(1, c, line);
      }
    // Noise where a reader of the wrong plane would look.
    for (int p = 0; p < 4; ++p)
      if (p != 2)
        for (uint32_t i = 0; i < 0x10000; ++i) g.planes[p][i] = static_cast<uint8_t>(i * 13 + p);
    // A colour text mode as the BIOS sets it (an EGA's sequencer memory
    // mode has its bit 0, alphanumeric, set).
    g.sequencer[1] = s.cellWidth == 8 ? 0x01 : 0x00;
    g.sequencer[2] = 0x03;
    g.sequencer[3] = s.maps;
    g.sequencer[4] = s.adapter == Adapter::Vga ? 0x02 : 0x03;
    g.graphics[4] = 0x00;
    g.graphics[5] = 0x10;
    g.graphics[6] = 0x0E;
    // Index values that the test compares after the capture: a capture that selects other
    // registers and does not put the index back is noticed.
    g.sequencerIndex = 0x03;
    g.graphicsIndex = 0x08;
    g.attribute[0x10] = static_cast<uint8_t>(0x04 * s.lineGraphics | 0x08 * s.blink);
    // Register 6 points away from its own number, to DAC colour 14h = 20. The red of colour 6 is
    // then dac[60] = (300 + 20) & 63 = 0; a reader that skipped the palette registers would take
    // dac[18] = 32.
    for (int i = 0; i < 16; ++i) g.attribute[i] = static_cast<uint8_t>(i == 6 ? 0x14 : i < 8 ? i : i + 0x30);
    for (int i = 0; i < 768; ++i) g.dac[i] = static_cast<uint8_t>((i * 5 + i / 3) & 63);
  }
  // The BIOS's copy of the CGA mode register, with blinking in bit 5. The CGA branch above sets no
  // attribute controller, so this byte is where its blink setting is recorded.
  sim::SetByte(0x40, 0x65, s.blink ? 0x29 : 0x09);
  for (int row = 0; row < s.rows; ++row)
    for (int column = 0; column < s.columns; ++column) {
      uint32_t at = 0xB8000 + (row * s.columns + column) * 2;
      sim::MemoryAt(at) = Character(row, column);
      sim::MemoryAt(at + 1) = Attribute(row, column);
    }
}

// The colour index the monitor shows at (x, y).
int Shown(const Screen& s, int x, int y) {
  int column = x / s.cellWidth, dot = x % s.cellWidth, row = y / s.cellHeight, line = y % s.cellHeight;
  uint8_t c = Character(row, column), a = Attribute(row, column);
  // Two fonts count only on a VGA whose maps A and B differ; then attribute bit 3 picks the font.
  // Otherwise the bit is just the bright foreground.
  int font = s.adapter == Adapter::Vga && ((s.maps & 3) | (s.maps >> 2 & 4)) != ((s.maps >> 2 & 3) | (s.maps >> 3 & 4))
                 ? (a >> 3) & 1
                 : 0;
  uint8_t glyph = Glyph(font, c, line);
  // Dot 0 is the glyph's bit 7. A ninth dot has no bit of its own: it repeats bit 0 for characters
  // C0h to DFh when line graphics are on, and is background otherwise.
  bool on = dot < 8 ? (glyph >> (7 - dot)) & 1 : (s.lineGraphics && c >= 0xC0 && c <= 0xDF && (glyph & 1));
  // With blinking on, bit 7 is no colour bit: attribute 8Bh has background 0, but background 8
  // with blinking off.
  int background = s.blink ? (a >> 4) & 7 : a >> 4;
  return on ? a & 15 : background;
}

class TextPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::Reset();
    InitRecord();
    Own().residentCodeSegment = sim::M().psp;
    Own().textPictures = 1;
  }
};

TEST_F(TextPicture, ATextScreenIsSavedAsThePictureTheMonitorShows) {
  const Screen cases[] = {
      {Adapter::Vga, 80, 25, 9, 16, true, true},
      {Adapter::Vga, 80, 25, 9, 16, false, false},
      {Adapter::Vga, 80, 25, 9, 16, true, false, 0x04},  // a 512-character font: bit 3 picks font 1
      {Adapter::Vga, 80, 25, 9, 16, true, true, 0x2D},   // fonts 7 and 5 (8 KB above 3 and 1)
      {Adapter::Vga, 80, 50, 8, 8, true, false},
      {Adapter::Vga, 40, 25, 9, 16, true, true},
      {Adapter::Vga, 132, 25, 8, 14, false, true},
      {Adapter::Vga, 80, 28, 9, 14, true, true},
      {Adapter::Ega, 80, 25, 8, 14, true, true},
      {Adapter::Ega, 80, 43, 8, 8, false, false},
      {Adapter::Cga, 80, 25, 8, 8, false, true},
      {Adapter::Cga, 40, 25, 8, 8, false, false},
  };
  for (const Screen& s : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(s.adapter)) + ": " + std::to_string(s.columns) + " x " +
                 std::to_string(s.rows) + ", " + std::to_string(s.cellWidth) + " x " + std::to_string(s.cellHeight) +
                 " maps " + std::to_string(s.maps));
    // The fixture runs SetUp() once for the whole test, so each further case must reset the
    // machine itself, or it would find the previous file and registers.
    SetUp();
    Build(s);
    auto& g = sim::M().graphics;
    // Copied after Build() and before the capture, which has to switch registers to reach the font
    // in plane 2.
    const auto sequencer = g.sequencer, graphics = g.graphics;
    CaptureScreen();

    std::optional<std::string> file = sim::FileContents("FRAME0.PCX");
    ASSERT_TRUE(file);
    pcxtest::Picture picture = pcxtest::Decode(*file);
    ASSERT_EQ(picture.width, s.columns * s.cellWidth);
    ASSERT_EQ(picture.height, s.rows * s.cellHeight);
    ASSERT_EQ(picture.bitsPerPixel, 1);
    ASSERT_EQ(picture.planes, 4);
    // Counted, not checked pixel by pixel: an 80 x 25 screen of 9 x 16 cells has 720 x 400 =
    // 288000 pixels.
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) wrong += picture.pixels[y][x] != Shown(s, x, y);
    EXPECT_EQ(wrong, 0);
    // The colours the screen shows: the palette registers through the
    // DAC on a VGA, the BIOS's default colours on an EGA and a CGA.
    uint8_t red6 = s.adapter == Adapter::Vga ? g.dac[g.attribute[6] * 3] : 0;
    EXPECT_EQ(picture.Byte(16 + 6 * 3), s.adapter == Adapter::Vga ? (red6 << 2 | red6 >> 4) : 0xAA);
    // This holds on an EGA too, because Build() gave it the very values that the next test expects
    // a capture to leave.
    EXPECT_EQ(g.sequencer, sequencer);
    if (s.adapter == Adapter::Vga) {
      EXPECT_EQ(g.graphics, graphics);
      EXPECT_EQ(g.sequencerIndex, 0x03);
      EXPECT_EQ(g.graphicsIndex, 0x08);
    }
    EXPECT_EQ(TimerBytes(), kRisingTones);
  }
}

TEST_F(TextPicture, AnEgaGetsTheBiosTextModeRegistersBack) {
  Build(Screen{Adapter::Ega, 80, 25, 8, 14, true, true});
  auto& g = sim::M().graphics;
  // Differs from the text mode's 03h on purpose: finding 03h afterwards shows that the fixed BIOS
  // value was written, not a saved one.
  g.sequencer[2] = 0x0F;  // what a program may have left: an EGA cannot tell
  CaptureScreen();
  ASSERT_TRUE(sim::FileContents("FRAME0.PCX"));
  EXPECT_EQ(g.sequencer[2], 0x03);
  EXPECT_EQ(g.sequencer[4], 0x03);
  EXPECT_EQ(g.graphics[4], 0x00);
  EXPECT_EQ(g.graphics[5], 0x10);
  EXPECT_EQ(g.graphics[6], 0x0E);
}

TEST_F(TextPicture, ScreensTheFontCannotDrawGiveNoFileAndTheLowTone) {
  struct Case {
    const char* what;
    Screen screen;
    void (*spoil)();
  };
  // The limits are passed by as little as possible: 133 columns against the 132 that work above,
  // 33 lines against 32. The page at 7800h needs 4000 bytes and would end at 87A0h, beyond the 32
  // KB at B800h.
  const Case cases[] = {
      {"a CGA's upper half without an int 1Fh table", {Adapter::Cga, 80, 25, 8, 8, false, true},
       [] { sim::SetWord(0, 0x7E, 0); }},
      {"more columns than the widest screen", {Adapter::Vga, 80, 25, 9, 16, true, true},
       [] { sim::SetWord(0x40, 0x4A, 133); }},
      {"a cell taller than 32 lines", {Adapter::Vga, 80, 25, 9, 16, true, true}, [] { sim::SetByte(0x40, 0x85, 33); }},
      {"a page past the text buffer", {Adapter::Vga, 80, 25, 9, 16, true, true},
       [] { sim::SetWord(0x40, 0x4E, 0x7800); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Build(c.screen);
    // Must follow Build(), which writes some of these same locations and would undo the damage.
    c.spoil();
    CaptureScreen();
    EXPECT_FALSE(sim::FileContents("FRAME0.PCX"));
    EXPECT_EQ(TimerBytes(), kLowTone);
  }
}

TEST_F(TextPicture, WithoutPAndOnTheMonochromeScreenTheTextImageStays) {
  Build(Screen{Adapter::Vga, 80, 25, 9, 16, true, true});
  Own().textPictures = 0;
  CaptureScreen();
  std::optional<std::string> file = sim::FileContents("FRAME0.PCX");
  ASSERT_TRUE(file);
  // 7 bytes of header and 80 x 25 x 2 = 4000 bytes of cells.
  EXPECT_EQ(file->size(), 4007u);
  EXPECT_EQ(static_cast<uint8_t>((*file)[0]), 0xFD);

  // Turns textPictures on again, so the monochrome screen is saved as text although pictures are
  // asked for.
  SetUp();
  sim::SetTextMode(7, 80, 24);
  sim::MemoryAt(0xB0000) = 'M';
  CaptureScreen();
  file = sim::FileContents("FRAME0.PCX");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->substr(0, 3), std::string("\xFD\x00\xB0", 3));
  EXPECT_EQ((*file)[7], 'M');
}

TEST_F(TextPicture, TheNinthColumnRepeatsTheEighthOnlyForLineGraphics) {
  pcxkit::TextScreen screen{};
  screen.cellWidth = 9;
  screen.lineGraphics = true;
  // The leftmost dot is bit 8 of the result and the ninth is bit 0, so the glyph byte moves up by
  // one: 01h becomes 002h, and 003h when the ninth dot repeats it. BFh and E0h are the characters
  // just outside the range.
  EXPECT_EQ(pcxkit::CellDots(screen, 0xBF, 0x01), 0x002);
  EXPECT_EQ(pcxkit::CellDots(screen, 0xC0, 0x01), 0x003);
  EXPECT_EQ(pcxkit::CellDots(screen, 0xDF, 0xFF), 0x1FF);
  EXPECT_EQ(pcxkit::CellDots(screen, 0xE0, 0xFF), 0x1FE);
  screen.lineGraphics = false;
  EXPECT_EQ(pcxkit::CellDots(screen, 0xC4, 0xFF), 0x1FE);
  screen.lineGraphics = true;
  screen.cellWidth = 8;
  // In an 8-dot cell the glyph keeps its place in bits 8 to 1 and bit 0 stays clear, even for a
  // line graphics character.
  EXPECT_EQ(pcxkit::CellDots(screen, 0xC4, 0xFF), 0x1FE);
}

}  // namespace
