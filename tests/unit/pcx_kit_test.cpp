// The PCX kit in the simulated PC: every display type's picture, header
// and palette; windows, pages and refusals; the adapter registers given
// back to the interrupted program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcxkit/display_types.h"
#include "pcxkit/kit.h"
#include "pcxkit/kit_state.h"
#include "platform/sim/machine.h"
#include "tests/pattern.h"
#include "tests/pcx/screen_painter.h"

namespace {

using namespace pcxkit;
using pcxtest::Counted;
using pcxtest::Decode;
using pcxtest::Paint;
using pcxtest::Picture;

const std::string kName = Counted("SHOT.PCX");

int Colors(const DisplayType& type) { return 1 << (type.bitsPerPixel * type.planes); }

uint8_t PatternColor(int colors, int x, int y) {
  return testpattern::PatternColor(static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(colors));
}

pcxtest::Pattern PatternFor(const DisplayType& type) {
  int colors = Colors(type);
  return [colors](int x, int y) { return PatternColor(colors, x, y); };
}

std::string Saved() { return sim::FileContents("SHOT.PCX").value_or(""); }

struct HeaderCase {
  int16_t type;
  int bitsPerPixel, planes, bytesPerLine, width, height;
};

// Written from the format and the adapters, not from the kit's table.
const HeaderCase kHeaders[] = {
    {0, 2, 1, 80, 320, 200},  {1, 1, 1, 80, 640, 200},   {2, 1, 4, 40, 320, 200},  {3, 1, 4, 80, 640, 200},
    {4, 1, 4, 80, 640, 350},  {5, 1, 4, 80, 640, 350},   {6, 1, 1, 80, 640, 480},  {7, 1, 4, 80, 640, 480},
    {8, 8, 1, 320, 320, 200}, {9, 1, 1, 90, 720, 348},   {10, 1, 4, 100, 800, 600}, {11, 8, 1, 640, 640, 350},
    {12, 8, 1, 640, 640, 480}, {13, 8, 1, 800, 800, 600}, {14, 1, 4, 100, 800, 600}, {15, 1, 1, 100, 800, 600},
    {16, 8, 1, 640, 640, 400}, {17, 8, 1, 640, 640, 480}, {18, 1, 4, 100, 800, 600}, {19, 8, 1, 640, 640, 400},
    {20, 8, 1, 640, 640, 480}, {21, 8, 1, 800, 800, 600}, {22, 8, 1, 640, 640, 400}, {23, 8, 1, 1024, 1024, 768},
    {24, 1, 4, 128, 1024, 768},
};

// The DAC the tests load: colour component i is (i * 13) mod 64, six bits
// that the file keeps as eight.
void LoadTestDac() {
  for (int i = 0; i < 768; ++i) sim::M().graphics.dac[i] = static_cast<uint8_t>((i * 13) & 63);
}

std::string TestDacColors() {
  std::string rgb;
  for (int i = 0; i < 768; ++i) {
    uint8_t six = static_cast<uint8_t>((i * 13) & 63);
    rgb += static_cast<char>(six << 2 | six >> 4);
  }
  return rgb;
}

class PcxKit : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
};

