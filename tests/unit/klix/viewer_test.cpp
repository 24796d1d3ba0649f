// KLIX /V FILE: a text capture shown on the text screen in force until a
// key, then the screen put back; bad input refused with a message.
#include <gtest/gtest.h>

#include <string>

#include "klix/texts.h"
#include "tests/unit/klix/klix_machine.h"

namespace {

// A capture of COLUMNS x ROWS cells: the letter of each row ('A' + row) in
// each cell, its attribute the row number + 1.
std::string Capture(uint16_t columns, uint16_t rows, uint16_t segment = 0xB800) {
  // Must fit 16 bits, as the header has only two bytes for it; 132 x 43 cells, the largest used
  // here, give 11352.
  uint16_t length = static_cast<uint16_t>(columns * rows * 2);
  // A header of 7 bytes: mark, segment, offset 0 and length, low bytes first. For 80 x 25 the
  // length 4000 = 0FA0h is stored as A0h 0Fh.
  std::string data{'\xFD', static_cast<char>(segment & 0xFF), static_cast<char>(segment >> 8), 0, 0,
                   static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
  for (uint16_t row = 0; row < rows; ++row)
    for (uint16_t column = 0; column < columns; ++column) {
      // The letters start again after 26 rows but the attributes do not: row 26 is 'A' like row 0,
      // with attribute 27 instead of 1.
      data += static_cast<char>('A' + row % 26);
      data += static_cast<char>(row + 1);
    }
  return data;
}

class Viewer : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::Reset();
    sim::PutText(0, 0, "The screen before", 0x1E);
    sim::SetCursor(5, 7);
  }
  // All 4000 bytes of an 80 x 25 page, attributes included, so a screen put back with the wrong
  // colours is noticed as well.
  static std::string Screen() { return sim::Bytes(0xB800, 0, 4000); }
};

TEST_F(Viewer, ShowsTheCaptureUntilAKeyAndPutsTheScreenBack) {
  std::string before = Screen();
  sim::AddFile("FRAME0.PCX", Capture(80, 25));
  // No key yet: the run waits for one with the capture on the screen.
  sim::Run(" /V FRAME0.PCX");
  EXPECT_EQ(sim::M().ending, sim::Ending::InputExhausted);
  // With no key to read, the run stops while the capture is still shown, which lets the test look
  // at it. The file's 7 header bytes are left out of the comparison.
  EXPECT_EQ(Screen(), Capture(80, 25).substr(7));

  // Starts over from the same screen and cursor as SetUp(), so that `before` is still what the
  // second run must restore.
  sim::Reset();
  sim::PutText(0, 0, "The screen before", 0x1E);
  sim::SetCursor(5, 7);
  sim::AddFile("FRAME0.PCX", Capture(80, 25));
  sim::PushKeys("x");
  // Small letters in the switch and in the file name must work like capitals.
  EXPECT_EQ(sim::Run(" /v frame0.pcx"), 0);
  EXPECT_TRUE(sim::EndedByItself());
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(sim::CursorOf().row, 5);
  EXPECT_EQ(sim::CursorOf().column, 7);
  EXPECT_EQ(sim::M().out, "");
  EXPECT_EQ(sim::M().err, "");
  EXPECT_TRUE(sim::M().keys.empty());  // the key is used up
}

struct GeometryCase {
  uint8_t screenColumns, screenRowsMinusOne;
  uint16_t captureColumns, captureRows;
};

TEST_F(Viewer, ACaptureOfAnotherSizeShowsFromTheTopLeftCorner) {
  const GeometryCase cases[] = {
      {80, 24, 80, 50},  {80, 24, 132, 25}, {80, 24, 40, 25},
      {40, 24, 80, 25},  {80, 49, 80, 25},  {132, 24, 132, 43},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.screenColumns) << "x" << c.screenRowsMinusOne + 1 << " showing "
                                    << c.captureColumns << "x" << c.captureRows);
    sim::Reset();
    sim::SetTextMode(c.screenColumns == 40 ? 1 : 3, c.screenColumns, c.screenRowsMinusOne);
    sim::AddFile("CAP.PCX", Capture(c.captureColumns, c.captureRows));
    sim::Run(" /V CAP.PCX");
    ASSERT_EQ(sim::M().ending, sim::Ending::InputExhausted);
    for (uint8_t row = 0; row <= c.screenRowsMinusOne; ++row) {
      std::string shown = sim::RowText(row);
      // A row is cut or filled at the screen's width, never continued on the next line. A
      // 132-column capture on 80 columns shows its first 80 cells; a 40-column one leaves columns
      // 40 to 79 blank, and rows below the capture are blank too.
      std::string expected(c.screenColumns, ' ');
      if (row < c.captureRows)
        expected.replace(0, std::min<size_t>(c.captureColumns, c.screenColumns),
                         std::min<size_t>(c.captureColumns, c.screenColumns), static_cast<char>('A' + row % 26));
      ASSERT_EQ(shown, expected) << "row " << int(row);
      uint8_t attribute = sim::AttrAt(row, static_cast<uint8_t>(c.screenColumns - 1));
      // The last column has the capture's attribute only if the capture reaches that far;
      // elsewhere it must be the normal 07h. On an 80 x 50 screen showing 80 x 25, row 24 ends
      // with 25 and row 25 with 07h.
      EXPECT_EQ(attribute, row < c.captureRows && c.captureColumns >= c.screenColumns ? row + 1 : 0x07);
    }
  }
}

