#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zolt/core/command_line.h"

namespace {

std::vector<std::string> Split(const std::string& tail) {
  char storage[kArgumentStorage];
  char* vector[kArgumentSlots];
  vector[0] = nullptr;
  int16_t end = SplitCommandLine(tail.data(), static_cast<uint16_t>(tail.size()),
                                 storage, vector, 1);
  EXPECT_EQ(vector[end], nullptr);
  return std::vector<std::string>(vector + 1, vector + end);
}

using Words = std::vector<std::string>;

struct SplitCase {
  const char* tail;
  Words words;
};

const SplitCase kCases[] = {
    {"", {}},
    {"   \t ", {}},
    {" say hello", {"say", "hello"}},
    {"say \"two words\"", {"say", "two words"}},
    {"say 'two words'", {"say", "'two", "words'"}},
    {"a\tb  c", {"a", "b", "c"}},
    {"ab\"c d\"ef g", {"abc def", "g"}},
    {"say \"open to the end ", {"say", "open to the end "}},
    {"x \"\" y", {"x", "", "y"}},
    {"\"\"", {""}},
    {"a\\b", {"a\\b"}},
    {"a\\\\b", {"a\\\\b"}},
    {"\\\"x", {"\"x"}},                  // 1 backslash + quote: a literal quote
    {"\\\\\"a b\"", {"\\a b"}},           // 2 backslashes + quote: one, quoting on
    {"\\\\\\\"a b", {"\\\"a", "b"}},     // 3 backslashes + quote: one and a quote
    {"\"a \\\" b\"", {"a \" b"}},        // inside quotes too
    {"trailing\\", {"trailing\\"}},
    {"cut\rnot this", {"cut"}},
};

TEST(CommandLine, SplitsAsDosPassesIt) {
  for (const SplitCase& c : kCases) EXPECT_EQ(Split(c.tail), c.words) << c.tail;
  EXPECT_EQ(Split(std::string("cut\0not", 7)), Words{"cut"});
}

TEST(CommandLine, LongestTailsFit) {
  std::string singles;
  for (int i = 0; i < 64; ++i) singles += "a ";
  singles.resize(127);
  EXPECT_EQ(Split(singles).size(), 64u);

  std::string empties;
  while (empties.size() + 3 <= 127) empties += "\"\" ";
  EXPECT_EQ(Split(empties), Words(42, ""));

  // Text past 127 bytes is never read.
  std::string longWord(200, 'x');
  EXPECT_EQ(Split(longWord), Words{std::string(127, 'x')});
}

}  // namespace