TEST_F(PcxKit, EveryDisplayTypeSavesTheWholeScreenWithItsHeaderAndPalette) {
  for (const HeaderCase& c : kHeaders) {
    SCOPED_TRACE("display type " + std::to_string(c.type));
    sim::Reset();
    const DisplayType& type = kDisplayTypes[c.type];
    Paint(type, PatternFor(type));
    LoadTestDac();
    uint8_t palette[1572] = {};
    ASSERT_EQ(KitSetDisplay(c.type), kKitDone);
    int16_t got = KitGetPalette(palette);
    // The whole screen, as the capture asks for it (Hercules: 350 lines).
    ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(kName), 0, 0, static_cast<int16_t>(c.width - 1),
                            static_cast<int16_t>(c.type == 9 ? 349 : c.height - 1), 0),
              kKitDone);
    EXPECT_EQ(KitWritePalette(c.type, pcxtest::Bytes(kName), palette), c.type == 9 ? kNoPalette : kKitDone);
    EXPECT_EQ(got, c.type == 9 ? kNoPalette : kKitDone);

    Picture picture = Decode(Saved());
    EXPECT_EQ(picture.Byte(0), 0x0A);
    EXPECT_EQ(picture.Byte(1), 5);
    EXPECT_EQ(picture.Byte(2), 1);
    EXPECT_EQ(picture.bitsPerPixel, c.bitsPerPixel);
    EXPECT_EQ(picture.Word(4), 0);
    EXPECT_EQ(picture.Word(6), 0);
    EXPECT_EQ(picture.Word(8), c.width - 1);
    EXPECT_EQ(picture.Word(10), c.height - 1);
    EXPECT_EQ(picture.Byte(64), 0);
    EXPECT_EQ(picture.planes, c.planes);
    EXPECT_EQ(picture.bytesPerLine, c.bytesPerLine);
    EXPECT_EQ(picture.Word(68), 1);
    EXPECT_EQ(picture.header.substr(74), std::string(54, '\0'));
    bool pixelsMatch = true;
    for (int y = 0; y < c.height && pixelsMatch; ++y)
      for (int x = 0; x < c.width && pixelsMatch; ++x)
        if (picture.pixels[y][x] != pcxtest::ShownColor(type, PatternColor(Colors(type), x, y))) {
          pixelsMatch = false;
          ADD_FAILURE() << "pixel " << x << "," << y;
        }
    if (c.bitsPerPixel == 8) {
      ASSERT_EQ(picture.trailer.size(), 769u);
      EXPECT_EQ(picture.trailer[0], '\x0C');
      EXPECT_EQ(picture.trailer.substr(1), TestDacColors());
      EXPECT_EQ(picture.header.substr(16, 48), std::string(48, '\0'));
    } else {
      EXPECT_EQ(picture.trailer, "");
      if (c.type != 9) {
        EXPECT_EQ(picture.header.substr(16, 48), std::string(reinterpret_cast<char*>(palette), 48));
      }
    }
  }
}

TEST_F(PcxKit, VgaColorsComeFromThePaletteRegistersThroughTheDac) {
  const DisplayType& type = kDisplayTypes[7];
  Paint(type, PatternFor(type));
  auto& g = sim::M().graphics;
  for (int i = 0; i < 16; ++i) g.attribute[i] = static_cast<uint8_t>(0x30 + i);  // DAC 48..63
  g.attribute[3] = 0x05;
  g.dac[0x30 * 3 + 0] = 63;  // colour 0: red 255
  g.dac[0x05 * 3 + 1] = 21;  // colour 3: green 85
  g.dac[0x3F * 3 + 2] = 42;  // colour 15: blue 170
  g.attributeIndex = 0x20;
  g.dacWriteIndex = 77;
  uint8_t palette[48];
  KitSetDisplay(7);
  ASSERT_EQ(KitGetPalette(palette), kKitDone);
  EXPECT_EQ(palette[0], 255);
  EXPECT_EQ(palette[3 * 3 + 1], 85);
  EXPECT_EQ(palette[15 * 3 + 2], 170);
  EXPECT_EQ(palette[1], 0);
  // The display is on again, and a program loading the DAC goes on where it was.
  EXPECT_TRUE(g.attributeIndex & 0x20);
  EXPECT_EQ(g.dacWriteIndex, 77);

  // Mode control bit 7: DAC bits 4 to 7 from the colour select register.
  g.attribute[0x10] = 0x81;
  g.attribute[0x14] = 0x02;
  g.attribute[1] = 0x34;  // low nibble 4 -> DAC 24h
  g.dac[0x24 * 3] = 63;
  ASSERT_EQ(KitGetPalette(palette), kKitDone);
  EXPECT_EQ(palette[3], 255);
}

