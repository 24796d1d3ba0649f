// What a capture saves on each adapter: VESA modes through their window,
// chipset rows only on their chipset, unknown modes as text when the
// adapter shows text, and nothing (with the low tone) for a screen KLIX
// cannot read as it is.
#include <gtest/gtest.h>

#include "klix/resident/capture.h"
#include "klix/resident/screen_choice.h"
#include "klix/resident_copy.h"
#include "pcxkit/chipset_id.h"
#include "pcxkit/display_types.h"
#include "tests/pcx/screen_painter.h"
#include "tests/pcx/vesa_modes.h"
#include "tests/unit/klix/klix_machine.h"

using namespace klixtest;

namespace {

uint8_t PatternColor(int colors, int x, int y) {
  if (y % 16 < 3) return static_cast<uint8_t>((y / 16) % colors);
  return static_cast<uint8_t>((x / 3 + y * 5 + x * y / 97) % colors);
}

int WrongPixels(const pcxtest::Picture& picture, int colors) {
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) wrong += picture.pixels[y][x] != PatternColor(colors, x, y);
  return wrong;
}

class ScreenChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::Reset();
    InitRecord();
    Own().residentCodeSegment = sim::M().psp;
  }
};

struct VesaCase {
  pcxtest::VesaMode mode;
  uint8_t modeByte;  // what the BIOS leaves in 40:49
};

TEST_F(ScreenChoice, AVesaModeIsSavedThroughItsWindowAtEveryResolution) {
  const VesaCase cases[] = {
      {{0x100, 640, 400, 8, 4}, 0x68},
      {{0x101, 640, 480, 8, 4}, 0x69},  // an S3's 69h, not the Video Seven's 800 x 600
      {{0x103, 800, 600, 8, 4, 0, 4}, 0x6B},  // 4 KB granularity
      {{0x105, 1024, 768, 8, 4}, 0x6D},
      {{0x107, 1280, 1024, 8, 4}, 0x6F},
      {{0x101, 640, 480, 8, 4, 1024}, 0x69},  // scan lines longer than the pixels
      {{0x102, 800, 600, 4, 3}, 0x6A},
      {{0x104, 1024, 768, 4, 3}, 0x6C},
      {{0x106, 1280, 1024, 4, 3}, 0x6E},
  };
  for (const VesaCase& c : cases) {
    SCOPED_TRACE("VESA mode " + std::to_string(c.mode.number) + " " + std::to_string(c.mode.width));
    SetUp();
    pcxkit::DisplayType type = pcxtest::VesaPaintType(c.mode);
    int colors = c.mode.bitsPerPixel == 4 ? 16 : 256;
    pcxtest::Paint(type, [colors](int x, int y) { return PatternColor(colors, x, y); }, 0,
                   pcxtest::LineBytesOf(c.mode));
    pcxtest::SetVesaMode(c.mode, c.modeByte);
    auto& g = sim::M().graphics;
    for (int i = 0; i < 768; ++i) g.dac[i] = static_cast<uint8_t>((i * 7 + i / 3) & 63);
    for (int i = 0; i < 16; ++i) g.attribute[i] = static_cast<uint8_t>(i);
    g.vesaWindow[0] = 3;  // where the program left its window
    Own().chipsets = pcxkit::IdentifyChipsets();
    CaptureScreen();

    std::optional<std::string> file = sim::FileContents("FRAME0.PCX");
    ASSERT_TRUE(file);
    pcxtest::Picture picture = pcxtest::Decode(*file);
    ASSERT_EQ(picture.width, c.mode.width);
    ASSERT_EQ(picture.height, c.mode.height);
    EXPECT_EQ(WrongPixels(picture, colors), 0);
    EXPECT_EQ(Own().kitMode, pcxkit::kVesaDisplayType);
    EXPECT_EQ(Own().captureWidth, c.mode.width);
    if (colors == 256) {
      ASSERT_EQ(picture.trailer.size(), 769u);
      EXPECT_EQ(static_cast<uint8_t>(picture.trailer[1 + 300]), g.dac[300] << 2 | g.dac[300] >> 4);
    } else {
      EXPECT_EQ(picture.Byte(16 + 5 * 3), g.dac[5 * 3] << 2 | g.dac[5 * 3] >> 4);
    }
    EXPECT_GT(g.vesaWindowMoves, 1u);
    EXPECT_EQ(g.vesaWindow[0], 3);  // given back
    EXPECT_EQ(TimerBytes(), kRisingTones);
  }
}

