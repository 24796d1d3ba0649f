// The screen that is shown: the simulated VGA's CRT controller, and what
// the kit reads from it, from the EGA's page offset and from the VESA BIOS
// (shown_screen.h); pictures of unchained, moved and panned screens.
#include <gtest/gtest.h>

#include <string>

#include "pcxkit/display_types.h"
#include "pcxkit/kit.h"
#include "pcxkit/kit_state.h"
#include "pcxkit/screen_reader.h"
#include "pcxkit/shown_screen.h"
#include "pcxkit/video_span.h"
#include "platform/bda.h"
#include "platform/ports.h"
#include "platform/sim/machine.h"
#include "platform/vga_ports.h"
#include "tests/pcx/screen_painter.h"

namespace {

using namespace pcxkit;

class ShownScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
};

uint8_t PatternColor(int colors, int x, int y) { return static_cast<uint8_t>((x * 3 + y * 7 + x / 9) % colors); }

std::string Saved() { return sim::FileContents("SHOT.PCX").value_or(""); }
const std::string kName = pcxtest::Counted("SHOT.PCX");

// The CRT controller answers at the base 40:63 names, and reads FFh on an EGA.
TEST_F(ShownScreenTest, TheSimulatedCrtcAnswersAtTheBiosDataAreasBase) {
  sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar);
  for (uint16_t base : {0x3D4, 0x3B4}) {
    sim::SetWord(bda::kSegment, bda::kCrtcPort, base);
    ports::Out(base, 0x13);
    ports::Out(static_cast<uint16_t>(base + 1), 0x2D);
    EXPECT_EQ(ports::In(base), 0x13);
    EXPECT_EQ(ports::In(static_cast<uint16_t>(base + 1)), 0x2D);
    EXPECT_EQ(sim::M().graphics.crtc[0x13], 0x2D);
  }
  // The other base is no CRTC now.
  EXPECT_EQ(ports::In(0x3D5), 0xFF);
  sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar, sim::SvgaChip::None, false);
  EXPECT_EQ(ports::In(0x3B5), 0xFF);
}

TEST_F(ShownScreenTest, TheSimulatedBiosModeRegistersAndTweaksAreTheTablesOnes) {
  sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar);
  sim::SetVgaRegisters(0x12);
  auto& g = sim::M().graphics;
  EXPECT_EQ(g.crtc[0x12], 0xDF);
  EXPECT_EQ(g.crtc[0x17], 0xE3);
  EXPECT_EQ(g.sequencer[0x04], 0x06);
  EXPECT_EQ(g.attribute[0x12], 0x0F);
  sim::SetUnchainedRegisters(sim::Unchained::Mode360x480);
  EXPECT_EQ(g.sequencer[0x04], 0x06);
  EXPECT_EQ(g.crtc[0x01], 0x59);
  EXPECT_EQ(g.crtc[0x13], 0x2D);
  EXPECT_EQ(g.crtc[0x14], 0x00);
  EXPECT_EQ(g.graphics[0x05], 0x40);
}

struct GeometryCase {
  const char* name;
  int16_t displayType;
  uint8_t mode;
  int tweak;  // -1: none, else a sim::Unchained
  uint16_t width, height, lineBytes;
  VideoMemory memory;
};

// Written from the VGA's mode tables and the tweaks' CRTC values.
const GeometryCase kGeometries[] = {
    {"0Dh", 2, 0x0D, -1, 320, 200, 40, VideoMemory::Planar},
    {"0Eh", 3, 0x0E, -1, 640, 200, 80, VideoMemory::Planar},
    {"0Fh", 4, 0x0F, -1, 640, 350, 80, VideoMemory::Planar},
    {"10h", 5, 0x10, -1, 640, 350, 80, VideoMemory::Planar},
    {"11h", 6, 0x11, -1, 640, 480, 80, VideoMemory::Planar},
    {"12h", 7, 0x12, -1, 640, 480, 80, VideoMemory::Planar},
    {"13h", 8, 0x13, -1, 320, 200, 320, VideoMemory::Linear},
    {"unchained 320x200", 8, 0x13, 0, 320, 200, 80, VideoMemory::Unchained},
    {"320x240", 8, 0x13, 1, 320, 240, 80, VideoMemory::Unchained},
    {"320x400", 8, 0x13, 2, 320, 400, 80, VideoMemory::Unchained},
    {"360x480", 8, 0x13, 3, 360, 480, 90, VideoMemory::Unchained},
};