TEST_F(PcxKit, TheIdleLineBufferCanHoldThePaletteAfterTheSave) {
  for (int16_t number : {7, 8, 13}) {  // colour map in the header; 768 bytes at the end
    SCOPED_TRACE("display type " + std::to_string(number));
    sim::Reset();
    const DisplayType& type = kDisplayTypes[number];
    Paint(type, PatternFor(type));
    auto& g = sim::M().graphics;
    for (int i = 0; i < 16; ++i) g.attribute[i] = static_cast<uint8_t>(i);
    LoadTestDac();
    g.dacWriteIndex = 77;
    KitSetDisplay(number);
    ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(kName), 0, 0, static_cast<int16_t>(type.width - 1),
                            static_cast<int16_t>(type.height - 1), 0),
              kKitDone);
    uint8_t* palette = KitIdleBuffer();
    ASSERT_EQ(KitGetPalette(palette), kKitDone);
    std::string expected = type.palette == PaletteSource::Dac ? TestDacColors() : TestDacColors().substr(0, 48);
    ASSERT_EQ(KitWritePalette(number, pcxtest::Bytes(kName), palette), kKitDone);
    std::string file = Saved();
    EXPECT_EQ(type.palette == PaletteSource::Dac ? file.substr(file.size() - 768) : file.substr(16, 48), expected);
    // A program loading the DAC goes on where it was.
    EXPECT_EQ(g.dacWriteIndex, 77);
    // The picture is whole: the palette did not overwrite the last lines.
    EXPECT_EQ(Decode(file).pixels[type.height - 1][type.width - 1],
              PatternColor(Colors(type), type.width - 1, type.height - 1));
  }
}

TEST_F(PcxKit, AnEgaWhoseRegistersCannotBeReadGivesTheBiosDefaultColors) {
  Paint(kDisplayTypes[5], PatternFor(kDisplayTypes[5]));
  sim::M().graphics.readsBack = false;
  uint8_t palette[48];
  KitSetDisplay(5);
  ASSERT_EQ(KitGetPalette(palette), kKitDone);
  const uint8_t expected[16][3] = {{0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
                                   {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
                                   {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
                                   {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};
  EXPECT_EQ(std::string(reinterpret_cast<char*>(palette), 48), std::string(reinterpret_cast<const char*>(expected), 48));
  // The picture is still right: the EGA's read map goes back to the BIOS's 0.
  ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(kName), 0, 0, 639, 349, 0), kKitDone);
  EXPECT_EQ(Decode(Saved()).pixels[200][100], PatternColor(16, 100, 200));
  EXPECT_EQ(sim::M().graphics.graphics[4], 0);
}

struct CgaCase {
  int16_t type;
  uint8_t colorSelect, modeSelect;
  uint8_t rgb[4][3];
};

TEST_F(PcxKit, CgaColorsOfACgaComeFromTheBiosCopyOfTheColorSelectRegister) {
  // The CGA's registers, like the EGA's, do not read back.
  sim::SetGraphicsAdapter(sim::GraphicsMemory::Flat, sim::SvgaChip::None, false);
  const CgaCase cases[] = {
      {0, 0x30, 0x0A, {{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}}},  // mode 4 default
      {0, 0x01, 0x0A, {{0, 0, 170}, {0, 170, 0}, {170, 0, 0}, {170, 85, 0}}},          // palette 0, blue background
      {0, 0x10, 0x0A, {{0, 0, 0}, {85, 255, 85}, {255, 85, 85}, {255, 255, 85}}},     // palette 0 bright
      {0, 0x20, 0x0E, {{0, 0, 0}, {0, 170, 170}, {170, 0, 0}, {170, 170, 170}}},      // mode 5: burst off
      {1, 0x0E, 0x1E, {{0, 0, 0}, {255, 255, 85}, {0, 0, 0}, {0, 0, 0}}},             // 640 x 200 in yellow
  };
  for (const CgaCase& c : cases) {
    sim::SetByte(bda::kSegment, bda::kCgaColorSelect, c.colorSelect);
    sim::SetByte(bda::kSegment, bda::kCgaModeSelect, c.modeSelect);
    uint8_t palette[48];
    memset(palette, 0xEE, sizeof palette);
    KitSetDisplay(c.type);
    ASSERT_EQ(KitGetPalette(palette), kKitDone);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(palette), 12), std::string(reinterpret_cast<const char*>(c.rgb), 12))
        << int(c.colorSelect);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(palette) + 12, 36), std::string(36, '\0'));
  }
}

