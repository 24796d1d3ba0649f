// The graphics capture: every mode of CaptureModeTable saved through the
// PCX kit as the screen's picture, modes without a row, a critical error
// during the writes, a file that cannot be created.
#include <gtest/gtest.h>

#include "klix/resident/capture.h"
#include "klix/resident_copy.h"
#include "pcxkit/capture_modes.h"
#include "pcxkit/chipset_id.h"
#include "pcxkit/display_types.h"
#include "tests/pcx/screen_painter.h"
#include "tests/unit/klix/klix_machine.h"

using namespace klixtest;

namespace {

int Colors(const pcxkit::DisplayType& type) { return 1 << (type.bitsPerPixel * type.planes); }

uint8_t PatternColor(int colors, int x, int y) {
  if (y % 16 < 3) return static_cast<uint8_t>((y / 16) % colors);
  return static_cast<uint8_t>((x / 3 + y * 5 + x * y / 97) % colors);
}

// Paints the row's display type, with a DAC of known colours, and sets the
// BIOS mode byte to the row's mode.
const pcxkit::DisplayType& PaintRow(const pcxkit::CaptureMode& row) {
  const pcxkit::DisplayType& type = pcxkit::kDisplayTypes[row.kitMode];
  int colors = Colors(type);
  pcxtest::Paint(type, [colors](int x, int y) { return PatternColor(colors, x, y); });
  for (int i = 0; i < 768; ++i) sim::M().graphics.dac[i] = static_cast<uint8_t>((i * 7 + i / 3) & 63);
  sim::SetByte(bda::kSegment, bda::kVideoMode, row.biosMode);
  Own().chipsets = pcxkit::IdentifyChipsets();  // as the installation found them
  return type;
}

class GraphicsCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::Reset();
    InitRecord();
    Own().residentCodeSegment = sim::M().psp;
  }
};

TEST_F(GraphicsCapture, EveryModeOfTheTableBecomesThePictureOfItsScreen) {
  for (const pcxkit::CaptureMode& row : pcxkit::CaptureModeTable) {
    SCOPED_TRACE("mode " + std::to_string(row.biosMode));
    SetUp();
    const pcxkit::DisplayType& type = PaintRow(row);
    Own().captureCounter = 6;
    CaptureScreen();

    EXPECT_EQ(Own().kitMode, row.kitMode);
    EXPECT_EQ(Own().captureWidth, row.width);
    EXPECT_EQ(Own().captureHeight, row.height);
    std::optional<std::string> file = sim::FileContents("FRAME6.PCX");
    ASSERT_TRUE(file);
    pcxtest::Picture picture = pcxtest::Decode(*file);
    // The window is clipped to the screen: Hercules shows 348 of its 350 lines.
    ASSERT_EQ(picture.width, type.width);
    ASSERT_EQ(picture.height, type.height);
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        wrong += picture.pixels[y][x] != pcxtest::ShownColor(type, PatternColor(Colors(type), x, y));
    EXPECT_EQ(wrong, 0);
    if (type.palette == pcxkit::PaletteSource::Dac) {
      ASSERT_EQ(picture.trailer.size(), 769u);
      EXPECT_EQ(picture.trailer[0], '\x0C');
      for (int i = 0; i < 768; i += 101) {
        uint8_t six = sim::M().graphics.dac[i];
        EXPECT_EQ(static_cast<uint8_t>(picture.trailer[1 + i]), six << 2 | six >> 4) << i;
      }
    } else {
      EXPECT_EQ(picture.trailer, "");
    }
    EXPECT_EQ(TimerBytes(), kRisingTones);
    EXPECT_EQ(Own().captureCounter, 7);
    EXPECT_EQ(sim::OpenFileCount(), 0);
    EXPECT_EQ(Vector(0x24), sim::kBiosIret);  // trap released
    EXPECT_EQ(sim::M().vectorWritesWithInterruptsOn, 0u);
  }
}

TEST_F(GraphicsCapture, AModeWithoutARowWritesNothingAndKeepsTheLastDisplayType) {
  for (uint8_t mode : {0x0A, 0x14, 0x6B, 0xFF}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    SetUp();
    Own().kitMode = 7;
    Own().captureWidth = 640;
    Own().captureHeight = 480;
    PaintRow(*pcxkit::FindCaptureMode(0x12));
    sim::SetByte(bda::kSegment, bda::kVideoMode, mode);
    CaptureScreen();
    EXPECT_FALSE(sim::FileContents("FRAME0.PCX"));
    EXPECT_EQ(TimerBytes(), kLowTone);
    EXPECT_EQ(Own().captureCounter, 1);
    EXPECT_EQ(Own().kitMode, 7);
    EXPECT_EQ(Own().captureWidth, 640);
    EXPECT_EQ(Own().captureHeight, 480);
  }
}

TEST_F(GraphicsCapture, ACriticalErrorSkipsThePaletteDeletesTheFileAndGivesTheLowTone) {
  PaintRow(*pcxkit::FindCaptureMode(0x13));
  // What KLIX's interrupt 24h handler does when DOS meets a bad diskette;
  // "ignore" lets the writes look done.
  sim::M().onFileWrite = [] {
    if (Vector(0x24).offset == resident::CriticalErrorHandlerOffset()) Own().errorNumber = kCriticalErrorNumber;
  };
  CaptureScreen();
  // A picture whose writes DOS may have dropped is no picture to keep.
  EXPECT_FALSE(sim::FileContents("FRAME0.PCX"));
  EXPECT_EQ(sim::OpenFileCount(), 0);
  EXPECT_EQ(TimerBytes(), kLowTone);
  EXPECT_EQ(Own().captureCounter, 1);
  EXPECT_EQ(Vector(0x24), sim::kBiosIret);
}

TEST_F(GraphicsCapture, APictureThatDoesNotFitOnTheDiskIsDeleted) {
  // 13h: the picture fits, its 769 palette bytes do not; 12h: the lines do not.
  for (uint8_t mode : {0x13, 0x12}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    SetUp();
    PaintRow(*pcxkit::FindCaptureMode(mode));
    CaptureScreen();
    size_t whole = sim::FileContents("FRAME0.PCX")->size();
    SetUp();
    PaintRow(*pcxkit::FindCaptureMode(mode));
    sim::M().diskFree = static_cast<uint32_t>(mode == 0x13 ? whole - 100 : whole / 2);
    CaptureScreen();
    EXPECT_FALSE(sim::FileContents("FRAME0.PCX"));
    EXPECT_EQ(TimerBytes(), kLowTone);
    EXPECT_EQ(Own().captureCounter, 1);
    EXPECT_EQ(sim::OpenFileCount(), 0);
  }
}

TEST_F(GraphicsCapture, AFileThatCannotBeCreatedGivesTheLowTone) {
  PaintRow(*pcxkit::FindCaptureMode(0x12));
  sim::AddFile("FRAME0.PCX", "old", 0x21);  // read only
  CaptureScreen();
  EXPECT_EQ(*sim::FileContents("FRAME0.PCX"), "old");
  EXPECT_EQ(TimerBytes(), kLowTone);
  EXPECT_EQ(Own().captureCounter, 1);
  EXPECT_EQ(sim::OpenFileCount(), 0);
}

}  // namespace