TEST_F(ShownScreenTest, TheRegistersGiveEachModesAndTweaksGeometry) {
  for (const GeometryCase& c : kGeometries) {
    SCOPED_TRACE(c.name);
    sim::Reset();
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar);
    sim::SetVgaRegisters(c.mode);
    if (c.tweak >= 0) sim::SetUnchainedRegisters(static_cast<sim::Unchained>(c.tweak));
    DisplayType type;
    VesaWindow window;
    ASSERT_TRUE(Describe(c.displayType, type, window));
    EXPECT_EQ(type.width, c.width);
    EXPECT_EQ(type.height, c.height);
    EXPECT_EQ(window.lineBytes, c.lineBytes);
    EXPECT_EQ(type.memory, c.memory);
    EXPECT_EQ(kitShown.start, 0u);
    EXPECT_EQ(kitShown.pan, 0);
    EXPECT_EQ(kitShown.planeMask, c.mode == 0x0F ? 0x05 : 0x0F);
  }
}

// A register changed from the mode's value, and whether the screen is
// then still one the kit can read (and how), or refused.
struct TweakCase {
  const char* name;
  uint8_t mode;
  char unit;  // c: CRTC, s: sequencer, g: graphics, a: attribute
  uint8_t index, value;
  bool known;
  uint16_t width, height;
  uint8_t crtcIndex2 = 0, crtcValue2 = 0;  // a second CRTC register, when index 2 is not 0
};

const TweakCase kTweaks[] = {
    // Line compare bits 8 (07h bit 4) and 9 (09h bit 6) cleared as well.
    {"split screen at line 100", 0x13, 'c', 0x07, 0x0F, false, 0, 0, 0x09, 0x01},
    {"split screen at line 356", 0x13, 'c', 0x07, 0x1F, false, 0, 0, 0x09, 0x01},
    {"split screen at line 399, the last shown", 0x13, 'c', 0x18, 0x8F, true, 320, 200, 0x09, 0x01},
    {"split screen below the screen", 0x13, 'c', 0x18, 0xFF, true, 320, 200},
    {"four scan lines a row", 0x13, 'c', 0x09, 0x43, true, 320, 100},
    {"three scan lines a row: 400 lines do not divide", 0x13, 'c', 0x09, 0x42, false, 0, 0},
    {"text in the attribute controller", 0x12, 'a', 0x10, 0x00, false, 0, 0},
    {"nine-dot clocks", 0x12, 's', 0x01, 0x00, false, 0, 0},
    {"odd/even reads", 0x12, 'g', 0x05, 0x10, false, 0, 0},
    {"CGA rows", 0x12, 'c', 0x17, 0xE2, false, 0, 0},
    {"halved address counts", 0x12, 'c', 0x17, 0xEB, false, 0, 0},
    {"count by four", 0x12, 'c', 0x14, 0x20, false, 0, 0},
    {"word addresses", 0x12, 'c', 0x17, 0xA3, false, 0, 0},
    {"text memory map", 0x12, 'g', 0x06, 0x0D, false, 0, 0},
    {"256 colours on a 16-colour type", 0x12, 'a', 0x10, 0x41, false, 0, 0},
    {"16 colours on the 256-colour type", 0x13, 'a', 0x10, 0x01, false, 0, 0},
    {"chain 4 without doubleword addresses", 0x13, 'c', 0x14, 0x00, false, 0, 0},
    {"chain 4 in a 16-colour mode", 0x12, 's', 0x04, 0x0E, false, 0, 0},
    {"no offset", 0x12, 'c', 0x13, 0x00, false, 0, 0},
    {"a line wider than the screen", 0x12, 'c', 0x13, 0x32, true, 640, 480},
    {"a screen past the plane's 64 KB", 0x12, 'c', 0x13, 0x48, false, 0, 0},
    {"a narrower screen", 0x12, 'c', 0x01, 0x3F, true, 512, 480},
    {"panning 7 in 16 colours", 0x12, 'a', 0x13, 0x07, true, 640, 480},
    {"panning 8 in 16 colours", 0x12, 'a', 0x13, 0x08, false, 0, 0},
    {"panning 6 in 256 colours", 0x13, 'a', 0x13, 0x06, true, 320, 200},
    {"odd panning in 256 colours", 0x13, 'a', 0x13, 0x03, false, 0, 0},
    {"a plane left out in 256 colours", 0x13, 'a', 0x12, 0x07, false, 0, 0},
};