TEST_F(PcxKit, CgaColorsOfAVgaComeFromThePaletteRegistersThroughTheDac) {
  // A VGA BIOS answers int 10h AH = 0Bh through the palette registers; the
  // copy at 40:66 says something else.
  for (int16_t t : {0, 1}) {
    sim::Reset();
    sim::SetByte(bda::kSegment, bda::kCgaColorSelect, 0x0E);
    auto& g = sim::M().graphics;
    const uint8_t registers[4] = {0x16, 0x02, 0x3F, 0x07};
    for (int i = 0; i < 4; ++i) g.attribute[i] = registers[i];
    g.dac[0x16 * 3] = 42;      // colour 0: red 170
    g.dac[0x02 * 3 + 1] = 63;  // colour 1: green 255
    g.dac[0x3F * 3 + 2] = 21;  // colour 2: blue 85
    uint8_t palette[48];
    KitSetDisplay(t);
    ASSERT_EQ(KitGetPalette(palette), kKitDone);
    EXPECT_EQ(palette[0], 170) << t;
    EXPECT_EQ(palette[4], 255) << t;
    if (t == 0) {
      EXPECT_EQ(palette[8], 85);
    } else {
      EXPECT_EQ(std::string(reinterpret_cast<char*>(palette) + 6, 42), std::string(42, '\0'));
    }
    EXPECT_TRUE(g.attributeIndex & 0x20);
  }
}

TEST_F(PcxKit, TheResolutionFieldsAreDotsPerInchOfAFourByThreeScreen) {
  struct Case {
    int16_t type;
    int hdpi, vdpi;
  } cases[] = {{7, 96, 96}, {8, 48, 40}, {1, 96, 40}, {5, 96, 70}, {13, 120, 120}, {9, 108, 70}, {23, 154, 154}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    sim::Reset();
    const DisplayType& type = kDisplayTypes[c.type];
    Paint(type, PatternFor(type));
    KitSetDisplay(c.type);
    ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(kName), 0, 0, 10, 10, 0), kKitDone);
    Picture picture = Decode(Saved());
    EXPECT_EQ(picture.Word(12), c.hdpi);
    EXPECT_EQ(picture.Word(14), c.vdpi);
    EXPECT_EQ(picture.Word(70), type.width);  // the screen's own size
    EXPECT_EQ(picture.Word(72), type.height);
  }
}

// DOS writes whole sectors straight to the disk; a part of one costs a read
// of the sector into its buffers first.  So each write of a picture starts
// where a sector starts and all but the last are one whole sector: the
// header goes out with the first encoded bytes, not on its own.
TEST_F(PcxKit, EachWriteOfAPictureIsAWholeSectorFromASectorsStartButTheLast) {
  constexpr size_t kSectorBytes = 512;
  for (int16_t displayType : {7, 8, 1, 23}) {
    SCOPED_TRACE("display type " + std::to_string(displayType));
    sim::Reset();
    const DisplayType& type = kDisplayTypes[displayType];
    Paint(type, PatternFor(type));
    std::vector<size_t> starts;
    sim::M().onFileWrite = [&starts] { starts.push_back(Saved().size()); };
    KitSetDisplay(displayType);
    ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(kName), 0, 0, static_cast<int16_t>(type.width - 1),
                            static_cast<int16_t>(type.height - 1), 0),
              kKitDone);
    sim::M().onFileWrite = nullptr;
    size_t size = Saved().size();
    ASSERT_GT(size, 2 * kSectorBytes);  // a picture of several writes
    ASSERT_EQ(starts.size(), (size + kSectorBytes - 1) / kSectorBytes);
    for (size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(starts[i], i * kSectorBytes) << "write " << i;
  }
}

struct WindowCase {
  int16_t type, x1, y1, x2, y2;
  int width, height, bytesPerLine;
};

