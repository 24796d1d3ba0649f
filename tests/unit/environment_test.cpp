// inc and dec on memory images: the root shell found through the parent
// chain and the MCB chain, the variable found by exact name, the value
// stepped in place within its width, and nothing written on any failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/machine.h"
#include "zolt/system/environment.h"

namespace {

using Entries = std::vector<std::string>;

// N stands between two other entries, so a step that ran over either end of the value would damage
// COMSPEC or PATH. It is also entry 1, the one ExpectStep prints when a check fails.
Entries WithN(const std::string& value) { return {"COMSPEC=C:\\COMMAND.COM", "N=" + value, "PATH=C:\\"}; }

// Each entry ends in a NUL and one more NUL closes the list: {"N=1"} gives the five bytes N, =, 1,
// NUL, NUL.
std::string BlockBytes(const Entries& entries) {
  std::string bytes;
  for (const std::string& entry : entries) bytes += entry + '\0';
  return bytes + '\0';
}

// The environment block with its MCB in front and the paragraph behind it:
// a write one byte outside the entries shows here.
std::string Surroundings(uint16_t environment) {
  // The MCB lies one paragraph below the block, and its word at 3 gives the block's size in
  // paragraphs. A size of 10 means 160 bytes, so the image is 16 + 160 + 16 = 192 bytes long.
  uint32_t bytes = sim::Word(environment - 1, 3) * 16u;
  return sim::Bytes(environment - 1, 0, 16 + bytes + 16);
}

// Runs the command on the block, then checks that the block holds exactly
// `after` and nothing else around it changed.
void ExpectStep(const char* tail, uint16_t environment, const Entries& before, const Entries& after,
                int level) {
  // The block is filled before the image is taken, so the expected image already holds whatever
  // lies behind the entries, and only the entries themselves are patched in it.
  sim::PutEnvironment(environment, before);
  std::string expected = Surroundings(environment);
  // Position 16 skips the MCB. The same number of bytes goes out as comes in, so the image keeps
  // its length. This relies on `before` and `after` being equally long, as they are throughout the
  // table; otherwise bytes of the longer list would remain.
  expected.replace(16, BlockBytes(after).size(), BlockBytes(after));
  // Zeroed after the setup, so that the count covers the command alone.
  sim::M().farWrites = 0;
  EXPECT_EQ(sim::Run(tail), level) << tail << " on " << before[1];
  EXPECT_EQ(Surroundings(environment), expected) << tail << " on " << before[1];
  // Equal images do not prove that nothing was written, since storing the old bytes again leaves
  // no trace. On a failure the write count must therefore be zero as well.
  if (level != 0) {
    EXPECT_EQ(sim::M().farWrites, 0u) << tail;
  }
}

// Looked up anew on each call, because Reset and the tests with their own chain can change which
// PSP is the root shell's. Don't keep the result across a Reset.
uint16_t RootEnvironment() { return sim::EnvironmentOf(sim::M().shellPsp); }

// One command with the entries before and after it and the expected exit level. `before` needs at
// least two entries, because ExpectStep prints before[1] in its messages.
struct StepCase {
  const char* tail;
  Entries before, after;
  int level;
};

// The number of digits is fixed: 009 becomes 010, 100 becomes 099, but 99 fails since 100 needs a
// third digit. The upper limits differ by direction: inc stops at 32767, while dec still takes
// 40000 down to 39999. The table runs twice, once with the root in the MCB chain and once with it
// below the chain.
const StepCase kSteps[] = {
    {" inc n", WithN("007"), WithN("008"), 0},
    {" inc n", WithN("009"), WithN("010"), 0},
    {" inc n", WithN("099"), WithN("100"), 0},
    {" inc n", WithN("32766"), WithN("32767"), 0},
    {" inc n", WithN("0"), WithN("1"), 0},
    {" inc n", WithN("09999"), WithN("10000"), 0},
    {" INC N", WithN("5"), WithN("6"), 0},
    {" inc n", WithN("99"), WithN("99"), 1},
    {" inc n", WithN("32767"), WithN("32767"), 1},
    {" inc n", WithN("40000"), WithN("40000"), 1},
    {" inc n", WithN(""), WithN(""), 1},
    {" dec n", WithN("100"), WithN("099"), 0},
    {" dec n", WithN("1"), WithN("0"), 0},
    {" dec n", WithN("40000"), WithN("39999"), 0},
    {" dec n", WithN("0"), WithN("0"), 1},
    {" dec n", WithN("000"), WithN("000"), 1},
    {" dec n", WithN(""), WithN(""), 1},
    // Only 0 to 5 plain digits make a value.
    {" inc n", WithN("12a"), WithN("12a"), 1},
    {" dec n", WithN(" 5"), WithN(" 5"), 1},
    {" inc n", WithN("+5"), WithN("+5"), 1},
    {" dec n", WithN("-1"), WithN("-1"), 1},
    {" inc n", WithN("123456"), WithN("123456"), 1},
    {" dec n", WithN("123456"), WithN("123456"), 1},
    {" inc n", WithN("5 "), WithN("5 "), 1},
    // Names: exact bytes after upper-casing, the first match wins.
    {" inc n", {"COMSPEC=X", "NN=1", "N=1"}, {"COMSPEC=X", "NN=1", "N=2"}, 0},
    {" inc n", {"COMSPEC=X", "N=1", "N=7"}, {"COMSPEC=X", "N=2", "N=7"}, 0},
    {" inc n", {"COMSPEC=X", "N", "N=1"}, {"COMSPEC=X", "N", "N=2"}, 0},
    {" inc n", {"COMSPEC=X", "n=5"}, {"COMSPEC=X", "n=5"}, 1},
    {" inc n", {"COMSPEC=X", "NAME=5"}, {"COMSPEC=X", "NAME=5"}, 1},
    {" dec path", {"COMSPEC=X", "PATH=3"}, {"COMSPEC=X", "PATH=2"}, 0},
    // A lower-case first entry: the block is no environment.
    {" inc n", {"comspec=X", "N=5"}, {"comspec=X", "N=5"}, 1},
    {" dec n", {"Comspec=X", "N=5"}, {"Comspec=X", "N=5"}, 1},
    // Any other argument count does nothing at all.
    {" inc", WithN("5"), WithN("5"), 0},
    {" inc n extra", WithN("5"), WithN("5"), 0},
    {" dec", WithN("5"), WithN("5"), 0},
};

TEST(Environment, StepsTheRootShellsVariableInPlace) {
  // Each case gets a fresh machine, and RootEnvironment() is called only after the Reset.
  for (const StepCase& c : kSteps) {
    sim::Reset();
    ExpectStep(c.tail, RootEnvironment(), c.before, c.after, c.level);
  }
}

// The missing name sets level 1 and the three good lines after it don't clear it. They do run,
// though: N goes 5, 6, 7 and back to 6.
TEST(Environment, ASuccessAfterAFailureKeepsErrorLevelOne) {
  sim::Reset();
  sim::PutEnvironment(RootEnvironment(), WithN("5"));
  sim::AddFile("S.ZLT", "inc missing\ninc n\ninc n\ndec n\n");
  EXPECT_EQ(sim::Run(" s.zlt"), 1);
  EXPECT_EQ(sim::ReadEnvironment(RootEnvironment()), WithN("6"));
}

TEST(Environment, ANameHoldingAnEqualsSignIsRefused) {
  // N=5 would otherwise be taken apart: N, with the value "5=..." after it.
  for (const char* tail : {" inc n=5", " dec N=5", " inc =", " inc n="}) {
    // A fresh machine and N=5 for each tail, so a wrong step in one case can't be hidden by the
    // next.
    sim::Reset();
    sim::PutEnvironment(RootEnvironment(), WithN("5"));
    EXPECT_EQ(sim::Run(tail), 1) << tail;
    EXPECT_EQ(sim::ReadEnvironment(RootEnvironment()), WithN("5")) << tail;
  }
}

// ---------------------------------------------------------------------------
// Memory images.

struct Shells {
  // Both are PSP segments; the environments are reached from them with sim::EnvironmentOf.
  uint16_t root, second;
};

// DOS, the root shell, a secondary shell started from it, and ZOLT started
// from the secondary shell; every environment holds N=5.
Shells WithSecondaryShell(sim::Chain& chain) {
  // 0008h is the owner DOS writes in the MCBs of its own memory, so this block belongs to no
  // program.
  sim::AppendBlock(chain, 0x0008, 0x10);
  Shells shells{};
  shells.root = sim::AppendProgram(chain, {.environment = WithN("5"), .environmentParagraphs = 10,
                                           .memoryParagraphs = 0x80, .environmentBehind = true});
  shells.second = sim::AppendProgram(chain, {.parent = shells.root, .programPath = "C:\\COMMAND.COM",
                                             .environment = WithN("5"), .memoryParagraphs = 0x80});
  // The parent links run from ZOLT to the second shell to the root. Setting psp makes this ZOLT
  // the running program, in place of the one the machine had after Reset.
  sim::M().psp = sim::AppendProgram(chain, {.parent = shells.second, .programPath = "C:\\ZOLT.COM",
                                            .environment = WithN("5"), .memoryParagraphs = 0x100});
  sim::M().shellPsp = shells.root;
  return shells;
}

TEST(Environment, UnderASecondaryShellTheRootsEnvironmentChanges) {
  sim::Reset();
  sim::Chain chain = sim::StartChain(0x2000);
  Shells shells = WithSecondaryShell(chain);
  // The search is checked by itself first, so that a failure tells a wrong block from a wrong
  // step.
  EXPECT_EQ(FindMasterEnvironment(), sim::EnvironmentOf(shells.root));
  EXPECT_EQ(sim::Run(" inc n"), 0);
  EXPECT_EQ(sim::ReadEnvironment(sim::EnvironmentOf(shells.root)), WithN("6"));
  // All three environments started with the same N=5, so a step in the wrong one would show as a 6
  // here or in the next check.
  EXPECT_EQ(sim::ReadEnvironment(sim::EnvironmentOf(shells.second)), WithN("5"));
  EXPECT_EQ(sim::ReadEnvironment(sim::EnvironmentOf(sim::M().psp)), WithN("5"));
}

TEST(Environment, UnderASecondaryShellThatIsItsOwnParentTheFirstShellsEnvironmentChanges) {
  // FreeCOM's COMMAND /C names itself as its parent.
  sim::Reset();
  sim::Chain chain = sim::StartChain(0x2000);
  Shells shells = WithSecondaryShell(chain);
  // This cuts the way up: from ZOLT the parent links now reach the second shell and go no further,
  // yet the first shell's block is still the one expected.
  sim::SetWord(shells.second, psp::kParent, shells.second);
  EXPECT_EQ(FindMasterEnvironment(), sim::EnvironmentOf(shells.root));
  EXPECT_EQ(sim::Run(" inc n"), 0);
  EXPECT_EQ(sim::ReadEnvironment(sim::EnvironmentOf(shells.root)), WithN("6"));
  EXPECT_EQ(sim::ReadEnvironment(sim::EnvironmentOf(shells.second)), WithN("5"));
}

TEST(Environment, TheLastEnvironmentBlockOfTheRootInTheChainWins) {
  sim::Reset();
  sim::Chain chain = sim::StartChain(0x2000);
  sim::AppendBlock(chain, 0x0008, 0x10);
  uint16_t root = sim::AppendProgram(chain, {.environment = WithN("5"), .environmentParagraphs = 10,
                                             .memoryParagraphs = 0x80, .environmentBehind = true});
  // The root now owns several blocks with different values of N: 5 in its first, 1 in this one and
  // 7 in the last. The values after the run show which block was stepped.
  uint16_t later = sim::AppendBlock(chain, root, 10);
  sim::PutEnvironment(later, {"N=1"});
  uint16_t notAnEnvironment = sim::AppendBlock(chain, root, 4);
  // The length is given because the literal holds NULs, which would otherwise cut it short. The
  // block has the right owner, but its first name is in lower case, so it must not displace the
  // block found before it.
  sim::PutBytes(notAnEnvironment, 0, std::string("data=1\0\0", 8));
  sim::M().psp = sim::AppendProgram(chain, {.parent = root, .programPath = "C:\\ZOLT.COM",
                                            .memoryParagraphs = 0x100});
  // The block marked 'Z' ends the walk without being looked at.
  uint16_t last = sim::AppendBlock(chain, root, 10);
  sim::PutEnvironment(last, {"N=7"});
  EXPECT_EQ(FindMasterEnvironment(), later);
  EXPECT_EQ(sim::Run(" inc n"), 0);
  EXPECT_EQ(sim::ReadEnvironment(later), Entries{"N=2"});
  EXPECT_EQ(sim::ReadEnvironment(sim::EnvironmentOf(root)), WithN("5"));
  EXPECT_EQ(sim::ReadEnvironment(last), Entries{"N=7"});
}

// DOSBox's layout: the root shell's PSP and environment lie below the
// first MCB, and only its PSP's word at 2Ch leads to them.
uint16_t RootBelowTheChain(const Entries& environment) {
  uint16_t root = 0x2000;
  // The program is placed without a chain. Its 40h paragraphs of memory and 10 of environment
  // leave it well below 2100h, where the chain begins.
  sim::PutProgram(root, {.environment = environment, .environmentParagraphs = 10,
                         .memoryParagraphs = 0x40, .environmentBehind = true});
  sim::Chain chain = sim::StartChain(0x2100);
  sim::AppendBlock(chain, 0x0008, 0x10);
  sim::M().psp = sim::AppendProgram(chain, {.parent = root, .programPath = "C:\\ZOLT.COM",
                                            .environment = environment, .memoryParagraphs = 0x100});
  sim::M().shellPsp = root;
  return root;
}

TEST(Environment, OutsideTheChainTheRootPspNamesItsEnvironment) {
  sim::Reset();
  uint16_t root = RootBelowTheChain(WithN("5"));
  EXPECT_EQ(FindMasterEnvironment(), sim::EnvironmentOf(root));
  // No Reset is needed between these cases: ExpectStep writes the block anew and takes a new image
  // each time, so a value left by one case does not reach the next.
  for (const StepCase& c : kSteps) ExpectStep(c.tail, sim::EnvironmentOf(root), c.before, c.after, c.level);
}

// Each case breaks one thing the search relies on: the PSP's word, the owner in the MCB, the MCB's
// type or the look of the first name. Any one of them must be enough to give 0, which makes the
// command fail.
TEST(Environment, TheRootPspsEnvironmentIsTakenOnlyBehindItsOwnMcb) {
  const struct {
    const char* what;
    void (*damage)(uint16_t root);
  } cases[] = {
      {"no environment", [](uint16_t root) { sim::SetWord(root, psp::kEnvironment, 0); }},
      {"another owner", [](uint16_t root) { sim::SetWord(sim::EnvironmentOf(root) - 1, mcb::kOwner, 0x1234); }},
      {"no MCB", [](uint16_t root) { sim::SetByte(sim::EnvironmentOf(root) - 1, mcb::kType, 0); }},
      {"lower case", [](uint16_t root) { sim::PutEnvironment(sim::EnvironmentOf(root), {"a=1", "N=5"}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sim::Reset();
    uint16_t root = RootBelowTheChain(WithN("5"));
    c.damage(root);
    // Counted from here, after the damage the test does itself.
    sim::M().farWrites = 0;
    EXPECT_EQ(FindMasterEnvironment(), 0);
    EXPECT_EQ(sim::Run(" inc n"), 1);
    EXPECT_EQ(sim::M().farWrites, 0u);
  }
}

TEST(Environment, ABlockInTheChainIsPreferredToTheRootPspsWord) {
  sim::Reset();
  uint16_t root = RootBelowTheChain(WithN("5"));
  // The chain holds a block of the root as well: the walk's find stands.
  sim::Chain chain = sim::StartChain(0x2100);
  // StartChain at 2100h again lays a new chain over the one RootBelowTheChain built, which is why
  // ZOLT is appended once more below. The root's PSP at 2000h stays as it was.
  uint16_t inChain = sim::AppendBlock(chain, root, 10);
  sim::PutEnvironment(inChain, {"N=1"});
  sim::M().psp = sim::AppendProgram(chain, {.parent = root, .programPath = "C:\\ZOLT.COM",
                                            .memoryParagraphs = 0x100});
  EXPECT_EQ(sim::Run(" inc n"), 0);
  EXPECT_EQ(sim::ReadEnvironment(inChain), Entries{"N=2"});
  EXPECT_EQ(sim::ReadEnvironment(sim::EnvironmentOf(root)), WithN("5"));
}

// A size of FFF0h on the MCB at 0100h puts the next one at 0100h + FFF0h + 1 = 100F1h, which as a
// 16-bit segment would wrap round to 00F1h. The parent loop is a ring through the shell and ZOLT;
// unlike a shell that names itself, it must end in failure.
TEST(Environment, ADamagedChainEndsTheSearchWithoutAWrite) {
  const struct {
    const char* what;
    void (*damage)();
  } cases[] = {
      {"bad signature", [] { sim::SetByte(0x0100, 0, 'X'); }},
      {"zeroed MCB", [] { sim::PutBytes(0x0100, 0, std::string(16, '\0')); }},
      {"past the megabyte", [] { sim::SetWord(0x0100, 3, 0xFFF0); }},
      {"behind the root's block",
       [] { sim::SetByte(sim::EnvironmentOf(sim::M().psp) - 1, mcb::kType, 0x00); }},
      {"no first MCB", [] { sim::SetFirstMcb(0); }},
      {"parent loop", [] { sim::SetWord(sim::M().shellPsp, psp::kParent, sim::M().psp); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sim::Reset();
    sim::PutEnvironment(RootEnvironment(), WithN("5"));
    c.damage();
    sim::M().farWrites = 0;
    // The reads are counted too: a walk that goes round in circles or through the whole memory
    // would pass the limit of 20000 checked below, even if it ended at last.
    sim::M().farReads = 0;
    EXPECT_EQ(sim::Run(" inc n"), 1);
    EXPECT_EQ(sim::M().ending, sim::Ending::Exited);
    EXPECT_EQ(sim::M().farWrites, 0u);
    EXPECT_LT(sim::M().farReads, 20000u);
    EXPECT_EQ(sim::ReadEnvironment(RootEnvironment()), WithN("5"));
  }
}

// ---------------------------------------------------------------------------
// The block tests on their own.

TEST(Environment, LooksLikeEnvironmentCountsTheFirstNameUpToItsEqualsSign) {
  // The result is the length of the first name, and 0 means the block is no environment.
  // Characters from ! to ~ count, apart from lower-case letters; a space, a control character, 7Fh
  // or anything above it refuses the block. Counting stops at 128, so 200 characters also give
  // 128.
  const struct {
    std::string bytes;
    uint16_t result;
  } cases[] = {
      {"COMSPEC=C:\\", 7},
      {"A=1", 1},
      {"{|}~!@[`=1", 8},
      {std::string(127, 'X') + "=", 127},
      {std::string(128, 'X'), 128},  // 128 accepted characters also count
      {std::string(200, 'X'), 128},
      {"=1", 0},
      {"a=1", 0},
      {"PATh=1", 0},
      {"MY VAR=1", 0},
      {"\x7F=1", 0},
      {"\xC7=1", 0},
      {std::string("\0\0", 2), 0},
      {"PATH\x01=1", 0},
  };
  for (const auto& c : cases) {
    sim::Reset();
    // The two NULs close the list for the cases that bring no end of their own.
    sim::PutBytes(0x3000, 0, c.bytes + std::string("\0\0", 2));
    EXPECT_EQ(LooksLikeEnvironment(0x3000), c.result) << c.bytes;
  }
}

// The offset is that of the value's first byte: in NN=1, NUL, N=1 the second entry starts at 5 and
// its value at 7. The closing NUL must lie inside the block too. With 13 bytes in front, the 5 of
// N=5 is at 15 and its NUL at 16, so one paragraph is too small and two are enough.
TEST(Environment, FindVariableMatchesExactNamesInsideTheBlock) {
  const struct {
    std::string bytes;
    uint16_t paragraphs;  // the block's size in its MCB
    const char* name;
    bool found;
    uint16_t offset;
  } cases[] = {
      {std::string("NN=1\0N=1\0\0", 10), 1, "N", true, 7},
      {std::string("N=1\0N=2\0\0", 9), 1, "N", true, 2},
      {std::string("N=\0\0", 4), 1, "N", true, 2},
      {std::string("NAME=1\0\0", 8), 1, "NAME", true, 5},
      {std::string("NAME=1\0\0", 8), 1, "N", false, 0},
      {std::string("n=1\0\0", 5), 1, "N", false, 0},
      {std::string("\0\0", 2), 1, "N", false, 0},
      // Entries that reach past the block's size are not looked at.
      {std::string(28, 'A') + std::string("\0N=5\0\0", 6), 2, "N", false, 0},
      {std::string("A=1234567890\0", 13) + std::string("N=5\0\0", 5), 1, "N", false, 0},
      {std::string("A=1234567890\0", 13) + std::string("N=5\0\0", 5), 2, "N", true, 15},
  };
  for (const auto& c : cases) {
    sim::Reset();
    // The MCB belongs at 2FFFh, one paragraph below the entries, because the block's size is taken
    // from there.
    sim::AddMcb(0x2FFF, 'M', 0x1000, c.paragraphs);
    sim::PutBytes(0x3000, 0, c.bytes);
    uint16_t offset = 0;
    EXPECT_EQ(FindVariable(0x3000, c.name, &offset), c.found) << c.name << " in " << c.bytes;
    // The offset is compared only for a find; what it holds after a miss is left open.
    if (c.found) {
      EXPECT_EQ(offset, c.offset) << c.bytes;
    }
  }
}

TEST(Environment, FindVariableReadsNoMoreThan32KilobytesOfAnyBlock) {
  sim::Reset();
  sim::AddMcb(0x2FFF, 'M', 0x1000, 0x1000);  // 64 KB, with no end in it
  // The counter is 32 bits wide on purpose: a 16-bit one would go from FFFFh back to 0 and never
  // reach 10000h.
  for (uint32_t i = 0; i < 0x10000; ++i) sim::SetByte(0x3000, static_cast<uint16_t>(i), 'A');
  sim::M().farReads = 0;
  uint16_t offset = 0;
  EXPECT_FALSE(FindVariable(0x3000, "N", &offset));
  // 8000h is the 32 KB limit; the 16 on top leaves room for a few reads besides the entries, such
  // as the size in the MCB.
  EXPECT_LE(sim::M().farReads, 0x8000u + 16);
}

}  // namespace
