// The ANSI build: the exact bytes its screen operations and cls send to
// standard output, and the record they keep.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/bios.h"
#include "platform/sim/machine.h"
#include "platform/stream.h"
#include "zolt/screen/screen.h"

using namespace std::string_literals;

namespace {

class AnsiScreen : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
  static const std::string& Out() { return sim::M().out; }
  // The operations run as a program would run them: streams and screen
  // set up first, the streams flushed at the exit.
  static void Drive(const std::function<void()>& steps) {
    sim::RunEntry(
        [&] {
          stream::Init();
          InitScreen();
          steps();
          ExitProgram(0);
        },
        "");
  }
};

TEST_F(AnsiScreen, SetCursorSendsRowThenColumnOneBased) {
  struct {
    int16_t column, row;
    const char* bytes;
  } cases[] = {{0, 0, "\x1b[1;1H"}, {79, 24, "\x1b[25;80H"}, {29, 11, "\x1b[12;30H"},
               {80, 0, ""},         {-1, 0, ""},           {0, 25, ""},
               {0, -1, ""}};
  for (auto c : cases) {
    sim::Reset();
    sim::SetCursor(3, 4);
    Drive([&] { SetCursor(c.column, c.row); });
    EXPECT_EQ(Out(), c.bytes) << c.column << "," << c.row;
    bool moved = *c.bytes != '\0';
    EXPECT_EQ(ScreenState.cursorRow, moved ? c.row : 3);
    EXPECT_EQ(ScreenState.cursorColumn, moved ? c.column : 4);
  }
  EXPECT_EQ(sim::M().setCursorCalls, 0u);  // the console driver moves its own cursor
}

TEST_F(AnsiScreen, SetColorSendsSgrIndicesAndRecordsThreeBits) {
  struct {
    int16_t foreground, background;
    const char* bytes;
    int16_t attribute;
  } cases[] = {{14, 1, "\x1b[2;36;41m", 0x16}, {15, 15, "\x1b[2;37;47m", 0x77},
               {8, 8, "\x1b[2;30;40m", 0x00},  {-1, 0, "\x1b[2;37;40m", 0x07}};
  for (auto c : cases) {
    sim::Reset();
    Drive([&] { SetColor(c.foreground, c.background); });
    EXPECT_EQ(Out(), c.bytes);
    EXPECT_EQ(ScreenState.attribute, c.attribute);
  }
}

TEST_F(AnsiScreen, CharactersGoOutAsTheyAreWithCrBeforeLineFeed) {
  Drive([] {
    PutString("a\tb\rc\x08\x07\x1b", 1);
    PutChar(0);
    PutChar(0x141);  // only the low 8 bits
    PutRawChar('x');
  });
  EXPECT_EQ(Out(), "a\tb\rc\x08\x07\x1b\r\n\0A"s);
  EXPECT_EQ(sim::M().writeCharCalls, 0u);
  EXPECT_EQ(ScreenState.cursorColumn, 0);  // output leaves the record alone
}

TEST_F(AnsiScreen, Code255IsWrittenNotTakenAsAKeyRequest) {
  sim::PushKeys("k");
  Drive([] { PutString("a\xFF" "b", 0); });
  EXPECT_EQ(Out(), "a\xFF" "b");
  EXPECT_EQ(sim::M().directConsoleReads, 0u);
  EXPECT_EQ(sim::M().keys.size(), 1u);  // the waiting key is still there
}

TEST_F(AnsiScreen, RedirectedOutputKeepsTheOrderOfBothChannels) {
  sim::M().stdoutIsConsole = false;
  sim::AddFile("T.ZLT", "say@ 3 4 hi 14 1\nsay \"x\xFFy\"\ncls\n");
  sim::Run(" t.zlt");
  EXPECT_EQ(Out(), "\x1b[2;36;41m\x1b[3;4Hhi\r\nx\xFFy\r\n\x1b[2J");
}

TEST_F(AnsiScreen, ClsSendsOnlyTheClearSequence) {
  struct {
    const char* tail;
    const char* bytes;
  } cases[] = {{" cls", "\x1b[2J"}, {" cls 14 1", "\x1b[2;36;41m\x1b[2J"}, {" cls 14", "\x1b[2J"},
               {" cls 1 2 3", "\x1b[2J"}};
  for (auto c : cases) {
    sim::Reset();
    sim::PutText(0, 0, "keep", 0x07);
    sim::SetCursor(5, 6);
    sim::Run(c.tail);
    EXPECT_EQ(Out(), c.bytes) << c.tail;
    EXPECT_EQ(sim::RowText(0).substr(0, 4), "keep");  // no BIOS clear
    EXPECT_EQ(sim::M().scrollCalls + sim::M().setCursorCalls, 0u);
  }
}

TEST_F(AnsiScreen, BoxClearsThroughTheBiosAndDrawsThroughTheConsole) {
  sim::PutText(0, 0, std::string(80, '.'), 0x1E);  // the start-up attribute
  sim::PutText(1, 0, std::string(80, '.'), 0x07);
  sim::Run(" box 1 1 3 4 6 1");
  EXPECT_EQ(Out(),
            "\x1b[2;36;41m"
            "\x1b[1;1H\xC9\xCD\xCD\xBB"
            "\x1b[2;1H\xBA\x1b[2;4H\xBA"
            "\x1b[3;1H\xC8\xCD\xCD\xBC");
  // The inside, in the attribute of before this command's colours.
  EXPECT_EQ(sim::TextAt(1, 0, 5), ".  ..");
  EXPECT_EQ(sim::AttrAt(1, 1), 0x1E);
  ASSERT_EQ(sim::M().scrollCalls, 1u);
}