TEST_F(ScreenChoice, AVesaScreenKlixCannotReadAsItIsGivesNoFileAndTheLowTone) {
  const pcxtest::VesaMode cases[] = {
      {0x111, 640, 480, 16, 4},                            // 16 bits a pixel without its fields (VBE 1.1)
      {0x112, 640, 480, 8, 6},                             // direct colour of 8 bits a pixel
      {0x112, 1600, 1200, 24, 6},                          // wider than the kit reads
      {0x112, 640, 480, 24, 6, 1280},                      // scan lines shorter than the pixels
      {0x101, 640, 480, 8, 4, 0, 64, 0x01},                // window A not readable, no window B
      {0x101, 640, 480, 8, 4, 0, 48},                      // a granularity that does not divide 64 KB
      {0x101, 640, 480, 8, 4, 0, 64, 0x07, 0, 0x19},       // VBE 1.0 without the resolution
      {0x101, 640, 480, 8, 4, 0, 64, 0x07, 0, 0x5B},       // only a linear frame buffer
      {0x101, 640, 480, 8, 4, 320},                        // scan lines shorter than the pixels
  };
  for (const pcxtest::VesaMode& mode : cases) {
    SCOPED_TRACE("VESA mode " + std::to_string(mode.number));
    SetUp();
    pcxtest::Paint(pcxtest::VesaPaintType(pcxtest::VesaMode{0x101, 640, 480, 8, 4}), [](int, int) { return 1; });
    pcxtest::SetVesaMode(mode, 0x69);
    CaptureScreen();
    EXPECT_FALSE(sim::FileContents("FRAME0.PCX"));
    EXPECT_EQ(TimerBytes(), kLowTone);
    EXPECT_EQ(Own().captureCounter, 1);
  }
}

// A direct-colour pixel: each field takes its value from its own pattern.
uint32_t DirectPixel(const pcxtest::DirectFields& fields, int x, int y) {
  uint32_t pixel = 0;
  for (int f = 0; f < 3; ++f) {
    uint32_t value = static_cast<uint32_t>(x * (f + 1) + y * (7 - f) + (x * y >> (f + 3))) & ((1u << fields[2 * f]) - 1);
    pixel |= value << fields[2 * f + 1];
  }
  return pixel;
}

// What the screen shows of a field of `size` bits: its bits from the top,
// repeated below them.
uint8_t Shown(uint32_t value, int size) {
  switch (size) {
    case 5: return static_cast<uint8_t>(value << 3 | value >> 2);
    case 6: return static_cast<uint8_t>(value << 2 | value >> 4);
    default: return static_cast<uint8_t>(value);
  }
}