TEST_F(ShownScreenTest, ATweakTheRegistersDescribeIsReadAndAnyOtherRefused) {
  for (const TweakCase& c : kTweaks) {
    SCOPED_TRACE(c.name);
    sim::Reset();
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar);
    sim::SetVgaRegisters(c.mode);
    auto& g = sim::M().graphics;
    switch (c.unit) {
      case 'c': g.crtc[c.index] = c.value; break;
      case 's': g.sequencer[c.index] = c.value; break;
      case 'g': g.graphics[c.index] = c.value; break;
      default: g.attribute[c.index] = c.value; break;
    }
    if (c.crtcIndex2) g.crtc[c.crtcIndex2] = c.crtcValue2;
    if (c.crtcIndex2 && c.index != 0x18) g.crtc[0x18] = 100;
    DisplayType type;
    VesaWindow window;
    ASSERT_EQ(Describe(c.mode == 0x13 ? 8 : 7, type, window), c.known);
    if (!c.known) continue;
    EXPECT_EQ(type.width, c.width);
    EXPECT_EQ(type.height, c.height);
  }
}

TEST_F(ShownScreenTest, ACrtcBaseThatIsNoVgasIsNeverTouched) {
  sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar);
  sim::SetVgaRegisters(0x12);
  sim::SetWord(bda::kSegment, bda::kCrtcPort, 0x0000);  // the DMA controller's ports
  sim::M().portWrites.clear();
  DisplayType type;
  VesaWindow window;
  EXPECT_FALSE(Describe(7, type, window));
  for (const sim::PortWrite& write : sim::M().portWrites) EXPECT_GE(write.port, 0x3B0) << write.port;
}

TEST_F(ShownScreenTest, TheStartAddressAndThePanningPlaceTheScreen) {
  sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar);
  sim::SetVgaRegisters(0x12);
  auto& g = sim::M().graphics;
  g.crtc[0x0C] = 0x0B;
  g.crtc[0x0D] = 0x90;
  g.attribute[0x13] = 5;
  DisplayType type;
  VesaWindow window;
  ASSERT_TRUE(Describe(7, type, window));
  EXPECT_EQ(kitShown.start, 0x0B90u);
  EXPECT_EQ(kitShown.pan, 5);
  // Mode 13h's doubleword addresses count four bytes; its panning counts dots.
  sim::SetVgaRegisters(0x13);
  g.crtc[0x0C] = 0x01;
  g.attribute[0x13] = 4;
  ASSERT_TRUE(Describe(8, type, window));
  EXPECT_EQ(kitShown.start, 0x100u * 4);
  EXPECT_EQ(kitShown.pan, 2);
  // Further down the 64 KB would end inside the screen.
  g.crtc[0x0C] = 0x0B;
  EXPECT_FALSE(Describe(8, type, window));
  // The CRTC and the sequencer keep their indexes, the attribute
  // controller its flip-flop at "index".
  EXPECT_FALSE(g.attributeData);
}

// The CGA's, the Hercules card's and the chipsets' own modes keep the
// table's layout from offset 0: on a VGA any other start address is
// refused; an EGA's registers cannot tell, and its screen is read as ever.
struct TableLayoutCase {
  const char* name;
  int16_t displayType;
  sim::GraphicsMemory memory;
  sim::SvgaChip chip;
  bool readsBack;
  uint8_t startHigh, startLow;
  bool known;
};

