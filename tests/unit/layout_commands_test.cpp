// cls, color and box of the BIOS build, as a batch file runs them.
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/machine.h"
#include "tests/unit/sim_expect.h"

namespace {

class LayoutCommands : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
  // Every cell of the screen as one text, rows joined.
  static std::string Screen() {
    std::string all;
    for (uint8_t row = 0; row < 25; ++row) all += sim::RowText(row);
    return all;
  }
};

TEST_F(LayoutCommands, ClsBlanksTheScreenAndHomesTheCursor) {
  struct {
    const char* tail;
    uint8_t attribute;
  } cases[] = {{" cls", 0x07}, {" cls 14 1", 0x1E}, {" cls 14", 0x07}, {" cls 14 1 3", 0x07},
               {" CLS 7 9", 0x97}};
  for (auto c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    sim::PutText(0, 0, "old", 0x07);
    sim::PutText(24, 76, "text", 0x07);
    sim::SetCursor(12, 40);
    sim::Run(c.tail);
    EXPECT_EQ(Screen(), std::string(2000, ' '));
    EXPECT_EQ(sim::AttrAt(0, 0), c.attribute);
    EXPECT_EQ(sim::AttrAt(24, 79), c.attribute);
    ExpectCursor(0, 0);
  }
}

TEST_F(LayoutCommands, ClsColoursCarryIntoTheNextRun) {
  sim::Run(" cls 14 1");
  sim::Run(" say hi");
  EXPECT_EQ(sim::AttrAt(0, 0), 0x1E);
}

TEST_F(LayoutCommands, ColorChangesLaterOutputOnly) {
  sim::PutText(0, 0, "keep", 0x07);
  sim::AddFile("T.ZLT", "color 14 1\nsay@ 3 1 new\ncolor 2\nsay@ 4 1 same\n");
  sim::Run(" t.zlt");
  EXPECT_EQ(sim::AttrAt(0, 0), 0x07);
  EXPECT_EQ(sim::AttrAt(2, 0), 0x1E);
  EXPECT_EQ(sim::AttrAt(3, 0), 0x1E);
}

TEST_F(LayoutCommands, SmallestBoxHasOneCellInside) {
  sim::PutText(1, 1, "x", 0x4F);
  sim::Run(" box 1 1 3 3");
  EXPECT_EQ(sim::TextAt(0, 0, 3), "\xC9\xCD\xBB");
  EXPECT_EQ(sim::TextAt(1, 0, 3), "\xBA \xBA");
  EXPECT_EQ(sim::TextAt(2, 0, 3), "\xC8\xCD\xBC");
  EXPECT_EQ(sim::AttrAt(1, 1), 0x07);
  ExpectCursor(2, 3);
}

TEST_F(LayoutCommands, BoxClearsInTheOldAttributeAndFramesInTheNew) {
  for (uint8_t row = 0; row < 25; ++row) sim::PutText(row, 0, std::string(80, '.'), 0x07);
  sim::Run(" box 3 5 7 20 14 1");
  EXPECT_EQ(sim::TextAt(2, 4, 16), "\xC9" + std::string(14, '\xCD') + "\xBB");
  for (uint8_t row = 3; row <= 5; ++row) {
    EXPECT_EQ(sim::TextAt(row, 3, 18), ".\xBA" + std::string(14, ' ') + "\xBA.");
    EXPECT_EQ(sim::AttrAt(row, 5), 0x07);
    EXPECT_EQ(sim::AttrAt(row, 4), 0x1E);
    EXPECT_EQ(sim::AttrAt(row, 19), 0x1E);
  }
  EXPECT_EQ(sim::TextAt(6, 4, 16), "\xC8" + std::string(14, '\xCD') + "\xBC");
  EXPECT_EQ(sim::TextAt(7, 4, 16), std::string(16, '.'));
  ExpectCursor(6, 20);
  // The frame's colours stay in force for the rest of the run.
  sim::AddFile("T.ZLT", "box 1 1 3 3 2 0\nsay@ 10 1 after\n");
  sim::Run(" t.zlt");
  EXPECT_EQ(sim::AttrAt(9, 0), 0x02);
}

TEST_F(LayoutCommands, BoxWithFiveArgumentsKeepsTheColour) {
  sim::Run(" box 1 1 3 3 14");
  EXPECT_EQ(sim::AttrAt(0, 0), 0x07);
}

TEST_F(LayoutCommands, WholeScreenBoxDoesNotScroll) {
  sim::Run(" box 1 1 25 80");
  EXPECT_EQ(sim::M().scrollCalls, 1u);  // the interior clear only
  EXPECT_EQ(sim::TextAt(0, 0, 2), "\xC9\xCD");
  EXPECT_EQ(sim::TextAt(24, 78, 2), "\xCD\xBC");
  ExpectCursor(24, 79);  // row-full: the hardware cursor on the corner
}

TEST_F(LayoutCommands, FailedBoxChangesNothing) {
  for (const char* tail :
       {" box 1 1 2 3 14 1", " box 1 1 3 2 14 1", " box 0 1 3 3 14 1", " box 1 0 3 3 14 1",
        " box 1 1 26 80 14 1", " box 1 1 25 81 14 1", " box 5 1 3 3 14 1", " box -1 -1 3 3",
        " box x 1 3 3", " box 1 1 3", " box 1 1 3000000 3"}) {
    sim::Reset();
    sim::SetCursor(12, 40);
    sim::Run(tail);
    EXPECT_EQ(sim::M().biosCalls.size(), 2u) << tail;  // InitScreen's mode and cursor reads
    EXPECT_EQ(Screen(), std::string(2000, ' ')) << tail;
    sim::AddFile("T.ZLT", std::string(tail + 1) + "\nsay z\n");
    sim::Run(" t.zlt");
    EXPECT_EQ(sim::AttrAt(12, 40), 0x07) << tail;  // no colour change either
  }
}

}  // namespace
