// The entry's decisions: banner, help with its pause, script file or one
// command, as a DOS user sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/machine.h"
#include "platform/stream.h"
#include "tests/unit/dos_lines.h"
#include "zolt/core/script.h"

namespace {

const char kBanner[] = "Morvane's Vantrel\r\nType ZOLT HELP for help\r\n";

class Entry : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
};

TEST_F(Entry, NoArgumentsShowsTheBanner) {
  for (const char* tail : {"", "   ", "\t"}) {
    sim::Reset();
    EXPECT_EQ(sim::Run(tail), 0);
    EXPECT_EQ(sim::M().out, kBanner);
    EXPECT_EQ(sim::M().writeCharCalls, 0u);
  }
}

TEST_F(Entry, HelpHasTwoPagesAndOnePause) {
  for (const char* tail : {" HELP", " help", " hElP", " ?", " ?anything", " \"help\""}) {
    sim::Reset();
    sim::M().stdoutIsConsole = false;  // redirected: the help still waits
    sim::PushKeys("x");
    EXPECT_EQ(sim::Run(tail), 0) << tail;
    EXPECT_EQ(sim::M().keyReads, 1u) << tail;
    std::vector<std::string> lines = DosLines(sim::M().out);
    ASSERT_EQ(lines.size(), 49u) << tail;  // 48 lines and the prompt's own
    EXPECT_EQ(lines[0], "              Morvane's Vantrel");
    EXPECT_EQ(lines[24], "Press a key...");  // row 25 of the first page
    EXPECT_EQ(lines[25], "Time functions:");
    EXPECT_EQ(lines[40], std::string(42, ' ') + "lasting for d tenths of a second");
    // input, the time-out and the colour names after it: the second page
    // fills 24 rows.
    EXPECT_EQ(lines[41], "");
    EXPECT_EQ(lines[42], "   ZOLT INPUT NAME \"prompt\" [fg bg]        sets NAME to a typed line");
    EXPECT_EQ(lines[43], "   ZOLT ASK \"prompt\" \"answers\" [fg bg] /T:seconds,key");
    EXPECT_EQ(lines[44], "   ZOLT ASK@ row col \"prompt\" \"answers\" [fg bg] /T:seconds,key");
    EXPECT_EQ(lines[48].substr(0, 12), "   darkgray ");
    for (const std::string& line : lines) EXPECT_LT(line.size(), 80u) << line;
    // The description column of the two-column lines starts at column 44.
    for (int line : {18, 19, 20, 21, 22, 26, 27, 30, 31, 32, 33, 36, 37, 39, 42}) {
      const std::string& text = lines[line <= 24 ? line - 1 : line];
      ASSERT_GT(text.size(), 43u) << line;
      EXPECT_EQ(text[42], ' ') << text;
      EXPECT_NE(text[43], ' ') << text;
    }
  }
}

TEST_F(Entry, CtrlCAtTheHelpPauseEndsIt) {
  sim::PushKeys("\x03");
  sim::Run(" help");
  EXPECT_EQ(sim::M().ending, sim::Ending::Break);
  EXPECT_EQ(sim::M().out.find("Time functions:"), std::string::npos);
}

TEST_F(Entry, WordsThatAreNotHelpGoToTheDispatcher) {
  for (const char* tail : {" HELPX", " /?", " help me", " ? now"}) {
    sim::Reset();
    EXPECT_EQ(sim::Run(tail), 0) << tail;
    EXPECT_EQ(sim::M().out, "") << tail;
    EXPECT_EQ(sim::M().keyReads, 0u) << tail;
    EXPECT_EQ(sim::M().writeCharCalls, 0u) << tail;
  }
}

TEST_F(Entry, ANonEmptyFileNamedLikeAKeywordRunsAsAScript) {
  sim::AddFile("SKIPLINE", "say from-the-script\r\n");
  sim::SetCursor(5, 0);
  sim::Run(" skipline");
  EXPECT_EQ(sim::RowText(5).substr(0, 15), "from-the-script");
  EXPECT_EQ(sim::CursorOf().row, 6);
}

TEST_F(Entry, AnEmptyFileOrADirectoryDoesNotQualify) {
  sim::AddFile("SKIPLINE", "");
  sim::SetCursor(5, 0);
  sim::Run(" skipline");
  EXPECT_EQ(sim::CursorOf().row, 6);  // the keyword ran

  sim::Reset();
  sim::AddDirectory("SAY");
  sim::Run(" say");  // say without text writes nothing
  EXPECT_EQ(sim::M().writeCharCalls, 0u);
  EXPECT_EQ(sim::M().setCursorCalls, 0u);
}

TEST_F(Entry, OnlyALoneArgumentIsAScriptAndNoWildcardIsLookedUp) {
  sim::AddFile("RUN.ZLT", "say script-ran\n");
  for (const char* tail : {" run.zlt extra", " RUN.Z?T", " RUN.*", " C:"}) {
    sim::Reset();
    sim::AddFile("RUN.ZLT", "say script-ran\n");
    sim::Run(tail);
    EXPECT_EQ(sim::M().writeCharCalls, 0u) << tail;
  }
  sim::Reset();
  sim::AddFile("RUN.ZLT", "say script-ran\n", dos::kAttrHidden | dos::kAttrSystem);
  sim::Run(" run.zlt");
  EXPECT_EQ(sim::RowText(0).substr(0, 10), "script-ran");
}

TEST_F(Entry, AScriptThatCannotBeOpenedSaysSoAndShowsTheBanner) {
  int code = sim::RunEntry(
      [] {
        stream::Init();
        RunScriptFile("GONE.ZLT");
      },
      "");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(sim::M().out, std::string("File GONE.ZLT not found.") + kBanner);
}

TEST_F(Entry, UnknownKeywordsDoNothing) {
  for (const char* tail : {" col 1 2", " say: x", " SKPLINE", " \"\" x", " say@"}) {
    sim::Reset();
    EXPECT_EQ(sim::Run(tail), 0) << tail;
    EXPECT_EQ(sim::M().setCursorCalls + sim::M().writeCharCalls, 0u) << tail;
  }
}

}  // namespace
