// menu of the BIOS build: keys from the machine's queue through the BIOS
// (0 and the scan code for a cursor key, as the sim's int 16h takes them),
// or from redirected input as DOS gives them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/sim/machine.h"
#include "tests/unit/sim_expect.h"

using namespace std::string_view_literals;

namespace {

constexpr std::string_view kUp = "\0\x48"sv, kDown = "\0\x50"sv, kHome = "\0\x47"sv,
                           kEnd = "\0\x4F"sv, kF1 = "\0\x3B"sv;

std::string Keys(std::initializer_list<std::string_view> keys) {
  std::string all;
  for (std::string_view k : keys) all += k;
  return all;
}

class MenuCommand : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
};

TEST_F(MenuCommand, KeysChooseTheItem) {
  struct {
    std::string keys;
    int level;
  } cases[] = {
      {"\r", 1},
      {Keys({kDown, "\r"}), 2},
      {Keys({kDown, kDown, kDown, "\r"}), 1},  // Down wraps
      {Keys({kUp, "\r"}), 3},                  // so does Up
      {Keys({kEnd, kUp, "\r"}), 2},
      {Keys({kEnd, kHome, "\r"}), 1},
      {Keys({"x", kF1, "!", "\r"}), 1},        // other keys change nothing
      {"c\r", 3},                              // a first letter jumps
      {"A\r", 2},                              // to the next item with it,
      {"aa\r", 1},                             // in either case, wrapping
      {Keys({kDown, "\x1b"}), 0},              // Esc
  };
  for (const auto& c : cases) {
    sim::Reset();
    sim::PushKeys(c.keys);
    EXPECT_EQ(sim::Run(" menu 3 5 \"Apple|apricot|Cherry\""), c.level) << c.keys.size();
    EXPECT_TRUE(sim::M().keys.empty());
  }
}

TEST_F(MenuCommand, ItemsArePaddedAndTheChosenOneIsInverted) {
  sim::PushKeys(Keys({kDown}));
  sim::PushKeys("\r");
  EXPECT_EQ(sim::Run(" menu 3 5 \"One|Three|Go\" 14 1"), 2);
  EXPECT_EQ(sim::TextAt(2, 4, 6), "One   ");
  EXPECT_EQ(sim::TextAt(3, 4, 6), "Three ");
  EXPECT_EQ(sim::TextAt(4, 4, 6), "Go    ");
  for (int column = 4; column < 9; ++column) {
    EXPECT_EQ(sim::AttrAt(2, column), 0x1E);
    EXPECT_EQ(sim::AttrAt(3, column), 0x61);  // blue on brown: the background on the foreground
    EXPECT_EQ(sim::AttrAt(4, column), 0x1E);
  }
  EXPECT_EQ(sim::AttrAt(3, 9), 0x07);
  ExpectCursor(5, 0);  // the row below the menu
}

TEST_F(MenuCommand, TheMenuMustFitOnTheScreen) {
  // 255 and a line on standard error; nothing drawn, no key read.
  for (const char* tail : {" menu 24 1 \"a|b|c\"", " menu 1 78 \"abcd\"", " menu 0 1 a",
                           " menu 1 0 a", " menu 1 1 \"\"", " menu 1 1 \"|\"", " menu x 1 a"}) {
    sim::Reset();
    sim::PushKeys("\r");
    EXPECT_EQ(sim::Run(tail), 255) << tail;
    EXPECT_EQ(sim::M().keyReads, 0u) << tail;
    EXPECT_NE(sim::M().err.find("Menu off the screen at row "), std::string::npos) << tail;
  }
  sim::Reset();
  sim::PushKeys(Keys({kEnd, "\r"}));
  EXPECT_EQ(sim::Run(" menu 23 77 \"a|b|abcd\""), 3);  // to the last cell
}

TEST_F(MenuCommand, TooFewWordsDoNothing) {
  for (const char* tail : {" menu", " menu 1 1"}) {
    sim::Reset();
    EXPECT_EQ(sim::Run(tail), 0) << tail;
    EXPECT_EQ(sim::M().keyReads, 0u) << tail;
  }
}

TEST_F(MenuCommand, TheTimeOutChoosesItsItemAndAnyKeyStopsTheClock) {
  struct {
    const char* tail;
    std::string keys;
    int level;
    uint64_t least, most;  // hundredths
  } cases[] = {
      {" menu 1 1 \"a|b|c\" /T:2,3", "", 3, 200, 220},
      {" menu 1 1 \"a|b|c\" 14 1 /t:1,2", "", 2, 100, 120},
      {" menu 1 1 \"a|b|c\" /T:1,3", Keys({kDown, "\r"}), 2, 0, 10},
  };
  for (const auto& c : cases) {
    sim::Reset();
    sim::M().stdinIsFile = true;  // keys as DOS gives them, and an end
    sim::PushKeys(c.keys);
    EXPECT_EQ(sim::Run(c.tail), c.level) << c.tail;
    EXPECT_GE(sim::M().elapsed, c.least) << c.tail;
    EXPECT_LE(sim::M().elapsed, c.most) << c.tail;
  }
  // The item chosen by the clock is shown chosen.
  EXPECT_EQ(sim::AttrAt(1, 0), 0x70);
}

TEST_F(MenuCommand, AnUnusableTimeOutIsAnError) {
  for (const char* word : {"/T:0,1", "/T:3601,1", "/T:5,0", "/T:5,4", "/T:5", "/T:5,", "/T:,1",
                           "/T:5,1,", "/T:1,x"}) {
    sim::Reset();
    sim::PushKeys("\r");
    EXPECT_EQ(sim::Run(std::string(" menu 1 1 \"a|b|c\" ") + word), 255) << word;
    EXPECT_EQ(sim::M().keyReads, 0u) << word;
    EXPECT_EQ(sim::TextAt(0, 0, 1), " ") << word;
  }
}

TEST_F(MenuCommand, RedirectedInputThatRunsOutGivesZero) {
  // As Esc: 0, whatever an earlier line set.
  sim::M().stdinIsFile = true;
  sim::PushKeys(Keys({"y", kDown}));
  sim::AddFile("T.ZLT", "ask Q yn\nmenu 3 1 \"a|b\"\n");
  EXPECT_EQ(sim::Run(" t.zlt"), 0);
  EXPECT_EQ(sim::M().readsPastEnd, 0u);
  EXPECT_EQ(sim::AttrAt(3, 0), 0x70);  // Down was read
}

TEST_F(MenuCommand, CtrlCEndsWithZero) {
  // From the keyboard through the BIOS, and from a file: the byte 03h;
  // Ctrl-Break through the BIOS: the key 0000h.
  struct {
    bool redirected;
    std::string_view key;
  } cases[] = {{true, "\x03"}, {false, "\x03"}, {false, "\0\0"sv}};
  for (auto c : cases) {
    sim::Reset();
    sim::AddFile("T.ZLT", "ask Q yn\nmenu 3 1 \"a|b\"\nsay after\n");
    sim::M().stdinIsFile = c.redirected;
    sim::PushKeys(Keys({"n", kDown, c.key, "\r"}));
    EXPECT_EQ(sim::Run(" t.zlt"), 0) << c.redirected;
    EXPECT_EQ(sim::M().ending, sim::Ending::Exited);
    EXPECT_EQ(sim::TextAt(4, 0, 2), "^C");
    EXPECT_EQ(sim::RowText(5).find("after"), std::string::npos);
  }
}

}  // namespace
