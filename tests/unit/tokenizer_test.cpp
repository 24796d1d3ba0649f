#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zolt/core/script.h"

namespace {

using Words = std::vector<std::string>;

Words Tokens(const std::string& line) {
  Words words;
  for (char* w = NextToken(line.c_str()); w != nullptr; w = NextToken(nullptr))
    words.emplace_back(w);
  return words;
}

struct TokenCase {
  const char* line;
  Words words;
};

const TokenCase kCases[] = {
    {"say \"two words\"", {"say", "two words"}},
    {"say 'two words'", {"say", "two words"}},
    {"\"ab\"cd", {"ab", "cd"}},                // a closing quote ends the word
    {"don't stop", {"don't", "stop"}},         // a quote inside a word is ordinary
    {"a\"b c\"", {"a\"b", "c\""}},
    {"'say \"hi\"'", {"say \"hi\""}},          // the other quote is ordinary
    {"\"unclosed rest", {"unclosed rest"}},
    {"\"\" x", {"", "x"}},
    {"\"  padded  \"", {"  padded  "}},
    {"a\tb\vc\fd\re", {"a", "b", "c", "d", "e"}},
    {"back\\slash \\\"", {"back\\slash", "\\\""}},
    {"\xC9\xCD\xBB \xB0", {"\xC9\xCD\xBB", "\xB0"}},  // 128-255 are ordinary
    {"   ", {}},
    {"", {}},
};

TEST(Tokenizer, WordsAndQuotes) {
  for (const TokenCase& c : kCases) EXPECT_EQ(Tokens(c.line), c.words) << c.line;
}

TEST(Tokenizer, LeavesTheCallersLineAlone) {
  const std::string line = "say 'a b' c";
  std::string copy = line;
  Tokens(copy);
  EXPECT_EQ(copy, line);
}

TEST(Tokenizer, NothingWithoutALine) {
  Tokens("a b");
  EXPECT_EQ(NextToken(nullptr), nullptr);
  EXPECT_EQ(NextToken(nullptr), nullptr);
}

}  // namespace
