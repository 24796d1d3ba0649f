// ask and ask@ of the BIOS build: the keys come from the machine's queue,
// the exit code is what the batch file sees as ERRORLEVEL.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/sim/machine.h"
#include "tests/unit/sim_expect.h"

using namespace std::string_view_literals;

namespace {

class PromptCommands : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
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
    SCOPED_TRACE(c.tail);
    sim::Reset();
    sim::PushKeys("y");
    sim::Run(c.tail);
    EXPECT_EQ(sim::AttrAt(0, 0), c.attribute);
    EXPECT_EQ(sim::AttrAt(0, 1), c.attribute);
  }
}

TEST_F(PromptCommands, TooFewArgumentsReadNoKey) {
  for (const char* tail : {" ask Q", " ask", " ask@ 3 4 Q", " ask@ 3 4"}) {
    SCOPED_TRACE(tail);
    sim::Reset();
    sim::PushKeys("y");
    EXPECT_EQ(sim::Run(tail), 0);
    EXPECT_EQ(sim::M().keyReads, 0u);
    EXPECT_EQ(sim::M().writeCharCalls, 0u);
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
    SCOPED_TRACE(tail);
    sim::Reset();
    sim::SetCursor(7, 3);
    sim::PushKeys("y");
    EXPECT_EQ(sim::Run(tail), 1);
    EXPECT_EQ(sim::TextAt(7, 3, 2), "QY");
  }
}

TEST_F(PromptCommands, CtrlCEndsAPromptThatNoKeyAnswersWithZero) {
  // DOS's break, which runs ZOLT's own handler, and the byte 03h alike:
  // ERRORLEVEL 0 whatever an earlier line set, the rest of a script unrun.
  for (bool breaks : {true, false}) {
    sim::Reset();
    sim::M().ctrlCBreaks = breaks;
    sim::AddFile("T.ZLT", "ask One yn\nask Wait \"\"\nsay after\n");
    sim::PushKeys("nabc\x03");
    EXPECT_EQ(sim::Run(" t.zlt"), 0) << breaks;
    EXPECT_EQ(sim::M().ending, sim::Ending::Exited);
    EXPECT_EQ(sim::M().keyReads, 5u);
    EXPECT_EQ(sim::TextAt(2, 0, 5), "     ");
  }
}

TEST_F(PromptCommands, DosBreakHandlingIsBackAfterThePrompt) {
  // Only the prompt's wait ends ZOLT with 0: a later line of a script
  // (a delay, say) has DOS's own Ctrl-C again.
  for (const char* tail : {" ask Q yn", " ask@ 1 1 Q yn", " menu 1 1 a|b", " input N Q"}) {
    sim::Reset();
    sim::PushKeys("y\r");
    sim::Run(tail);
    EXPECT_EQ(sim::M().breakHandler, nullptr) << tail;
  }
}

TEST_F(PromptCommands, RedirectedInputThatRunsOutEndsWithoutAnAnswer) {
  struct {
    const char* tail;
    std::string_view keys;
  } cases[] = {{" ask Q yn", "abc"}, {" ask Q \"\"", "y"}, {" ask Q yn", ""},
               {" ask Q yn", "x\0"sv}};
  for (auto c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    sim::M().stdinIsFile = true;
    sim::PushKeys(c.keys);
    EXPECT_EQ(sim::Run(c.tail), 0);
    EXPECT_EQ(sim::M().ending, sim::Ending::Exited);
    EXPECT_EQ(sim::M().readsPastEnd, 0u);
    EXPECT_EQ(sim::TextAt(0, 0, 2), "Q ");
    ExpectCursor(1, 0);
  }
  sim::Reset();
  sim::M().stdinIsFile = true;
  sim::PushKeys("xn");
  EXPECT_EQ(sim::Run(" ask Q yn"), 2);
}

TEST_F(PromptCommands, CtrlCAsAByteEndsZoltWithLevelZero) {
  // DOSBox hands Ctrl-C over as 03h, as redirected input does: the prompt
  // takes it as the user's break, and the rest of the script is not run.
  struct {
    bool fromFile;
    const char* script;
    std::string_view keys;
  } cases[] = {{false, "ask Q yn\nsay after\n", "x\x03y"},
               {true, "ask Q yn\nsay after\n", "\x03y"},
               {false, "ask first abc\nask Q yn\n", "c\x03"},  // an earlier level is dropped
               {false, "ask Q yn /T:1,y\n", "\x03"},
               {false, "ask Q \"\"\n", "\x03"}};
  for (auto c : cases) {
    SCOPED_TRACE(c.script);
    sim::Reset();
    sim::M().ctrlCBreaks = false;
    sim::M().stdinIsFile = c.fromFile;
    sim::AddFile("T.ZLT", c.script);
    sim::PushKeys(c.keys);
    EXPECT_EQ(sim::Run(" t.zlt"), 0);
    EXPECT_EQ(sim::M().ending, sim::Ending::Exited);
    std::string screen = sim::RowText(0) + sim::RowText(1) + sim::RowText(2);
    EXPECT_NE(screen.find("Q^C"), std::string::npos);
    EXPECT_EQ(screen.find("after"), std::string::npos);
  }
}