const TableLayoutCase kTableLayouts[] = {
    {"CGA 04h from 0", 0, sim::GraphicsMemory::Flat, sim::SvgaChip::None, true, 0x00, 0x00, true},
    {"CGA 04h moved a line down", 0, sim::GraphicsMemory::Flat, sim::SvgaChip::None, true, 0x00, 0x28, false},
    {"CGA 06h moved 2000h words", 1, sim::GraphicsMemory::Flat, sim::SvgaChip::None, true, 0x20, 0x00, false},
    {"CGA 04h on an EGA", 0, sim::GraphicsMemory::Flat, sim::SvgaChip::None, false, 0x00, 0x28, true},
    {"Hercules type on a VGA, moved", 9, sim::GraphicsMemory::Flat, sim::SvgaChip::None, true, 0x08, 0x00, false},
    {"Tseng 2Eh from 0", 12, sim::GraphicsMemory::Banked, sim::SvgaChip::Tseng, true, 0x00, 0x00, true},
    {"Tseng 2Eh moved", 12, sim::GraphicsMemory::Banked, sim::SvgaChip::Tseng, true, 0x01, 0x00, false},
    {"Paradise 58h moved", 14, sim::GraphicsMemory::Planar, sim::SvgaChip::Paradise, true, 0x00, 0x01, false},
    {"Video7 69h moved", 21, sim::GraphicsMemory::Banked, sim::SvgaChip::Video7, true, 0x7F, 0xFF, false},
};

TEST_F(ShownScreenTest, ATableLayoutIsSavedOnlyFromOffsetZero) {
  for (const TableLayoutCase& c : kTableLayouts) {
    SCOPED_TRACE(c.name);
    sim::Reset();
    sim::SetGraphicsAdapter(c.memory, c.chip, c.readsBack);
    auto& g = sim::M().graphics;
    g.crtc[vga::kStartHigh] = c.startHigh;
    g.crtc[vga::kStartLow] = c.startLow;
    DisplayType type;
    VesaWindow window;
    EXPECT_EQ(Describe(c.displayType, type, window), c.known);
    EXPECT_EQ(kitShown.start, 0u);
  }
}

TEST_F(ShownScreenTest, AnEgaShowsThePageTheBiosOffsetNames) {
  sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar, sim::SvgaChip::None, false);
  sim::SetWord(bda::kSegment, bda::kPageOffset, 0x4000);
  DisplayType type;
  VesaWindow window;
  ASSERT_TRUE(Describe(3, type, window));
  EXPECT_EQ(kitShown.start, 0x4000u);
  EXPECT_EQ(type.width, 640);
  EXPECT_EQ(type.height, 200);
}

// A VESA mode: 101h's information block, with the BIOS's answers to 4F06h,
// 4F07h and 4F08h.
void VesaMode(uint16_t mode, uint8_t bits, uint16_t width, uint16_t height) {
  sim::SetGraphicsAdapter(bits == 4 ? sim::GraphicsMemory::Planar : sim::GraphicsMemory::Banked,
                          sim::SvgaChip::Vesa);
  auto& g = sim::M().graphics;
  std::array<uint8_t, 256> info{};
  auto word = [&info](int at, uint16_t value) {
    info[at] = static_cast<uint8_t>(value);
    info[at + 1] = static_cast<uint8_t>(value >> 8);
  };
  word(0, 0x1B);  // supported, resolution given, colour, graphics
  info[2] = 0x07;
  word(4, 64);
  word(6, 64);
  word(8, 0xA000);
  word(0x10, bits == 4 ? width / 8 : width);
  word(0x12, width);
  word(0x14, height);
  info[0x18] = bits == 4 ? 4 : 1;
  info[0x19] = bits;
  info[0x1B] = bits == 4 ? 3 : 4;
  g.vesaModeInfo[mode] = info;
  g.vesaMode = mode;
}