TEST_F(ScreenChoice, ADirectColourVesaModeIsSavedAsA24BitPicture) {
  const VesaCase cases[] = {
      {{0x10D, 320, 200, 15, 6}, 0x75},
      {{0x110, 640, 480, 15, 6}, 0x78},
      {{0x111, 640, 480, 16, 6}, 0x79},
      {{0x112, 640, 480, 24, 6}, 0x7A},  // pixels that straddle two banks
      {{0x112, 640, 480, 32, 6}, 0x7A},
      {{0x114, 800, 600, 16, 6, 0, 4}, 0x7C},  // 4 KB granularity
      {{0x115, 800, 600, 24, 6, 2496}, 0x7D},  // scan lines longer than the pixels
      {{0x117, 1024, 768, 16, 6}, 0x7F},
      {{0x11A, 1280, 1024, 16, 6}, 0x7F},
      {{0x11B, 1280, 1024, 32, 6}, 0x7F},
  };
  for (const VesaCase& c : cases) {
    SCOPED_TRACE("VESA mode " + std::to_string(c.mode.number) + " " + std::to_string(c.mode.width) + " " +
                 std::to_string(c.mode.bitsPerPixel));
    SetUp();
    pcxtest::Paint(pcxtest::VesaPaintType(pcxtest::VesaMode{0x101, 640, 480, 8, 4}), [](int, int) { return 0; });
    auto& g = sim::M().graphics;
    const pcxtest::DirectFields fields = pcxtest::StandardFields(c.mode.bitsPerPixel);
    const int pixelBytes = (c.mode.bitsPerPixel + 7) / 8;
    const uint32_t lineBytes = pcxtest::LineBytesOf(c.mode);
    for (int y = 0; y < c.mode.height; ++y)
      for (int x = 0; x < c.mode.width; ++x) {
        uint32_t pixel = DirectPixel(fields, x, y) | (c.mode.bitsPerPixel == 32 ? 0xA5000000u : 0);
        for (int b = 0; b < pixelBytes; ++b) g.banked[y * lineBytes + x * pixelBytes + b] = static_cast<uint8_t>(pixel >> 8 * b);
      }
    pcxtest::SetVesaMode(c.mode, c.modeByte);
    g.vesaWindow[0] = 2;
    CaptureScreen();

    std::optional<std::string> file = sim::FileContents("FRAME0.PCX");
    ASSERT_TRUE(file);
    // 8 bits a pixel in three planes: each scan line red, then green, then blue.
    pcxtest::Picture picture = pcxtest::Decode(*file);
    ASSERT_EQ(picture.width, c.mode.width);
    ASSERT_EQ(picture.height, c.mode.height);
    ASSERT_EQ(picture.bitsPerPixel, 8);
    ASSERT_EQ(picture.planes, 3);
    ASSERT_EQ(picture.bytesPerLine, (c.mode.width + 1) & ~1);
    EXPECT_EQ(picture.Byte(1), 5);
    EXPECT_TRUE(picture.trailer.empty());
    int wrong = 0;
    for (int y = 0; y < c.mode.height; ++y)
      for (int x = 0; x < c.mode.width; ++x) {
        uint32_t pixel = DirectPixel(fields, x, y);
        for (int f = 0; f < 3; ++f) {
          uint8_t expected = Shown((pixel >> fields[2 * f + 1]) & ((1u << fields[2 * f]) - 1), fields[2 * f]);
          wrong += picture.lines[y][f * picture.bytesPerLine + x] != expected;
        }
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(g.vesaWindow[0], 2);  // given back
    EXPECT_EQ(TimerBytes(), kRisingTones);
  }
}

TEST_F(ScreenChoice, DirectColourFieldsKlixCannotTrustGiveNoFile) {
  const pcxtest::DirectFields cases[] = {
      {0, 16, 8, 8, 8, 0},   // an empty field
      {9, 15, 8, 7, 7, 0},   // wider than 8 bits
      {8, 20, 8, 8, 8, 0},   // past the 24 bits of the pixel
  };
  for (const pcxtest::DirectFields& fields : cases) {
    SetUp();
    pcxtest::Paint(pcxtest::VesaPaintType(pcxtest::VesaMode{0x101, 640, 480, 8, 4}), [](int, int) { return 1; });
    pcxtest::SetVesaMode(pcxtest::VesaMode{0x112, 640, 480, 24, 6}, 0x7A);
    for (int i = 0; i < 6; ++i) sim::M().graphics.vesaModeInfo[0x112][0x1F + i] = fields[i];
    CaptureScreen();
    EXPECT_FALSE(sim::FileContents("FRAME0.PCX"));
    EXPECT_EQ(TimerBytes(), kLowTone);
  }
}

TEST_F(ScreenChoice, AVesaTextModeIsSavedAsText) {
  pcxtest::Paint(pcxtest::VesaPaintType(pcxtest::VesaMode{0x101, 640, 480, 8, 4}), [](int, int) { return 1; });
  sim::SetTextMode(0x55, 132, 24);
  pcxtest::SetVesaMode(pcxtest::VesaMode{0x109, 132, 25, 4, 0, 264, 64, 0x07, 0, 0x0B}, 0x55);
  sim::M().graphics.graphics[6] = 0x0E;  // text at B800h
  CaptureScreen();
  std::optional<std::string> file = sim::FileContents("FRAME0.PCX");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\xC8\x19", 7));  // 6600 bytes
  EXPECT_EQ(file->size(), 6607u);
  EXPECT_EQ(TimerBytes(), kRisingTones);
}

TEST_F(ScreenChoice, AChipsetsRowIsUsedOnlyWhenTheChipsetWasFoundAtInstallation) {
  struct Case {
    uint8_t mode;
    int16_t kitMode;
    sim::SvgaChip chipThere;
    bool saved;
  } cases[] = {
      {0x2E, 12, sim::SvgaChip::Tseng, true},     {0x2E, 12, sim::SvgaChip::Paradise, false},
      {0x5F, 17, sim::SvgaChip::Paradise, true},  {0x5F, 17, sim::SvgaChip::None, false},
      {0x69, 21, sim::SvgaChip::Video7, true},    {0x69, 21, sim::SvgaChip::Vesa, false},
      {0x38, 23, sim::SvgaChip::Tseng, true},     {0x5D, 24, sim::SvgaChip::Paradise, true},
      {0x13, 8, sim::SvgaChip::Tseng, true},      // the VGA's own modes on every VGA
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " chip " + std::to_string(static_cast<int>(c.chipThere)));
    SetUp();
    const pcxkit::DisplayType& type = pcxkit::kDisplayTypes[c.kitMode];
    int colors = 1 << (type.bitsPerPixel * type.planes);
    pcxtest::Paint(type, [colors](int x, int y) { return PatternColor(colors, x, y); });
    // Another adapter than the painted one: its own registers, its mode
    // byte left as the row's, graphics shown.
    sim::GraphicsAdapter painted = sim::M().graphics;
    sim::SetGraphicsAdapter(painted.memory, c.chipThere);
    Own().chipsets = pcxkit::IdentifyChipsets();
    sim::M().graphics = painted;
    sim::M().graphics.graphics[6] = 0x05;
    sim::SetByte(bda::kSegment, bda::kVideoMode, c.mode);
    CaptureScreen();
    std::optional<std::string> file = sim::FileContents("FRAME0.PCX");
    EXPECT_EQ(file.has_value(), c.saved);
    EXPECT_EQ(TimerBytes(), c.saved ? kRisingTones : kLowTone);
    if (file) {
      EXPECT_EQ(WrongPixels(pcxtest::Decode(*file), colors), 0);
    }
  }
}