TEST_F(PromptCommands, TimeOutTakesItsKeyWhenNoAnswerComesInTime) {
  struct {
    const char* tail;
    std::string_view keys;
    int level;
    uint64_t waited;  // hundredths, at least
  } cases[] = {
      {" ask Q yn /T:2,n", "", 2, 200},
      {" ask Q yn /t:2,N", "", 2, 200},
      {" ask Q yn /T:2,n", "xq", 2, 200},  // refused keys do not restart the time
      {" ask Q yn /T:5,n", "y", 1, 0},
      {" ask Q yn /T:3600,y", "n", 2, 0},
      {" ask Q 123 /T:1,3", "", 3, 100},
      {" ask@ 1 1 Q yn /T:1,y", "", 1, 100},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    sim::PushKeys(c.keys);
    EXPECT_EQ(sim::Run(c.tail), c.level);
    EXPECT_EQ(sim::TextAt(0, 0, 2), std::string("Q") + (c.level == 1 ? "Y" : c.level == 2 ? "N" : "3"))
        << c.tail;
    EXPECT_GE(sim::M().elapsed, c.waited);
    EXPECT_LE(sim::M().elapsed, c.waited + 10);
    ExpectCursor(1, 0);
  }
}

TEST_F(PromptCommands, TimeOutWaitsAlsoForRedirectedInputThatHasEnded) {
  sim::M().stdinIsFile = true;
  EXPECT_EQ(sim::Run(" ask Q yn /T:1,n"), 2);
  EXPECT_GE(sim::M().elapsed, 100u);
  EXPECT_EQ(sim::TextAt(0, 0, 2), "QN");
}

TEST_F(PromptCommands, TimeOutKeepsTheColoursAndThePosition) {
  struct {
    const char* tail;
    uint8_t row, column, attribute;
  } cases[] = {{" ask Q yn 14 1 /T:1,y", 0, 0, 0x1E},
               {" ask Q yn 14 /T:1,y", 0, 0, 0x07},
               {" ask@ 3 4 Q yn 14 1 /T:1,y", 2, 3, 0x1E},
               {" ask@ 3 4 Q yn /T:1,y", 2, 3, 0x07}};
  for (auto c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    EXPECT_EQ(sim::Run(c.tail), 1);
    EXPECT_EQ(sim::TextAt(c.row, c.column, 2), "QY");
    EXPECT_EQ(sim::AttrAt(c.row, c.column), c.attribute);
  }
}

TEST_F(PromptCommands, AnUnusableTimeOutIsAnErrorBeforeAnythingWaits) {
  // No prompt, no key read, 255 and a line on standard error.
  for (const char* word : {"/T:0,y", "/T:3601,y", "/T:99999999999,y", "/T:5,x", "/T:5,yy",
                           "/T:5y", "/T:,y", "/T:5,", "/T:-5,y", "/T:+5,y",
                           "/T:", "/t:5", "/T:x,5", "/T:y,0", "/T:y,5,", "/T:yy,5", "/T:y,"}) {
    sim::Reset();
    sim::PushKeys("y");
    std::string tail = std::string(" ask Q yn ") + word;
    EXPECT_EQ(sim::Run(tail), 255) << word;
    EXPECT_EQ(sim::M().keyReads, 0u) << word;
    EXPECT_EQ(sim::TextAt(0, 0, 2), "  ") << word;
    EXPECT_EQ(sim::M().err, std::string("Unusable time-out \"") + word +
                                "\". Type ZOLT HELP for help\r\n");
  }
}

TEST_F(PromptCommands, TheTimeOutInEitherOrder) {
  // Seconds first, or the key first as FreeDOS's CHOICE takes it; where
  // both read, seconds first wins.
  struct {
    const char* tail;
    int level;
    uint64_t hundredths;  // the least the wait took
  } cases[] = {{" ask Q yn /T:2,n", 2, 200}, {" ask Q yn /T:n,3", 2, 300},
               {" ask Q yn /t:Y,1", 1, 100}, {" ask Q 12345 /T:5,1", 1, 500},
               {" ask Q 1234 /T:1,5", 1, 500}};
  for (auto c : cases) {
    sim::Reset();
    sim::M().stdinIsFile = true;
    EXPECT_EQ(sim::Run(c.tail), c.level) << c.tail;
    EXPECT_GE(sim::M().elapsed, c.hundredths) << c.tail;
    EXPECT_LE(sim::M().elapsed, c.hundredths + 20) << c.tail;
  }
}

TEST_F(PromptCommands, ASwitchInPlaceOfTheAnswersIsTheAnswers) {
  for (const char* tail : {" ask Q /T:1,y", " ask@ 1 1 Q /T:1,y"}) {
    SCOPED_TRACE(tail);
    sim::Reset();
    sim::PushKeys("1");
    EXPECT_EQ(sim::Run(tail), 4);  // the 1 of "/T:1,Y"
    EXPECT_LE(sim::M().elapsed, 10u);
  }
}

}  // namespace