TEST_F(ShownScreenTest, AVesaScreenIsShownFromItsDisplayStartOnItsLogicalLines) {
  VesaMode(0x101, 8, 640, 480);
  auto& g = sim::M().graphics;
  DisplayType type;
  VesaWindow window;
  ASSERT_TRUE(Describe(kVesaDisplayType, type, window));
  EXPECT_EQ(window.lineBytes, 640);  // the BIOS refuses 4F06h and 4F07h
  EXPECT_EQ(kitShown.start, 0u);
  EXPECT_FALSE(kitShown.dacEightBits);
  g.vesaLineBytes = 800;
  g.vesaAnswersStart = true;
  g.vesaStartX = 8;
  g.vesaStartY = 37;
  g.vesaDacBits = 8;
  ASSERT_TRUE(Describe(kVesaDisplayType, type, window));
  EXPECT_EQ(window.lineBytes, 800);
  EXPECT_EQ(kitShown.start, 37u * 800 + 8);
  EXPECT_TRUE(kitShown.dacEightBits);
  // A logical line shorter than the screen is not believed.
  g.vesaLineBytes = 320;
  EXPECT_FALSE(Describe(kVesaDisplayType, type, window));
  // 16 colours: the start's pixel in a plane's byte is panning.
  VesaMode(0x102, 4, 800, 600);
  g.vesaAnswersStart = true;
  g.vesaStartX = 13;
  g.vesaStartY = 2;
  ASSERT_TRUE(Describe(kVesaDisplayType, type, window));
  EXPECT_EQ(type.width, 800);
  EXPECT_EQ(type.height, 600);
  EXPECT_EQ(kitShown.start, 2u * 100 + 1);
  EXPECT_EQ(kitShown.pan, 5);
}

TEST_F(ShownScreenTest, AnUnchainedScreenIsSavedPixelForPixelWithTheDacsColours) {
  for (sim::Unchained tweak : {sim::Unchained::Mode320x240, sim::Unchained::Mode360x480}) {
    sim::Reset();
    DisplayType type = kDisplayTypes[8];
    type.memory = VideoMemory::Unchained;
    type.width = tweak == sim::Unchained::Mode360x480 ? 360 : 320;
    type.height = tweak == sim::Unchained::Mode360x480 ? 480 : 240;
    pcxtest::Paint(type, [](int x, int y) { return PatternColor(256, x, y); }, 0,
                   static_cast<uint16_t>(type.width / 4));
    sim::SetUnchainedRegisters(tweak);
    auto& g = sim::M().graphics;
    for (int i = 0; i < 768; ++i) g.dac[i] = static_cast<uint8_t>(i % 64);
    g.graphics[4] = 2;  // the program's read map, given back
    ASSERT_EQ(KitSetDisplay(8), kKitDone);
    ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(kName), 0, 0, 999, 999, 0), kKitDone);
    ASSERT_EQ(KitWritePalette(8, pcxtest::Bytes(kName), KitIdleBuffer()), kKitDone);
    pcxtest::Picture picture = pcxtest::Decode(Saved());
    ASSERT_EQ(picture.width, type.width);
    ASSERT_EQ(picture.height, type.height);
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) wrong += picture.pixels[y][x] != PatternColor(256, x, y);
    EXPECT_EQ(wrong, 0);
    ASSERT_EQ(picture.trailer.size(), 769u);
    EXPECT_EQ(static_cast<uint8_t>(picture.trailer[1 + 5]), (5 << 2) | (5 >> 4));
    EXPECT_EQ(g.graphics[4], 2);
  }
}

TEST_F(ShownScreenTest, AMovedAndPannedPlanarScreenIsSavedFromItsFirstShownPixel) {
  // Memory holds a 640-pixel pattern from line 0; the screen shows it from
  // line 37, 3 pixels in.
  DisplayType tall = kDisplayTypes[7];
  tall.height = 600;
  pcxtest::Paint(tall, [](int x, int y) { return PatternColor(16, x, y); });
  sim::SetVgaRegisters(0x12);
  auto& g = sim::M().graphics;
  uint16_t start = 37 * 80;
  g.crtc[0x0C] = static_cast<uint8_t>(start >> 8);
  g.crtc[0x0D] = static_cast<uint8_t>(start);
  g.attribute[0x13] = 3;
  ASSERT_EQ(KitSetDisplay(7), kKitDone);
  ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(kName), 0, 0, 639, 479, 0), kKitDone);
  pcxtest::Picture picture = pcxtest::Decode(Saved());
  int wrong = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 637; ++x) wrong += picture.pixels[y][x] != PatternColor(16, x + 3, y + 37);
  EXPECT_EQ(wrong, 0);
  // The last 3 pixels come from the next line's first byte, as the
  // adapter shows them.
  EXPECT_EQ(picture.pixels[0][637], PatternColor(16, 0, 38));
}

