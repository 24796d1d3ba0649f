// The entry's decisions: banner, help with its pause, script file or one
// command, as a DOS user sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program.h"
#include "platform/sim/machine.h"
#include "platform/stream.h"
#include "tests/unit/dos_lines.h"
#include "version.h"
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

// Page one as the help writes it: 24 lines, the prompt, then page two.
void ExpectHelpLines(const std::vector<std::string>& lines, bool paused) {
  ASSERT_EQ(lines.size(), paused ? 48u : 47u);
  EXPECT_EQ(lines[0], "              Morvane's Vantrel");
  EXPECT_EQ(lines[1], "                 version " RELEASE_VERSION);
  // Row first, as say@ and ask@ take them; the keyword as it is spelt.
  EXPECT_EQ(lines[10], "   ZOLT SAY@ row col \"text\" [fg bg]");
  EXPECT_EQ(lines[14], "   ZOLT ASK@ row col \"prompt\" \"answers\" [fg bg]");
  EXPECT_EQ(lines[17].substr(0, 24), "   ZOLT SKIPLINE [count]");
  size_t page2 = paused ? 25 : 24;
  if (paused) {
    EXPECT_EQ(lines[24], "Press a key...");  // row 25 of the first page
  }
  EXPECT_EQ(lines[page2], "Time functions:");
  EXPECT_EQ(lines[page2 + 15], std::string(42, ' ') + "lasting for d tenths of a second");
  // input, the time-out and the colour names after the beep: page two
  // takes 22 rows, which leave the shell room for its prompt.
  EXPECT_EQ(lines[page2 + 16], "");
  EXPECT_EQ(lines[page2 + 17], "   ZOLT INPUT NAME \"prompt\" [fg bg]        sets NAME to a typed line");
  EXPECT_EQ(lines[page2 + 18], "   ZOLT ASK \"prompt\" \"answers\" [fg bg] /T:seconds,key");
  EXPECT_EQ(lines[page2 + 19], "   ZOLT ASK@ row col \"prompt\" \"answers\" [fg bg] /T:seconds,key");
  EXPECT_EQ(lines.back().substr(0, 12), "   darkgray ");
  for (const std::string& line : lines) EXPECT_LT(line.size(), 80u) << line;
  // The description column of the two-column lines starts at column 44.
  for (size_t line : {18, 19, 20, 21, 22, 26, 27, 30, 31, 32, 33, 36, 37, 39, 42}) {
    const std::string& text = lines[line <= 24 ? line - 1 : line - 25 + page2];
    ASSERT_GT(text.size(), 43u) << line;
    EXPECT_EQ(text[42], ' ') << text;
    EXPECT_NE(text[43], ' ') << text;
  }
}

TEST_F(Entry, HelpAtTheConsolePausesOnce) {
  for (const char* tail : {" HELP", " help", " hElP", " ?", " ?anything", " \"help\"", " /?"}) {
    SCOPED_TRACE(tail);
    sim::Reset();
    sim::PushKeys("x");
    EXPECT_EQ(sim::Run(tail), 0);
    EXPECT_EQ(sim::M().keyReads, 1u);
    ExpectHelpLines(DosLines(sim::M().out), true);
  }
}

TEST_F(Entry, RedirectedHelpIsWrittenWithoutAPause) {
  sim::M().stdoutIsConsole = false;
  EXPECT_EQ(sim::Run(" help"), 0);
  EXPECT_EQ(sim::M().keyReads, 0u);
  ExpectHelpLines(DosLines(sim::M().out), false);
}

TEST_F(Entry, CtrlCAtTheHelpPauseEndsIt) {
  sim::PushKeys("\x03");
  sim::Run(" help");
  EXPECT_EQ(sim::M().ending, sim::Ending::Break);
  EXPECT_EQ(sim::M().out.find("Time functions:"), std::string::npos);
}

TEST_F(Entry, UnknownKeywordsAndWordsThatAreNotHelpAreNamedAndEndWith255) {
  struct Case {
    const char* tail;
    const char* named;
  };
  for (Case c : {Case{" HELPX", "helpx"}, Case{" /?x", "/?x"}, Case{" help me", "help"},
                 Case{" ? now", "?"}, Case{" col 1 2", "col"}, Case{" say: x", "say:"},
                 Case{" SKPLINE", "skpline"}, Case{" \"\" x", ""}}) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    EXPECT_EQ(sim::Run(c.tail), 255);
    EXPECT_EQ(sim::M().out, "");
    EXPECT_EQ(sim::M().err, std::string("Unknown command \"") + c.named +
                                "\". Type ZOLT HELP for help\r\n");
    EXPECT_EQ(sim::M().keyReads, 0u);
    EXPECT_EQ(sim::M().setCursorCalls + sim::M().writeCharCalls, 0u);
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

TEST_F(Entry, AScriptThatCannotBeReadIsNamedOnStandardError) {
  int code = sim::RunEntry(
      [] {
        stream::Init();
        RunScriptFile("GONE.ZLT");
      },
      "");
  EXPECT_EQ(code, 255);
  EXPECT_EQ(sim::M().out, "");
  EXPECT_EQ(sim::M().err, "Cannot read the script file GONE.ZLT. Type ZOLT HELP for help\r\n");
}

TEST_F(Entry, AScriptFoundButNotOpenedIsNamedAsUnreadable) {
  sim::AddFile("S.ZLT", "say never\r\n");
  // Every handle taken, as a parent may leave them to its child: DOS error
  // 4, too many open files.
  int code = sim::RunEntry(
      [] {
        while (dos::Open("S.ZLT") >= 0) {
        }
        ProgramMain();
      },
      " s.zlt");
  EXPECT_EQ(code, 255);
  EXPECT_EQ(sim::M().err, "Cannot read the script file s.zlt. Type ZOLT HELP for help\r\n");
  EXPECT_EQ(sim::M().writeCharCalls, 0u);
}


TEST_F(Entry, AKnownCommandWithoutItsArgumentsStaysSilent) {
  for (const char* tail : {" say@", " say", " box 1 2", " inc"}) {
    SCOPED_TRACE(tail);
    sim::Reset();
    EXPECT_EQ(sim::Run(tail), 0);
    EXPECT_EQ(sim::M().err + sim::M().out, "");
    EXPECT_EQ(sim::M().setCursorCalls + sim::M().writeCharCalls, 0u);
  }
}

TEST_F(Entry, AnUnknownKeywordInAScriptIsNamedAndTheScriptGoesOn) {
  sim::AddFile("S.ZLT", "typechar 65\nfrob 1\ntypechar 66\n");
  EXPECT_EQ(sim::Run(" s.zlt"), 255);
  EXPECT_EQ(sim::M().printer, "AB");
  EXPECT_EQ(sim::M().err, "Unknown command \"frob\". Type ZOLT HELP for help\r\n");
}

}  // namespace
