// Colour names: the word to the PC colour number, in any letter case, and
// every colour argument of the BIOS build taking them.
#include <gtest/gtest.h>

#include "platform/sim/machine.h"
#include "zolt/screen/color_names.h"

namespace {

TEST(ColorNames, EachNameGivesItsPcColourNumber) {
  const char* names[] = {"black",    "blue",      "green",      "cyan",
                         "red",      "magenta",   "brown",      "lightgray",
                         "darkgray", "lightblue", "lightgreen", "lightcyan",
                         "lightred", "lightmagenta", "yellow",  "white"};
  for (int16_t number = 0; number < 16; ++number)
    EXPECT_EQ(ColorNameNumber(names[number]), number) << names[number];
  struct {
    const char* word;
    int16_t number;
  } cases[] = {{"YELLOW", 14}, {"LightBlue", 9}, {"wHiTe", 15},
               // Not names: numbers, parts, longer words, other spellings.
               {"14", -1}, {"", -1}, {"blu", -1}, {"blues", -1}, {"light", -1},
               {"lightgrey", -1}, {"grey", -1}, {"light blue", -1}, {"\xC4lack", -1}};
  for (auto c : cases) EXPECT_EQ(ColorNameNumber(c.word), c.number) << c.word;
}

TEST(ColorNames, EveryColourArgumentTakesThem) {
  struct {
    const char* tail;
    uint8_t row, column, attribute;
  } cases[] = {{" say hi yellow blue", 0, 0, 0x1E},
               {" say hi YELLOW 1", 0, 0, 0x1E},  // a name beside a number
               {" say@ 3 4 hi black white", 2, 3, 0xF0},
               {" reptchar * 3 red cyan", 0, 0, 0x34},
               {" ask Q y lightgreen black", 0, 0, 0x0A},
               {" ask@ 2 2 Q y white red", 1, 1, 0x4F}};
  for (auto c : cases) {
    sim::Reset();
    sim::PushKeys("y");
    sim::Run(c.tail);
    EXPECT_EQ(sim::AttrAt(c.row, c.column), c.attribute) << c.tail;
  }
  sim::Reset();
  sim::AddFile("T.ZLT", "color brown green\nsay x\ncls white magenta\nbox 2 2 4 4 lightcyan red\n");
  sim::Run(" t.zlt");
  EXPECT_EQ(sim::AttrAt(0, 0), 0x5F);  // cls: the whole screen
  EXPECT_EQ(sim::AttrAt(1, 1), 0x4B);  // the frame
  EXPECT_EQ(sim::AttrAt(2, 2), 0x5F);  // inside, in the colours of before
}

TEST(ColorNames, AnotherWordIsAnErrorAndTheCommandDoesNothing) {
  // A word that begins with a letter and names no colour; numbers, signs
  // and empty words read as numbers, as ever.
  struct {
    const char* tail;
    int level;
    uint8_t attribute;
  } cases[] = {{" say hi purple black", 255, 0x07}, {" say hi blue nocolor", 255, 0x07},
               {" cls grey black", 255, 0x07},      {" reptchar x 2 x 1", 255, 0x07},
               {" say hi 14x 1", 0, 0x1E},          {" say hi -2 +1", 0, 0x1E},
               {" say hi \"\" 1", 0, 0x10}};
  for (auto c : cases) {
    sim::Reset();
    EXPECT_EQ(sim::Run(c.tail), c.level) << c.tail;
    EXPECT_EQ(sim::AttrAt(0, 0), c.attribute) << c.tail;
    EXPECT_EQ(sim::TextAt(0, 0, 2) == "hi", c.level == 0) << c.tail;
  }
  sim::Reset();
  sim::Run(" say hi purple black");
  EXPECT_EQ(sim::M().err, "Unknown colour \"purple\". Type ZOLT HELP for help\r\n");
}

}  // namespace
