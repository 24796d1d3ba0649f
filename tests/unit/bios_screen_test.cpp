// The screen record and the BIOS backend's seven operations.
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/machine.h"
#include "zolt/screen/screen.h"

namespace {

class BiosScreen : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
  void Start(uint8_t row = 0, uint8_t column = 0) {
    sim::SetCursor(row, column);
    InitScreen();
  }
  static void Put(const std::string& text) {
    for (char c : text) PutChar(static_cast<unsigned char>(c));
  }
  static void ExpectCursor(int row, int column) {
    EXPECT_EQ(ScreenState.cursorRow, row);
    EXPECT_EQ(ScreenState.cursorColumn, column);
  }
};

TEST_F(BiosScreen, InitReadsGeometryAttributeAndCursor) {
  sim::PutText(0, 0, "x", 0x1E);
  Start(7, 12);
  EXPECT_EQ(ScreenState.columns, 80);
  EXPECT_EQ(ScreenState.rows, 25);
  EXPECT_EQ(ScreenState.attribute, 0x1E);
  ExpectCursor(7, 12);
}

TEST_F(BiosScreen, MonochromeAttributeComesFromB000) {
  sim::SetTextMode(7, 80, 24);
  sim::SetByte(0xB800, 1, 0x4F);
  sim::SetByte(0xB000, 1, 0x70);
  InitScreen();
  EXPECT_EQ(ScreenState.videoSegment, 0xB000);
  EXPECT_EQ(ScreenState.attribute, 0x70);
}

TEST_F(BiosScreen, AttributeComesFromTheActivePage) {
  sim::SetActivePage(1);
  sim::SetWord(0xB800, 1, 0);  // page 0's top-left attribute
  uint16_t pageOffset = sim::Word(bda::kSegment, bda::kPageOffset);
  ASSERT_NE(pageOffset, 0);
  sim::SetByte(0xB800, pageOffset + 1, 0x2A);
  InitScreen();
  EXPECT_EQ(ScreenState.attribute, 0x2A);
  EXPECT_EQ(ScreenState.activePage, 1);
}

TEST_F(BiosScreen, FullRowThenLineFeedLeavesNoEmptyRow) {
  Start(3, 0);
  Put(std::string(80, 'a'));
  ExpectCursor(3, 80);  // row-full: the hardware cursor stays on the last cell
  EXPECT_EQ(sim::CursorOf().column, 79);
  Put("\nb");
  EXPECT_EQ(sim::RowText(3), std::string(80, 'a'));
  EXPECT_EQ(sim::TextAt(4, 0, 1), "b");
}

TEST_F(BiosScreen, BottomRightCellDoesNotScrollButALineFeedDoes) {
  sim::PutText(0, 0, "top", 0x07);
  Start(24, 79);
  Put("z");
  EXPECT_EQ(sim::M().scrollCalls, 0u);
  EXPECT_EQ(sim::TextAt(24, 79, 1), "z");
  Put("\n");
  EXPECT_EQ(sim::M().scrollCalls, 1u);
  EXPECT_EQ(sim::TextAt(23, 79, 1), "z");
  ExpectCursor(24, 0);
  EXPECT_EQ(sim::CursorOf().row, 24);
  EXPECT_EQ(sim::CursorOf().column, 0);
}

TEST_F(BiosScreen, LineFeedOnTheLastRowBlanksItInTheCurrentAttribute) {
  Start(24, 0);
  SetColor(14, 1);
  Put("\n");
  EXPECT_EQ(sim::RowText(24), std::string(80, ' '));
  for (int column : {0, 79}) EXPECT_EQ(sim::AttrAt(24, column), 0x1E);
}

TEST_F(BiosScreen, CharacterInTheRowFullStateBeginsTheNextRow) {
  Start(0, 0);
  Put(std::string(80, 'a') + "b");
  EXPECT_EQ(sim::TextAt(0, 79, 1), "a");
  EXPECT_EQ(sim::TextAt(1, 0, 1), "b");
  ExpectCursor(1, 1);
  EXPECT_EQ(sim::CursorOf().row, 1);
  EXPECT_EQ(sim::CursorOf().column, 1);
}