TEST_F(PcxKit, WindowsOfAnyWidthKeepAnEvenLineAndZeroPadding) {
  const WindowCase cases[] = {
      {7, 3, 5, 19, 9, 17, 5, 4},        // 17 pixels of one bit: 3 bytes, padded to 4
      {7, 0, 0, 7, 0, 8, 1, 2},          // one byte, padded to 2
      {0, 1, 1, 9, 2, 9, 2, 4},          // CGA, 2 bits: 18 bits in 3 bytes -> 4
      {8, 10, 10, 12, 11, 3, 2, 4},      // 256 colours: 3 bytes -> 4
      {13, 795, 590, 900, 700, 5, 10, 6},  // clipped to the screen's corner
      {9, 0, 340, 719, 349, 720, 8, 90},   // Hercules: 348 lines shown, so 8 of these 10
      {5, -20, -5, 2, 1, 3, 2, 2},       // negative corner clipped to 0
      {7, 3, 0, 639, 1, 637, 2, 80},     // a whole piece of the line, shifted
      {14, 5, 7, 799, 8, 795, 2, 100},   // a planar line in two pieces, shifted
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " x1 " + std::to_string(c.x1));
    sim::Reset();
    const DisplayType& type = kDisplayTypes[c.type];
    Paint(type, PatternFor(type));
    KitSetDisplay(c.type);
    ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(kName), c.x1, c.y1, c.x2, c.y2, 0), kKitDone);
    std::string file = Saved();
    Picture picture = Decode(file);
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    EXPECT_EQ(picture.bytesPerLine, c.bytesPerLine);
    int left = std::max<int>(c.x1, 0), top = std::max<int>(c.y1, 0);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        ASSERT_EQ(picture.pixels[y][x], PatternColor(Colors(type), left + x, top + y)) << x << "," << y;
    // Decode the padding too: every bit past the last pixel is zero.
    Picture wide = picture;
    std::string widened = file;
    int paddedWidth = c.bytesPerLine * 8 / type.bitsPerPixel;
    widened[8] = static_cast<char>((paddedWidth - 1) & 0xFF);
    widened[9] = static_cast<char>((paddedWidth - 1) >> 8);
    wide = Decode(widened);
    for (int y = 0; y < c.height; ++y)
      for (int x = c.width; x < paddedWidth; ++x) ASSERT_EQ(wide.pixels[y][x], 0) << x << "," << y;
  }
}

TEST_F(PcxKit, PlanarAndHerculesPagesAreReadFromTheirOwnMemory) {
  const DisplayType& ega = kDisplayTypes[5];
  Paint(ega, [](int x, int) { return static_cast<uint8_t>(x % 16); }, 1);
  KitSetDisplay(5);
  ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(kName), 0, 0, 639, 349, 1), kKitDone);
  EXPECT_EQ(Decode(Saved()).pixels[300][21], 5);
  EXPECT_EQ(KitSaveWindow(pcxtest::Bytes(kName), 0, 0, 639, 349, 2), kBadPage);

  const DisplayType& herc = kDisplayTypes[9];
  Paint(herc, [](int x, int y) { return static_cast<uint8_t>((x / 3 + y) & 1); }, 1);
  KitSetDisplay(9);
  ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(kName), 0, 0, 719, 347, 1), kKitDone);
  EXPECT_EQ(Decode(Saved()).pixels[347][7], (7 / 3 + 347) & 1);
}