TEST_F(ScreenChoice, AModeWithoutARowIsTextWhenTheAdapterShowsText) {
  struct Case {
    uint8_t mode, columns, rowsMinusOne;
    uint8_t misc, modeControl;  // graphics controller 06h, attribute controller 10h
    bool readsBack;
    uint16_t segment;  // 0: no file
  } cases[] = {
      {0x54, 132, 42, 0x0E, 0x08, true, 0xB800},  // 132 x 43 in colour
      {0x23, 132, 24, 0x0E, 0x0C, true, 0xB800},  // the ET4000's 132 x 25
      {0x55, 132, 24, 0x0A, 0x0E, true, 0xB000},  // a monochrome map
      {0x55, 132, 24, 0x05, 0x01, true, 0},       // graphics after all
      {0x55, 132, 24, 0x0E, 0x01, true, 0},       // the attribute controller says graphics
      {0x55, 132, 24, 0x02, 0x00, true, 0},       // text at A000h is no screen
      {0x55, 132, 24, 0x0E, 0x08, false, 0},      // an EGA cannot tell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " misc " + std::to_string(c.misc));
    SetUp();
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar, sim::SvgaChip::None, c.readsBack);
    sim::SetTextMode(c.mode, c.columns, c.rowsMinusOne);
    sim::M().graphics.graphics[6] = c.misc;
    sim::M().graphics.attribute[0x10] = c.modeControl;
    CaptureScreen();
    std::optional<std::string> file = sim::FileContents("FRAME0.PCX");
    ASSERT_EQ(file.has_value(), c.segment != 0);
    EXPECT_EQ(TimerBytes(), c.segment ? kRisingTones : kLowTone);
    if (!file) continue;
    uint16_t length = static_cast<uint16_t>(c.columns * (c.rowsMinusOne + 1) * 2);
    EXPECT_EQ(*file, std::string("\xFD\x00", 2) + static_cast<char>(c.segment >> 8) + std::string(2, '\0') +
                         static_cast<char>(length) + static_cast<char>(length >> 8) + sim::Bytes(c.segment, 0, length));
    EXPECT_TRUE(sim::M().graphics.attributeIndex & 0x20);  // the screen was never blanked
  }
}

