// CaptureModeTable against the kit's own display types.
#include <gtest/gtest.h>

#include <string>

#include "pcxkit/capture_modes.h"
#include "pcxkit/display_type_names.h"
#include "pcxkit/display_types.h"
#include "pcxkit/kit.h"
#include "platform/sim/machine.h"

namespace {

using namespace pcxkit;

struct Row {
  uint8_t mode;
  const char* name;
  int width, height;
};

// Each mode with the name of the type it must give and the window.
const Row kRows[] = {
    {0x04, "CGA 320x200x4", 320, 200},        {0x05, "CGA 320x200x4", 320, 200},
    {0x06, "CGA 640x200x2", 640, 200},        {0x08, "Hercules 720x348x2", 720, 350},
    {0x0D, "EGA 320x200x16", 320, 200},       {0x0E, "EGA 640x200x16", 640, 200},
    {0x0F, "EGA 640x350x2", 640, 350},        {0x10, "EGA 640x350x16", 640, 350},
    {0x11, "VGA 640x480x2", 640, 480},        {0x12, "VGA 640x480x16", 640, 480},
    {0x13, "VGA 320x200x256", 320, 200},      {0x6A, "VGA 640x480x16", 800, 600},
    {0x29, "Tseng 800x600x16", 800, 600},
    {0x2D, "Tseng 640x350x256", 640, 350},    {0x2E, "Tseng 640x480x256", 640, 480},
    {0x30, "Tseng 800x600x256", 800, 600},    {0x58, "Paradise 800x600x16", 800, 600},
    {0x59, "Paradise 800x600x2", 800, 600},   {0x5E, "Paradise 640x400x256", 640, 400},
    {0x5F, "Paradise 640x480x256", 640, 480}, {0x62, "Video7 800x600x16", 800, 600},
    {0x66, "Video7 640x400x256", 640, 400},   {0x67, "Video7 640x480x256", 640, 480},
    {0x69, "Video7 800x600x256", 800, 600},   {0x2F, "Tseng 640x400x256", 640, 400},
    {0x38, "Tseng 1024x768x256", 1024, 768},  {0x5D, "Paradise 1024x768x16", 1024, 768},
};

TEST(CaptureModeTable, EachModeGetsTheDisplayTypeAndWindowThatShowIt) {
  ASSERT_EQ(std::size(CaptureModeTable), std::size(kRows));
  for (const Row& row : kRows) {
    SCOPED_TRACE(int(row.mode));
    const CaptureMode* found = FindCaptureMode(row.mode);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::string(kDisplayTypeNames[found->kitMode]), row.name);
    EXPECT_EQ(found->width, row.width);
    EXPECT_EQ(found->height, row.height);
  }
}

// KLIX installed without a chipset keeps only the standard types' rows
// resident: the lookups end there, the chipsets' modes are no rows and
// their types no types.
TEST(CaptureModeTable, WithoutTheChipsetsTypesTheLookupsEndAtTheStandardOnes) {
  sim::Reset();
  KeepChipsetTypes(false);
  for (const Row& row : kRows) {
    SCOPED_TRACE(int(row.mode));
    const CaptureMode* found = FindCaptureMode(row.mode);
    std::string name = row.name;
    bool standard = name.rfind("Tseng", 0) != 0 && name.rfind("Paradise", 0) != 0 && name.rfind("Video7", 0) != 0;
    ASSERT_EQ(found != nullptr, standard);
    if (found) {
      EXPECT_EQ(std::string(kDisplayTypeNames[found->kitMode]), row.name);
    }
  }
  for (int16_t t = kStandardTypeCount; t < kDisplayTypeCount; ++t) EXPECT_EQ(KitSetDisplay(t), kBadDisplayType) << t;
  KeepChipsetTypes(true);
  EXPECT_NE(FindCaptureMode(0x5D), nullptr);
}

TEST(CaptureModeTable, RowsAgreeWithTheKitsOwnTable) {
  for (const CaptureMode& row : CaptureModeTable) {
    SCOPED_TRACE(int(row.biosMode));
    const DisplayType& type = kDisplayTypes[row.kitMode];
    // 6Ah takes the VGA type's planes at the size the registers give.
    if (row.biosMode == 0x6A) continue;
    EXPECT_EQ(row.width, type.width);
    if (row.biosMode == 0x08) {
      EXPECT_EQ(type.height, 348);  // the window's 350 is clipped by the kit
    } else {
      EXPECT_EQ(row.height, type.height);
      // 05h is 04h with the colour burst off: the same display type.
      EXPECT_EQ(type.biosMode, row.biosMode == 0x05 ? 0x04 : row.biosMode);
    }
  }
}

TEST(CaptureModeTable, NamesFollowTheDisplayTypesSizes) {
  for (int t = 0; t < kDisplayTypeCount; ++t) {
    const DisplayType& type = kDisplayTypes[t];
    // Type 4 is the two-colour EGA mode 0Fh, saved in four planes for the
    // grey levels its palette registers give it.
    int colors = t == 4 ? 2 : 1 << (type.bitsPerPixel * type.planes);
    std::string size = std::to_string(type.width) + "x" + std::to_string(type.height) + "x" + std::to_string(colors);
    EXPECT_NE(std::string(kDisplayTypeNames[t]).find(size), std::string::npos) << t;
  }
}

}  // namespace
