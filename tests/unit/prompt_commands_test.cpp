// ask and ask@ of the BIOS build: the keys come from the machine's queue,
// the exit code is what the batch file sees as ERRORLEVEL.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/sim/machine.h"

using namespace std::string_view_literals;

namespace {

class PromptCommands : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
  static void ExpectCursor(int row, int column) {
    EXPECT_EQ(sim::CursorOf().row, row);
    EXPECT_EQ(sim::CursorOf().column, column);
  }
};

TEST_F(PromptCommands, AcceptedKeyGivesItsPositionAndIsEchoed) {
  struct {
    const char* answers;
    std::string_view keys;
    int level;
    const char* echo;
    uint32_t reads;
  } cases[] = {
      {"yn", "y"sv, 1, "Y", 1},        {"yn", "Y"sv, 1, "Y", 1},       {"yn", "n"sv, 2, "N", 1},
      {"yn", "xq!N"sv, 2, "N", 4},     {"YNY", "y"sv, 1, "Y", 1},      {"123", "92"sv, 2, "2", 2},
      {"ab\xE4", "\xC4\xE4"sv, 3, "\xE4", 2},  // bytes from 128 up are never folded
      {"y;H", "\0;\0Hy"sv, 1, "Y", 5},         // extended keys and their scan codes ignored
      {"@[", "`{["sv, 2, "[", 3},              // only a to z are letters
  };
  for (auto c : cases) {
    sim::Reset();
    sim::SetCursor(4, 0);
    sim::PushKeys(c.keys);
    std::string tail = std::string(" ask Continue? \"") + c.answers + "\"";
    EXPECT_EQ(sim::Run(tail), c.level) << c.answers << " " << c.keys;
    EXPECT_EQ(sim::TextAt(4, 0, 11), std::string("Continue?") + c.echo + " ") << c.answers;
    EXPECT_EQ(sim::M().keyReads, c.reads) << c.answers;
    ExpectCursor(5, 0);
  }
}

TEST_F(PromptCommands, AnswersAreUpperCasedInPlace) {
  // The same word read twice by a script: the second ask sees it upper-cased
  // only in its own copy, so both fold the key alike.
  sim::AddFile("T.ZLT", "ask one ab\nask two xb\n");
  sim::PushKeys("bB");
  EXPECT_EQ(sim::Run(" t.zlt"), 2);
  EXPECT_EQ(sim::TextAt(0, 0, 4), "oneB");
  EXPECT_EQ(sim::TextAt(1, 0, 4), "twoB");
}

TEST_F(PromptCommands, ColoursOnlyWithTheFullCount) {
  struct {
    const char* tail;
    uint8_t attribute;
  } cases[] = {{" ask Q yn 14 1", 0x1E}, {" ask Q yn 14", 0x07}, {" ask Q yn 14 1 5", 0x07}};
  for (auto c : cases) {
    sim::Reset();
    sim::PushKeys("y");
    sim::Run(c.tail);
    EXPECT_EQ(sim::AttrAt(0, 0), c.attribute) << c.tail;
    EXPECT_EQ(sim::AttrAt(0, 1), c.attribute) << c.tail;
  }
}

TEST_F(PromptCommands, TooFewArgumentsReadNoKey) {
  for (const char* tail : {" ask Q", " ask", " ask@ 3 4 Q", " ask@ 3 4"}) {
    sim::Reset();
    sim::PushKeys("y");
    EXPECT_EQ(sim::Run(tail), 0) << tail;
    EXPECT_EQ(sim::M().keyReads, 0u) << tail;
    EXPECT_EQ(sim::M().writeCharCalls, 0u) << tail;
  }
}

TEST_F(PromptCommands, LaterCommandsKeepOrOverwriteTheLevel) {
  sim::AddFile("T.ZLT", "ask a abc\nask b\nask c xyz\n");
  sim::PushKeys("cy");
  EXPECT_EQ(sim::Run(" t.zlt"), 2);
  sim::AddFile("U.ZLT", "ask a abc\nsay done\n");
  sim::PushKeys("c");
  EXPECT_EQ(sim::Run(" u.zlt"), 3);
}

TEST_F(PromptCommands, AskAtTakesRowThenColumn) {
  sim::PushKeys("n");
  EXPECT_EQ(sim::Run(" ask@ 12 30 Sure? yn 15 4"), 2);
  EXPECT_EQ(sim::TextAt(11, 29, 6), "Sure?N");
  EXPECT_EQ(sim::AttrAt(11, 29), 0x4F);
  ExpectCursor(12, 0);

  for (const char* tail : {" ask@ 0 30 Q yn", " ask@ 12 81 Q yn", " ask@ x y Q yn"}) {
    sim::Reset();
    sim::SetCursor(7, 3);
    sim::PushKeys("y");
    EXPECT_EQ(sim::Run(tail), 1) << tail;
    EXPECT_EQ(sim::TextAt(7, 3, 2), "QY") << tail;
  }
}

TEST_F(PromptCommands, CtrlCEndsAPromptThatNoKeyAnswers) {
  sim::PushKeys("abc\x03");
  sim::Run(" ask Wait \"\"");
  EXPECT_EQ(sim::M().ending, sim::Ending::Break);
  EXPECT_EQ(sim::M().keyReads, 4u);
}

TEST_F(PromptCommands, RedirectedInputThatRunsOutEndsWithoutAnAnswer) {
  struct {
    const char* tail;
    std::string_view keys;
  } cases[] = {{" ask Q yn", "abc"}, {" ask Q \"\"", "y"}, {" ask Q yn", ""},
               {" ask Q yn", "x\0"sv}};
  for (auto c : cases) {
    sim::Reset();
    sim::M().stdinIsFile = true;
    sim::PushKeys(c.keys);
    EXPECT_EQ(sim::Run(c.tail), 0) << c.tail;
    EXPECT_EQ(sim::M().ending, sim::Ending::Exited) << c.tail;
    EXPECT_EQ(sim::M().readsPastEnd, 0u) << c.tail;
    EXPECT_EQ(sim::TextAt(0, 0, 2), "Q ") << c.tail;
    ExpectCursor(1, 0);
  }
  sim::Reset();
  sim::M().stdinIsFile = true;
  sim::PushKeys("xn");
  EXPECT_EQ(sim::Run(" ask Q yn"), 2);
}

}  // namespace