TEST_F(PcxKit, RefusesWhatItCannotDoAndWritesNoFile) {
  Paint(kDisplayTypes[7], PatternFor(kDisplayTypes[7]));
  const uint8_t* name = pcxtest::Bytes(kName);
  uint8_t palette[768] = {};
  EXPECT_EQ(KitSetDisplay(26), kBadDisplayType);
  EXPECT_EQ(KitSetDisplay(kVesaDisplayType), kBadDisplayType);  // no VESA BIOS
  EXPECT_EQ(KitSaveWindow(name, 0, 0, 639, 479, 0), kBadDisplayType);
  EXPECT_EQ(KitGetPalette(palette), kBadDisplayType);
  EXPECT_EQ(KitSetDisplay(-1), kBadDisplayType);
  EXPECT_EQ(KitWritePalette(-3, name, palette), kBadDisplayType);
  KitSetDisplay(7);
  EXPECT_EQ(KitSaveWindow(name, 0, 0, -1, -1, 0), kEmptyWindow);  // no capture before: window ends at -1
  EXPECT_EQ(KitSaveWindow(name, 700, 0, 800, 10, 0), kEmptyWindow);
  EXPECT_EQ(KitSaveWindow(name, 10, 10, 5, 20, 0), kEmptyWindow);
  EXPECT_EQ(KitSaveWindow(name, 0, 0, 10, 10, -1), kBadPage);
  EXPECT_EQ(KitSaveWindow(pcxtest::Bytes(Counted(std::string(80, 'A'))), 0, 0, 10, 10, 0), kCannotCreate);
  EXPECT_EQ(KitSaveWindow(pcxtest::Bytes(Counted("")), 0, 0, 10, 10, 0), kCannotCreate);
  EXPECT_EQ(KitSaveWindow(pcxtest::Bytes(Counted("NODIR\\SHOT.PCX")), 0, 0, 10, 10, 0), kCannotCreate);
  EXPECT_EQ(KitWritePalette(7, name, palette), kCannotOpen);
  EXPECT_FALSE(sim::FileContents("SHOT.PCX"));
  EXPECT_EQ(sim::OpenFileCount(), 0);
}

TEST_F(PcxKit, TheNameIsTakenByItsCountNotByAnEndMark) {
  Paint(kDisplayTypes[7], PatternFor(kDisplayTypes[7]));
  KitSetDisplay(7);
  std::string counted = Counted("A.PCX") + "TRAILING";
  ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(counted), 0, 0, 15, 15, 0), kKitDone);
  EXPECT_TRUE(sim::FileContents("A.PCX"));
}

TEST_F(PcxKit, AnExistingFileIsTruncatedAndAForeignFileGetsNoPalette) {
  Paint(kDisplayTypes[8], PatternFor(kDisplayTypes[8]));
  sim::AddFile("SHOT.PCX", std::string(200000, 'z'));
  KitSetDisplay(8);
  ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(kName), 0, 0, 9, 9, 0), kKitDone);
  EXPECT_LT(Saved().size(), 400u);

  uint8_t palette[768] = {};
  std::string sixteen = Saved();
  // The registers show mode 13h: no 16-colour type is the screen.
  EXPECT_EQ(KitWritePalette(7, pcxtest::Bytes(kName), palette), kBadDisplayType);
  // An EGA cannot tell: the header tells instead.
  sim::M().graphics.readsBack = false;
  EXPECT_EQ(KitWritePalette(7, pcxtest::Bytes(kName), palette), kNotOurPicture);  // 8-bit picture, 16-colour type
  sim::M().graphics.readsBack = true;
  sim::AddFile("OTHER.PCX", "not a picture");
  EXPECT_EQ(KitWritePalette(8, pcxtest::Bytes(Counted("OTHER.PCX")), palette), kNotOurPicture);
  EXPECT_EQ(sim::FileContents("OTHER.PCX"), "not a picture");
  EXPECT_EQ(Saved(), sixteen);
  EXPECT_EQ(sim::OpenFileCount(), 0);
}

TEST_F(PcxKit, HerculesHasNoPaletteAndTheBufferIsLeftAlone) {
  Paint(kDisplayTypes[9], PatternFor(kDisplayTypes[9]));
  uint8_t palette[48];
  memset(palette, 0x5A, sizeof palette);
  KitSetDisplay(9);
  EXPECT_EQ(KitGetPalette(palette), kNoPalette);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(palette), 48), std::string(48, '\x5A'));
}

TEST_F(PcxKit, PlanarReadsUseReadMode0AndGiveTheRegistersBack) {
  const DisplayType& type = kDisplayTypes[7];
  Paint(type, PatternFor(type));
  auto& g = sim::M().graphics;
  g.graphics[4] = 2;
  g.graphics[5] = 0x0A;  // read mode 1, write mode 2
  g.graphics[7] = 0x0F;
  g.graphicsIndex = 8;
  KitSetDisplay(7);
  ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(kName), 0, 0, 639, 479, 0), kKitDone);
  EXPECT_EQ(Decode(Saved()).pixels[123][456], PatternColor(16, 456, 123));
  EXPECT_EQ(g.graphics[4], 2);
  EXPECT_EQ(g.graphics[5], 0x0A);
  EXPECT_EQ(g.graphicsIndex, 8);
}