// An EGA's mode 0Fh on its monochrome display: plane 0 normal, plane 2
// intensified, whatever planes 1 and 3 hold.
TEST_F(ShownScreenTest, AnEgasMode0FIsSavedInItsMonochromeLevels) {
  pcxtest::Paint(kDisplayTypes[4], [](int x, int y) { return PatternColor(16, x, y); });
  sim::M().graphics.readsBack = false;
  uint8_t colorMap[48];
  ASSERT_EQ(KitSetDisplay(4), kKitDone);
  ASSERT_EQ(KitGetPalette(colorMap), kKitDone);
  for (int value = 0; value < 16; ++value) {
    uint8_t level = (value & 4) ? 0xFF : (value & 1) ? 0xAA : 0x00;
    for (int part = 0; part < 3; ++part) EXPECT_EQ(colorMap[value * 3 + part], level) << value;
  }
}

// The encoder's spans straight from video memory follow the shown screen
// too: its start, its panning (a pixel inside a byte is no span), a plane
// left out and the unchained planes (no spans).
TEST_F(ShownScreenTest, SpansInPlaceBeginAtTheShownScreen) {
  sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar);
  sim::SetVgaRegisters(0x12);
  auto& g = sim::M().graphics;
  g.crtc[0x0C] = 0x0B;
  g.crtc[0x0D] = 0x90;
  ASSERT_EQ(KitSetDisplay(7), kKitDone);
  ScreenReader reader;
  VideoSpan span{};
  BeginScreenReads(kitType, kitWindow, 0, reader);
  ASSERT_TRUE(MapPlaneRow(reader, 1, 5, 8, 80, span));
  EXPECT_EQ(span.offset, 0x0B90 + 5 * 80 + 1);
  EndScreenReads(reader);
  g.attribute[0x13] = 4;
  g.attribute[0x12] = 0x0D;
  ASSERT_EQ(KitSetDisplay(7), kKitDone);
  BeginScreenReads(kitType, kitWindow, 0, reader);
  EXPECT_FALSE(MapPlaneRow(reader, 0, 5, 8, 80, span)) << "panned inside a byte";
  g.attribute[0x13] = 8 - 4;  // not read again: the kit keeps what it described
  EXPECT_FALSE(MapPlaneRow(reader, 1, 5, 4, 80, span)) << "plane 1 left out";
  EXPECT_TRUE(MapPlaneRow(reader, 2, 5, 4, 80, span));
  EXPECT_EQ(span.offset, 0x0B90 + 5 * 80 + 1);
  EndScreenReads(reader);
  sim::SetUnchainedRegisters(sim::Unchained::Mode320x240);
  ASSERT_EQ(KitSetDisplay(8), kKitDone);
  BeginScreenReads(kitType, kitWindow, 0, reader);
  EXPECT_FALSE(MapPlaneRow(reader, 0, 0, 0, 320, span));
  EndScreenReads(reader);
}

TEST_F(ShownScreenTest, AnEightBitDacIsSavedUnscaled) {
  VesaMode(0x101, 8, 640, 480);
  auto& g = sim::M().graphics;
  g.vesaDacBits = 8;
  ports::Out(0x3C8, 0);
  for (uint8_t part : {0, 3, 255}) ports::Out(0x3C9, part);
  ASSERT_EQ(KitSetDisplay(kVesaDisplayType), kKitDone);
  ASSERT_EQ(KitSaveWindow(pcxtest::Bytes(kName), 0, 0, 7, 7, 0), kKitDone);
  ASSERT_EQ(KitWritePalette(kVesaDisplayType, pcxtest::Bytes(kName), KitIdleBuffer()), kKitDone);
  std::string file = Saved();
  EXPECT_EQ(file.substr(file.size() - 768, 3), std::string("\x00\x03\xFF", 3));
}

}  // namespace