TEST_F(Viewer, AMonochromeCaptureShowsOnTheMonochromeScreen) {
  sim::SetTextMode(7, 80, 24);
  sim::AddFile("MONO.PCX", Capture(80, 25, 0xB000));
  sim::Run(" /V MONO.PCX");
  EXPECT_EQ(sim::M().ending, sim::Ending::InputExhausted);
  // The segment is only in the header, so the cells of a B800h capture serve for comparison.
  EXPECT_EQ(sim::Bytes(0xB000, 0, 4000), Capture(80, 25).substr(7));
}

struct RefusalCase {
  const char* tail;
  std::string file;  // CAP.PCX's bytes; empty: no file
  const char* message;
};

TEST_F(Viewer, WhatIsNoTextCaptureIsRefusedAndTheScreenStays) {
  std::string good = Capture(80, 25);
  std::string wrongMark = good;
  wrongMark[0] = '\x0A';  // a PCX picture starts with 0Ah
  std::string wrongSegment = good;
  // Byte 2 is the high half of the segment, which becomes A000h, graphics memory.
  wrongSegment[2] = '\xA0';
  // 9Fh 0Fh is 3999, and exactly 3999 bytes follow. Length and file size agree, so only the odd
  // length, half a cell at the end, can cause the refusal.
  std::string oddLength = good.substr(0, 5) + std::string("\x9F\x0F") + good.substr(7, 3999);
  // The size must match the header exactly: a good file has 4007 bytes, and both 4006 and 4008 are
  // refused. A file of 5 bytes ends before its length field.
  const RefusalCase cases[] = {
      {" /V", "", "Name the text capture to show: KLIX /V FRAME0.PCX\r\n"},
      {" /V   ", "", "Name the text capture to show: KLIX /V FRAME0.PCX\r\n"},
      {" /V NONE.PCX", "", "Cannot open NONE.PCX\r\n"},
      {" /V CAP.PCX", wrongMark, "CAP.PCX is not a KLIX text capture\r\n"},
      {" /V CAP.PCX", wrongSegment, "CAP.PCX is not a KLIX text capture\r\n"},
      {" /V CAP.PCX", oddLength, "CAP.PCX is not a KLIX text capture\r\n"},
      {" /V CAP.PCX", good.substr(0, 4006), "CAP.PCX is not a KLIX text capture\r\n"},
      {" /V CAP.PCX", good + "x", "CAP.PCX is not a KLIX text capture\r\n"},
      {" /V CAP.PCX", good.substr(0, 5), "CAP.PCX is not a KLIX text capture\r\n"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    sim::PutText(0, 0, "The screen before", 0x1E);
    // Taken anew after each reset, since a refused file must not change a single cell.
    std::string before = Screen();
    if (!c.file.empty()) sim::AddFile("CAP.PCX", c.file);
    EXPECT_EQ(sim::Run(c.tail), kNotShownExitCode);
    EXPECT_EQ(sim::M().err, c.message);
    EXPECT_EQ(sim::M().out, "");
    EXPECT_EQ(Screen(), before);
  }
}

TEST_F(Viewer, AGraphicsScreenIsRefused) {
  // Changes just the BIOS's mode byte. The file is a good capture, so the refusal can come only
  // from the mode.
  sim::SetByte(0x40, 0x49, 0x12);
  sim::AddFile("CAP.PCX", Capture(80, 25));
  EXPECT_EQ(sim::Run(" /V CAP.PCX"), kNotShownExitCode);
  EXPECT_EQ(sim::M().err, "KLIX /V shows a capture only on a text screen\r\n");
}

TEST_F(Viewer, TheHelpComesFirstAndTheViewInstallsNothing) {
  sim::AddFile("CAP.PCX", Capture(80, 25));
  // Without this key the run would end waiting for input and not with exit code 0.
  sim::PushKeys("x");
  EXPECT_EQ(sim::Run(" /V CAP.PCX /U /N"), 0);
  EXPECT_NE(sim::M().ending, sim::Ending::StayedResident);
  EXPECT_EQ(sim::M().out, "");
  sim::Reset();
  // The question mark wins over /V: it is not taken as a file name, and the usage text goes to the
  // standard output.
  sim::Run(" /V ?");
  EXPECT_NE(sim::M().out.find("Usage"), std::string::npos);
}

}  // namespace

namespace {

TEST(ViewSwitch, IsAWordOfItsOwn) {
  for (const char* tail : {" /VCAP.PCX", " /verbose", " /V:CAP.PCX"}) {
    SCOPED_TRACE(tail);
    sim::Reset();
    sim::AddFile("CAP.PCX", Capture(80, 25));
    EXPECT_EQ(sim::Run(tail), kErrorExitCode);
    // rfind with position 0 checks only the beginning of the message, so the rest may name the
    // switch as typed.
    EXPECT_EQ(sim::M().err.rfind("Unknown switch /", 0), 0u) << sim::M().err;
  }
  sim::Reset();
  sim::AddFile("CAP.PCX", Capture(80, 25));
  sim::PushKeys("x");
  // Tabs separate the words as spaces do, and /V may come after another switch.
  EXPECT_EQ(sim::Run(" /N\t/v\tCAP.PCX"), 0);
  EXPECT_EQ(sim::M().err, "");
}

}  // namespace