struct BankCase {
  int16_t type;
  const char* chip;
};

TEST_F(PcxKit, BankedReadsSwitchBanksAndGiveTheChipsetRegistersBack) {
  for (int16_t t : {11, 12, 13, 16, 17, 19, 20, 21, 22, 23, 24}) {
    SCOPED_TRACE("type " + std::to_string(t));
    sim::Reset();
    const DisplayType& type = kDisplayTypes[t];
    Paint(type, PatternFor(type));
    auto& g = sim::M().graphics;
    g.tsengSegment = 0x05;
    g.graphics[0x09] = 0x30;  // PR0A as the program left it, then locked
    g.graphics[0x0F] = 0x00;
    g.sequencer[0xF9] = 0x00;
    g.sequencer[0xF6] = 0xC0;
    g.miscOutput = 0x63;
    g.graphicsIndex = 0x06;
    g.sequencerIndex = 0x02;
    KitSetDisplay(t);
    ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(kName), 0, 0, static_cast<int16_t>(type.width - 1),
                            static_cast<int16_t>(type.height - 1), 0),
              kKitDone);
    EXPECT_GE(g.bankChanges, static_cast<uint32_t>(RowBytes(type)) * type.height / 0x10000);
    EXPECT_EQ(g.tsengSegment, 0x05);
    EXPECT_EQ(g.graphics[0x09], 0x30);
    EXPECT_EQ(g.graphics[0x0F], 0x00);
    EXPECT_EQ(g.sequencer[0xF9], 0x00);
    EXPECT_EQ(g.sequencer[0xF6], 0xC0);
    EXPECT_EQ(g.miscOutput, 0x63);
    EXPECT_FALSE(g.video7Extensions);
    EXPECT_EQ(g.graphicsIndex, 0x06);
    EXPECT_EQ(g.sequencerIndex, 0x02);
  }
}

}  // namespace

namespace {

using namespace pcxkit;

// What the encoder may take straight from video memory: whole bytes from a
// byte's first pixel on, as far as their bank reaches.
TEST(PcxKitRows, RowsAreMappedInPlaceUpToTheirBanksEnd) {
  sim::Reset();
  ASSERT_EQ(KitSetDisplay(12), kKitDone);  // 640 x 480, a byte a pixel, 64 KB banks
  ScreenReader reader;
  BeginScreenReads(kitType, kitWindow, 0, reader);
  VideoSpan span{};
  ASSERT_TRUE(MapPlaneRow(reader, 0, 102, 0, 640, span));  // row 102 starts 256 bytes before a bank's end
  EXPECT_EQ(span.segment, 0xA000);
  EXPECT_EQ(span.offset, 0xFF00);
  EXPECT_EQ(span.count, 256);
  ASSERT_TRUE(MapPlaneRow(reader, 0, 102, 256, 384, span));
  EXPECT_EQ(span.offset, 0x0000);
  EXPECT_EQ(span.count, 384);
  EndScreenReads(reader);

  sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar);  // a VGA in mode 12h
  sim::SetVgaRegisters(0x12);
  ASSERT_EQ(KitSetDisplay(7), kKitDone);  // 640 x 480 x 16, four bit planes
  BeginScreenReads(kitType, kitWindow, 0, reader);
  EXPECT_FALSE(MapPlaneRow(reader, 2, 5, 3, 100, span)) << "x inside a byte";
  EXPECT_FALSE(MapPlaneRow(reader, 2, 5, 8, 7, span)) << "fewer pixels than a byte";
  ASSERT_TRUE(MapPlaneRow(reader, 2, 5, 8, 20, span));
  EXPECT_EQ(span.offset, 5 * 80 + 1);
  EXPECT_EQ(span.count, 2);
  EndScreenReads(reader);
}

}  // namespace
