// input on memory images: the typed line (DOS 0Ah, keys from the machine's
// queue) set as NAME=text in the root shell's environment block, the old
// entry replaced where it stands, nothing else changed, and nothing written
// when the line cannot be kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/machine.h"

using namespace std::string_view_literals;

namespace {

using Entries = std::vector<std::string>;

const Entries kShell = {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\", "PROMPT=$P$G"};

uint16_t Root() { return sim::EnvironmentOf(sim::M().shellPsp); }

// The block with its MCB in front and the paragraph behind it.
std::string Surroundings() {
  uint32_t bytes = sim::Word(Root() - 1, 3) * 16u;
  return sim::Bytes(Root() - 1, 0, 16 + bytes + 16);
}

class Input : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
};

struct InputCase {
  const char* tail;
  std::string_view keys;
  Entries before, after;
  int level;
};

TEST_F(Input, SetsTheVariableInTheRootShellsEnvironment) {
  const InputCase cases[] = {
      {" input NAME Name?", "Joe\r", kShell,
       {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\", "PROMPT=$P$G", "NAME=Joe"}, 0},
      {" INPUT name Name?", "two words\r", kShell,
       {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\", "PROMPT=$P$G", "NAME=two words"}, 0},
      // Replaced where it stands, longer or shorter; the others move.
      {" input path Q", "D:\\BIN;C:\\\r", kShell,
       {"COMSPEC=C:\\COMMAND.COM", "PATH=D:\\BIN;C:\\", "PROMPT=$P$G"}, 0},
      {" input comspec Q", "X\r", kShell, {"COMSPEC=X", "PATH=C:\\", "PROMPT=$P$G"}, 0},
      {" input PROMPT Q", "$G\r", kShell, {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\", "PROMPT=$G"}, 0},
      // DOS's editing: a backspace takes back a character.
      {" input N Q", "ab\bc\r", kShell,
       {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\", "PROMPT=$P$G", "N=ac"}, 0},
      // An entry whose name only begins with the name is another variable.
      {" input P Q", "1\r", kShell,
       {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\", "PROMPT=$P$G", "P=1"}, 0},
      // Nothing is kept: an empty line, a NUL in it, a name that is empty
      // or holds "=".
      {" input N Q", "\r", kShell, kShell, 1},
      {" input N Q", "a\0b\r"sv, kShell, kShell, 1},
      {" input A=B Q", "x\r", kShell, kShell, 1},
      {" input \"\" Q", "x\r", kShell, kShell, 1},
  };
  for (const InputCase& c : cases) {
    sim::Reset();
    sim::PutEnvironment(Root(), c.before);
    sim::PushKeys(c.keys);
    std::string outside = Surroundings();
    EXPECT_EQ(sim::Run(c.tail), c.level) << c.tail;
    EXPECT_EQ(sim::ReadEnvironment(Root()), c.after) << c.tail;
    // Only the block's own bytes may change; what a shorter entry gave up
    // reads as NULs.
    std::string now = Surroundings();
    EXPECT_EQ(now.substr(0, 16), outside.substr(0, 16)) << c.tail;
    EXPECT_EQ(now.substr(now.size() - 16), outside.substr(outside.size() - 16)) << c.tail;
    size_t used = 0;
    for (const std::string& entry : c.after) used += entry.size() + 1;
    EXPECT_EQ(now.find_first_not_of('\0', 16 + used), now.size() - 16) << c.tail;
    if (c.level != 0) {
      EXPECT_EQ(now, outside) << c.tail;
    }
  }
}

TEST_F(Input, ThePromptComesFirstInItsColoursAndTheLineEnds) {
  sim::SetCursor(3, 0);
  sim::PushKeys("x\r");
  EXPECT_EQ(sim::Run(" input N \"Your name: \" yellow blue"), 0);
  EXPECT_EQ(sim::TextAt(3, 0, 11), "Your name: ");
  EXPECT_EQ(sim::AttrAt(3, 0), 0x1E);
  EXPECT_EQ(sim::CursorOf().row, 4);
  EXPECT_EQ(sim::CursorOf().column, 0);
  EXPECT_EQ(sim::M().out, "x\r");  // DOS's own echo
}

TEST_F(Input, TooFewArgumentsDoNothing) {
  for (const char* tail : {" input", " input N"}) {
    SCOPED_TRACE(tail);
    sim::Reset();
    sim::PushKeys("x\r");
    EXPECT_EQ(sim::Run(tail), 0);
    EXPECT_EQ(sim::M().keyReads, 0u);
    EXPECT_EQ(sim::ReadEnvironment(Root()), kShell);
  }
}

TEST_F(Input, TheLineIsAsLongAsTheBlockHasRoomFor) {
  // 160 bytes, 45 of them used: 115 free, less "N=" and the NUL: 112.  DOS
  // takes one more, so that a longer line shows; it then changes nothing
  // and gives 2.
  struct {
    const char* name;
    size_t typed, kept;
    int level;
  } cases[] = {{"N", 112, 112, 0}, {"N", 113, 0, 2}, {"N", 120, 0, 2},
               // Replacing, the old value's room counts too.
               {"PATH", 118, 118, 0}, {"PATH", 140, 0, 2}};
  for (auto c : cases) {
    SCOPED_TRACE(c.typed);
    sim::Reset();
    sim::PushKeys(std::string(c.typed, 'x') + "\r");
    EXPECT_EQ(sim::Run(std::string(" input ") + c.name + " Q"), c.level);
    Entries expected = kShell;
    if (c.kept && c.name[0] == 'N') expected.push_back("N=" + std::string(c.kept, 'x'));
    if (c.kept && c.name[0] == 'P') expected[1] = "PATH=" + std::string(c.kept, 'x');
    EXPECT_EQ(sim::ReadEnvironment(Root()), expected);
  }
  sim::Reset();
  sim::PushKeys(std::string(120, 'x') + "\r");
  sim::Run(" input N Q");
  EXPECT_EQ(sim::M().out, std::string(113, 'x') + std::string(7, '\a') + "\r");

  // A block of 2 KB still gives no more than DOS 0Ah's 254 characters.
  sim::Reset();
  sim::Chain chain = sim::StartChain(0x2000);
  uint16_t root = sim::AppendProgram(chain, {.environment = kShell, .environmentParagraphs = 128,
                                            .memoryParagraphs = 0x40});
  sim::M().shellPsp = root;
  sim::M().psp = sim::AppendProgram(chain, {.parent = root, .programPath = "C:\\ZOLT.COM",
                                            .environment = kShell});
  sim::PushKeys(std::string(300, 'z') + "\r");
  EXPECT_EQ(sim::Run(" input N Q"), 0);
  EXPECT_EQ(sim::ReadEnvironment(sim::EnvironmentOf(root)).back(), "N=" + std::string(254, 'z'));
}

TEST_F(Input, AFullBlockFailsWithoutThePrompt) {
  Entries full = {"COMSPEC=C:\\COMMAND.COM", "PATH=" + std::string(130, 'p')};
  sim::PutEnvironment(Root(), full);  // 159 of 160 bytes
  sim::PushKeys("x\r");
  EXPECT_EQ(sim::Run(" input N Q"), 1);
  EXPECT_EQ(sim::M().keyReads, 0u);
  EXPECT_EQ(sim::TextAt(0, 0, 1), " ");
  EXPECT_EQ(sim::ReadEnvironment(Root()), full);
}

TEST_F(Input, TheProgramNameBehindTheEntriesMovesWithThem) {
  sim::PutEnvironment(Root(), kShell, "C:\\COMMAND.COM");
  sim::PushKeys("hello\r");
  EXPECT_EQ(sim::Run(" input N Q"), 0);
  EXPECT_EQ(sim::ReadEnvironment(Root()).back(), "N=hello");
  EXPECT_EQ(sim::EnvironmentProgramPath(Root()), "C:\\COMMAND.COM");

  sim::PushKeys("x\r");
  EXPECT_EQ(sim::Run(" input comspec Q"), 0);
  EXPECT_EQ(sim::ReadEnvironment(Root())[0], "COMSPEC=x");
  EXPECT_EQ(sim::EnvironmentProgramPath(Root()), "C:\\COMMAND.COM");
}

TEST_F(Input, CtrlCLeavesTheEnvironmentAsItWasAndIsNotZero) {
  // Through ZOLT's own break handler, and as the byte 03h in the line: ZOLT
  // ends with 1 either way, the rest of the script with it.
  for (bool breaks : {true, false}) {
    sim::Reset();
    sim::M().ctrlCBreaks = breaks;
    sim::AddFile("T.ZLT", "input N Q\nsay after\n");
    sim::PushKeys("ab\x03\r");
    EXPECT_EQ(sim::Run(" t.zlt"), 1) << breaks;
    EXPECT_EQ(sim::M().ending, sim::Ending::Exited);
    EXPECT_EQ(sim::ReadEnvironment(Root()), kShell);
    EXPECT_EQ(sim::RowText(1).find("after"), std::string::npos);
  }
}

TEST_F(Input, RedirectedInputWithNothingToGiveEndsAtOnce) {
  // NUL, and a file at its end: nothing is set, 1.
  sim::M().stdinIsFile = true;
  EXPECT_EQ(sim::Run(" input N Q"), 1);
  EXPECT_EQ(sim::ReadEnvironment(Root()), kShell);
}

TEST_F(Input, ASuccessSetsErrorLevelZeroAndLaterLinesSeeTheValue) {
  sim::AddFile("T.ZLT", "inc missing\ninput N Q\ninc n\n");
  sim::PushKeys("41\r");
  EXPECT_EQ(sim::Run(" t.zlt"), 0);
  EXPECT_EQ(sim::ReadEnvironment(Root()).back(), "N=42");
}

TEST_F(Input, UnderASecondaryShellTheRootsEnvironmentChanges) {
  sim::Chain chain = sim::StartChain(0x2000);
  uint16_t root = sim::AppendProgram(chain, {.environment = kShell, .environmentParagraphs = 10,
                                            .memoryParagraphs = 0x40});
  uint16_t second = sim::AppendProgram(chain, {.parent = root, .programPath = "C:\\COMMAND.COM",
                                              .environment = kShell, .memoryParagraphs = 0x40});
  sim::M().psp = sim::AppendProgram(chain, {.parent = second, .programPath = "C:\\ZOLT.COM",
                                            .environment = kShell});
  sim::PushKeys("1\r");
  EXPECT_EQ(sim::Run(" input N Q"), 0);
  EXPECT_EQ(sim::ReadEnvironment(sim::EnvironmentOf(root)).back(), "N=1");
  EXPECT_EQ(sim::ReadEnvironment(sim::EnvironmentOf(second)), kShell);
}

}  // namespace

namespace {

TEST_F(Input, RedirectedInputGivesALineUpToItsEndOrTheFilesEnd) {
  struct {
    std::string_view keys;
    const char* a;
    const char* b;
    int level;
  } cases[] = {{"first\r\nsecond\r\n", "A=first", "B=second", 0},
               {"first\nsecond", "A=first", "B=second", 0},
               {"only", "A=only", nullptr, 1},  // the file ends: an empty line for B
               {"", nullptr, nullptr, 1}};
  for (auto c : cases) {
    SCOPED_TRACE(c.keys);
    sim::Reset();
    sim::M().stdinIsFile = true;
    sim::AddFile("T.ZLT", "input a Q\ninput b Q\n");
    sim::PushKeys(c.keys);
    EXPECT_EQ(sim::Run(" t.zlt"), c.level);
    Entries expected = kShell;
    if (c.a) expected.push_back(c.a);
    if (c.b) expected.push_back(c.b);
    EXPECT_EQ(sim::ReadEnvironment(Root()), expected);
    EXPECT_EQ(sim::M().ending, sim::Ending::Exited);
  }
}

}  // namespace