TEST_F(BiosScreen, OffScreenCursorPositionsAreRefused) {
  Start(4, 6);
  uint32_t calls = sim::M().setCursorCalls;
  for (auto [column, row] : {std::pair{80, 0}, {-1, 0}, {0, 25}, {0, -1}, {-32768, 0}}) {
    SetCursor(static_cast<int16_t>(column), static_cast<int16_t>(row));
    ExpectCursor(4, 6);
  }
  EXPECT_EQ(sim::M().setCursorCalls, calls);
  SetCursor(79, 24);
  ExpectCursor(24, 79);
  EXPECT_EQ(sim::CursorOf().row, 24);
}

TEST_F(BiosScreen, ColoursAreMaskedToFourBits) {
  Start();
  struct {
    int16_t foreground, background, attribute;
  } cases[] = {{16, 0, 0x00}, {7, 9, 0x97}, {14, 1, 0x1E}, {-1, -1, 0xFF}, {31, 17, 0x1F}};
  for (auto c : cases) {
    SetColor(c.foreground, c.background);
    EXPECT_EQ(ScreenState.attribute, c.attribute);
  }
}

TEST_F(BiosScreen, TabsFillToTheNextMultipleOfEight) {
  struct {
    uint8_t from;
    int blanks;
  } cases[] = {{0, 8}, {5, 3}, {8, 8}, {79, 1}};
  for (auto c : cases) {
    SCOPED_TRACE(int(c.from));
    sim::Reset();
    sim::PutText(0, 0, std::string(80, '.'), 0x07);
    Start(0, c.from);
    Put("\t");
    EXPECT_EQ(sim::TextAt(0, c.from, c.blanks), std::string(c.blanks, ' '));
    EXPECT_EQ(ScreenState.cursorColumn, c.from + c.blanks);
    if (c.from + c.blanks < 80) {
      EXPECT_EQ(sim::TextAt(0, c.from + c.blanks, 1), ".");
    }
  }
  // A tab in the row-full state begins the next row.
  sim::Reset();
  Start(0, 0);
  Put(std::string(80, 'a') + "\tb");
  EXPECT_EQ(sim::TextAt(1, 0, 9), "        b");
}

TEST_F(BiosScreen, ControlCodesShowTheirGlyphs) {
  Start(2, 10);
  Put(std::string("\r\x07\x08\x1b\0", 5));
  EXPECT_EQ(sim::TextAt(2, 10, 5), std::string("\r\x07\x08\x1b\0", 5));
  ExpectCursor(2, 15);
}

TEST_F(BiosScreen, FortyColumnScreenWrapsAtForty) {
  sim::SetTextMode(1, 40, 24);
  Start(0, 0);
  Put(std::string(40, 'w') + "x");
  EXPECT_EQ(sim::TextAt(0, 0, 40), std::string(40, 'w'));
  EXPECT_EQ(sim::TextAt(1, 0, 1), "x");
}

TEST_F(BiosScreen, OneRowScreenScrollsOnEveryLineFeed) {
  sim::SetByte(bda::kSegment, bda::kRowsMinusOne, 0);  // a BIOS that does not keep the row count
  Start(0, 0);
  EXPECT_EQ(ScreenState.rows, 1);
  Put("a\nb\n");
  EXPECT_EQ(sim::M().scrollCalls, 2u);
  ExpectCursor(0, 0);
  Put(std::string(81, 'c'));  // the 81st character scrolls the full row away
  EXPECT_EQ(sim::M().scrollCalls, 3u);
  EXPECT_EQ(sim::TextAt(0, 0, 2), "c ");
}

TEST_F(BiosScreen, PutStringWithAndWithoutNewline) {
  Start(0, 0);
  PutString("ab", 0);
  ExpectCursor(0, 2);
  PutString("cd", 1);
  ExpectCursor(1, 0);
  EXPECT_EQ(sim::TextAt(0, 0, 4), "abcd");
}

}  // namespace