TEST_F(ScreenChoice, EachChipsetIsFoundByItsOwnSign) {
  struct Case {
    sim::SvgaChip chip;
    uint8_t bits;
  } cases[] = {
      {sim::SvgaChip::None, 0},    {sim::SvgaChip::Tseng, 1 << 1}, {sim::SvgaChip::Paradise, 1 << 2},
      {sim::SvgaChip::Video7, 1 << 3}, {sim::SvgaChip::Vesa, 0},
  };
  for (const Case& c : cases) {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, c.chip);
    auto& g = sim::M().graphics;
    g.tsengSegment = 0x21;
    g.graphics[0x0F] = 0x00;
    g.graphics[0x09] = 0x30;
    g.graphicsIndex = 0x06;
    EXPECT_EQ(pcxkit::IdentifyChipsets(), c.bits) << static_cast<int>(c.chip);
    // The probes give every register back.
    EXPECT_EQ(g.tsengSegment, 0x21);
    EXPECT_EQ(g.graphics[0x0F], 0x00);
    EXPECT_EQ(g.graphics[0x09], 0x30);
    EXPECT_EQ(g.graphicsIndex, 0x06);
  }
}

TEST_F(ScreenChoice, TextModesPicturesAndModesWithoutARow) {
  enum class Saved { Text, Picture, Nothing };
  struct Case {
    uint8_t mode;
    Saved saved;
    uint16_t segment;  // Text
  };
  const Case cases[] = {
      {0x00, Saved::Text, 0xB800},   {0x03, Saved::Text, 0xB800},   {0x07, Saved::Text, 0xB000},
      {99, Saved::Text, 0xB000},     {0x04, Saved::Picture, 0},     {0x13, Saved::Picture, 0},
      {0x09, Saved::Nothing, 0},     {0x0A, Saved::Nothing, 0},     {0x0C, Saved::Nothing, 0},
      {0x14, Saved::Nothing, 0},     {0x6B, Saved::Nothing, 0},     {0xFF, Saved::Nothing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    SetUp();
    // A VGA in a graphics mode: the adapter says "graphics" for modes
    // without a row.
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar);
    sim::SetVgaRegisters(c.mode);
    sim::M().graphics.graphics[6] = 0x05;
    sim::SetByte(bda::kSegment, bda::kVideoMode, c.mode);
    Own().kitMode = -1;
    CaptureScreen();
    std::optional<std::string> file = sim::FileContents("FRAME0.PCX");
    ASSERT_EQ(file.has_value(), c.saved != Saved::Nothing);
    EXPECT_EQ(TimerBytes(), c.saved == Saved::Nothing ? kLowTone : kRisingTones);
    if (c.saved == Saved::Text) {
      EXPECT_EQ(file->substr(0, 3), std::string("\xFD\x00", 2) + static_cast<char>(c.segment >> 8));
    }
    if (c.saved == Saved::Picture) {
      EXPECT_EQ(file->at(0), '\x0A');  // a PCX header
      EXPECT_EQ(Own().kitMode, pcxkit::FindCaptureMode(c.mode)->kitMode);
    } else {
      EXPECT_EQ(Own().kitMode, -1);
    }
  }
}

}  // namespace