TEST_F(AnsiScreen, BoxAfterColorClearsInTheRecordedThreeBitAttribute) {
  sim::AddFile("T.ZLT", "color 14 1\nbox 2 2 4 4\n");
  sim::Run(" t.zlt");
  EXPECT_EQ(sim::AttrAt(2, 2), 0x16);
}

TEST_F(AnsiScreen, PromptAndEchoGoThroughTheConsole) {
  sim::PushKeys("xn");
  EXPECT_EQ(sim::Run(" ask@ 12 30 Sure? yn"), 2);
  EXPECT_EQ(Out(), "\x1b[12;30HSure?N\r\n");
}

TEST_F(AnsiScreen, SkiplineWorksOnTheRecordedPosition) {
  struct {
    const char* tail;
    uint8_t row, column;
    const char* bytes;
    uint32_t scrolls;
  } cases[] = {{" skipline", 10, 0, "\x1b[12;1H", 0},
               {" skipline 2", 10, 5, "\r\n\r\n\x1b[13;6H", 0},
               {" skipline 3", 24, 0, "\x1b[25;1H", 3}};
  for (auto c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    sim::SetCursor(c.row, c.column);
    sim::Run(c.tail);
    EXPECT_EQ(Out(), c.bytes);
    EXPECT_EQ(sim::M().scrollCalls, c.scrolls);
  }
}

}  // namespace

namespace {

TEST_F(AnsiScreen, TheBottomRightCellGoesThroughTheBiosSoTheConsoleDoesNotScroll) {
  // Without colours of this run, in those of the cell on its left, which
  // the console has mostly just written.
  sim::PutText(24, 78, "=", 0x1F);
  sim::SetCursor(24, 79);
  sim::Run(" say X");
  EXPECT_EQ(sim::TextAt(24, 79, 1), "X");
  EXPECT_EQ(sim::AttrAt(24, 79), 0x1F);
  EXPECT_EQ(Out(), "\r\n");  // only the line feed reaches the console

  // With colours of this run, in the PC attribute the console shows for them.
  struct {
    const char* tail;
    uint8_t attribute;
  } cases[] = {{" say@ 25 80 Z 6 1", 0x43}, {" say@ 25 80 Z yellow blue", 0x1E},
               {" say@ 25 80 Z black black", 0x00}, {" say@ 25 80 Z lightred 3", 0x6C}};
  for (auto c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    sim::PutText(24, 78, "=", 0x1F);
    sim::SetCursor(24, 79);  // where the cursor sequence puts the console's cursor
    sim::Run(c.tail);
    EXPECT_EQ(sim::TextAt(24, 79, 1), "Z");
    EXPECT_EQ(sim::AttrAt(24, 79), c.attribute);
  }

  // Redirected, every byte goes to the file.
  sim::Reset();
  sim::M().stdoutIsConsole = false;
  sim::SetCursor(24, 79);
  sim::Run(" say X");
  EXPECT_EQ(Out(), "X\r\n");
  EXPECT_EQ(sim::M().writeCharCalls, 0u);
}

}  // namespace

namespace {

TEST_F(AnsiScreen, TheHeldWrapIsTakenByTheNextCharacterOrTabOnly) {
  // B in the corner: a tab begins the next row, a bell leaves B where it
  // is and C then begins the next row, a backspace moves off the corner.
  struct {
    const char* text;
    const char* bytes;
  } cases[] = {{"B\tC", "\r\n\tC\r\n"}, {"B\aC", "\a\r\nC\r\n"}, {"B\bC", "\bC\r\n"}};
  for (auto c : cases) {
    SCOPED_TRACE(c.text);
    sim::Reset();
    sim::SetCursor(24, 79);
    // The console's cursor: a backspace or a carriage return moves it.
    sim::M().onConsoleWrite = [](uint8_t code) {
      bios::CursorPosition at = sim::CursorOf();
      if (code == '\b') sim::SetCursor(at.row, static_cast<uint8_t>(at.column - 1));
      if (code == '\r') sim::SetCursor(at.row, 0);
    };
    sim::Run(std::string(" say \"") + c.text + "\"");
    EXPECT_EQ(sim::TextAt(24, 79, 1), "B");
    EXPECT_EQ(Out(), c.bytes);
  }
}

}  // namespace

namespace {

TEST_F(AnsiScreen, ColourNamesShowThePcColoursBrightHalvesIncluded) {
  struct {
    const char* tail;
    const char* sequence;
    int16_t attribute;  // recorded for the BIOS clears: the PC attribute shown
  } cases[] = {
      {" color yellow blue", "\x1b[0;1;33;44m", 0x1E},
      {" color black white", "\x1b[0;5;30;47m", 0xF0},
      {" color red cyan", "\x1b[0;31;46m", 0x34},
      {" color lightblue 1", "\x1b[0;1;34;41m", 0x49},  // a number keeps its SGR index
      {" color 14 1", "\x1b[2;36;41m", 0x16},             // numbers alone as ever
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    sim::AddFile("T.ZLT", std::string(c.tail + 1) + "\nbox 1 1 3 3\n");
    sim::Run(" t.zlt");
    EXPECT_EQ(Out().substr(0, Out().find("\x1b[1;1H")), c.sequence);
    EXPECT_EQ(sim::AttrAt(1, 1), c.attribute);
  }
}

}  // namespace
