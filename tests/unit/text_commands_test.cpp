// say, say@, reptchar and skipline as a batch file runs them.
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/machine.h"

namespace {

class TextCommands : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
  static void ExpectCursor(int row, int column) {
    EXPECT_EQ(sim::CursorOf().row, row);
    EXPECT_EQ(sim::CursorOf().column, column);
  }
};

TEST_F(TextCommands, SayWritesTheTextAndALineFeed) {
  sim::SetCursor(3, 4);
  sim::Run(" say \"hello there\"");
  EXPECT_EQ(sim::TextAt(3, 4, 11), "hello there");
  EXPECT_EQ(sim::AttrAt(3, 4), 0x07);
  ExpectCursor(4, 0);
}

TEST_F(TextCommands, SayColoursOnlyWithExactlyThreeArguments) {
  struct {
    const char* tail;
    uint8_t attribute;
  } cases[] = {{" say hi 14 1", 0x1E}, {" say hi 14", 0x07}, {" say hi 14 1 9", 0x07},
               {" say hi 0 0", 0x00}};
  for (auto c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    sim::Run(c.tail);
    EXPECT_EQ(sim::TextAt(0, 0, 2), "hi");
    EXPECT_EQ(sim::AttrAt(0, 0), c.attribute);
  }
}

TEST_F(TextCommands, SayWithoutTextDoesNothing) {
  sim::SetCursor(2, 2);
  sim::Run(" SAY");
  EXPECT_EQ(sim::M().writeCharCalls + sim::M().setCursorCalls, 0u);
}

TEST_F(TextCommands, ColourCarriesThroughAScript) {
  sim::AddFile("T.ZLT", "say one 14 1\nsay two\nsay three 7 0 extra\n");
  sim::Run(" t.zlt");
  EXPECT_EQ(sim::AttrAt(1, 0), 0x1E);
  EXPECT_EQ(sim::AttrAt(2, 0), 0x1E);
}

TEST_F(TextCommands, SayAtTakesRowThenColumn) {
  sim::Run(" say@ 1 1 corner");
  EXPECT_EQ(sim::TextAt(0, 0, 6), "corner");
  ExpectCursor(1, 0);

  sim::Reset();
  sim::Run(" say@ 12 30 mid 15 4");
  EXPECT_EQ(sim::TextAt(11, 29, 3), "mid");
  EXPECT_EQ(sim::AttrAt(11, 29), 0x4F);
}

TEST_F(TextCommands, SayAtOffScreenWritesAtTheCursor) {
  for (const char* tail : {" say@ 0 5 t", " say@ 5 0 t", " say@ 26 1 t", " say@ 1 81 t",
                           " say@ x y t", " say@ -3 2 t"}) {
    sim::Reset();
    sim::SetCursor(7, 3);
    sim::Run(tail);
    EXPECT_EQ(sim::TextAt(7, 3, 1), "t") << tail;
    ExpectCursor(8, 0);
  }
}

TEST_F(TextCommands, SayAtBottomRightScrollsOnceForTheLineFeed) {
  sim::PutText(0, 0, "first", 0x07);
  sim::Run(" say@ 25 80 Z");
  EXPECT_EQ(sim::M().scrollCalls, 1u);
  EXPECT_EQ(sim::TextAt(23, 79, 1), "Z");
  EXPECT_EQ(sim::TextAt(0, 0, 5), "     ");
  ExpectCursor(24, 0);
}

TEST_F(TextCommands, SayAtNeedsThreeArguments) {
  sim::SetCursor(2, 2);
  sim::Run(" say@ 1 1");
  EXPECT_EQ(sim::M().writeCharCalls + sim::M().setCursorCalls, 0u);
}

TEST_F(TextCommands, ReptcharFullRowLeavesNoEmptyRow) {
  sim::SetCursor(5, 0);
  sim::Run(" reptchar - 80");
  EXPECT_EQ(sim::RowText(5), std::string(80, '-'));
  ExpectCursor(6, 0);
}

TEST_F(TextCommands, ReptcharUsesTheFirstCharacterOnly) {
  sim::Run(" reptchar 205 3 14 1");
  EXPECT_EQ(sim::TextAt(0, 0, 4), "222 ");
  EXPECT_EQ(sim::AttrAt(0, 0), 0x1E);
  ExpectCursor(1, 0);

  sim::Reset();
  sim::Run(" reptchar \"\" 2");
  EXPECT_EQ(sim::TextAt(0, 0, 2), std::string(2, '\0'));
}

TEST_F(TextCommands, ReptcharWithNoCountWritesOnlyALineFeed) {
  for (const char* tail : {" reptchar * 0", " reptchar * -5", " reptchar * x"}) {
    sim::Reset();
    sim::SetCursor(3, 0);
    sim::Run(tail);
    EXPECT_EQ(sim::M().writeCharCalls, 0u) << tail;
    ExpectCursor(4, 0);
  }
  sim::Reset();
  sim::Run(" reptchar *");
  EXPECT_EQ(sim::M().setCursorCalls, 0u);
}

TEST_F(TextCommands, SkiplineMovesDownWithoutWriting) {
  struct {
    const char* tail;
    uint8_t row, column;
    uint8_t endRow;
    uint32_t scrolls;
  } cases[] = {
      {" skipline", 10, 0, 11, 0},      {" skipline 2", 10, 5, 13, 0},
      {" skipline 3", 24, 0, 24, 3},    {" skipline 0", 10, 0, 10, 0},
      {" skipline -4", 10, 0, 10, 0},   {" skipline 1 2 3", 10, 0, 11, 0},
      {" skipline 30000", 3, 0, 24, 25},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    sim::PutText(c.row, 0, "keep", 0x07);
    sim::SetCursor(c.row, c.column);
    sim::Run(c.tail);
    EXPECT_EQ(sim::CursorOf().row, c.endRow);
    EXPECT_EQ(sim::CursorOf().column, 0);
    EXPECT_EQ(sim::M().scrollCalls, c.scrolls);
    EXPECT_EQ(sim::M().writeCharCalls, 0u);
  }
}

TEST_F(TextCommands, SkiplineZeroLeavesAColumnAlone) {
  sim::SetCursor(10, 5);
  sim::Run(" skipline 0");
  ExpectCursor(10, 5);
}

}  // namespace
