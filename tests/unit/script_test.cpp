// Script files: line reading, trimming, comments, quoting and the word
// limit.  typechar shows the words a line gave: one printer byte a word.
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/machine.h"
#include "platform/stream.h"
#include "zolt/core/script.h"

namespace {

// exitCode 255: the script holds a word that is no command.
std::string RunScript(const std::string& contents, int exitCode = 0) {
  sim::Reset();
  sim::AddFile("S.ZLT", contents);
  EXPECT_EQ(sim::Run(" s.zlt"), exitCode);
  EXPECT_EQ(sim::LiveBlocks(), 0u) << "every word copy is released";
  EXPECT_EQ(sim::OpenFileCount(), 0u);
  return sim::M().printer;
}

std::string Numbers(int from, int count) {
  std::string words;
  for (int i = 0; i < count; ++i) words += " " + std::to_string(from + i);
  return words;
}

TEST(Script, LineEndsAllGiveTheSameWords) {
  for (const char* file : {"typechar 65\r\ntypechar 66\r\n", "typechar 65\ntypechar 66\n",
                           "typechar 65\ntypechar 66", "typechar 65\r\ntypechar 66\r"}) {
    EXPECT_EQ(RunScript(file), "AB") << file;
  }
}

TEST(Script, CtrlZEndsTheFile) {
  EXPECT_EQ(RunScript("typechar 65\n\x1Atypechar 66\n"), "A");
  EXPECT_EQ(RunScript("\x1Atypechar 65\n"), "");
  EXPECT_EQ(RunScript("typechar 65 66\x1A 67\n"), "AB");
}

TEST(Script, ALoneCarriageReturnStaysInsideTheLine) {
  // CR is white space to the tokenizer, so it separates words.
  EXPECT_EQ(RunScript("typechar 65\r66\n"), "AB");
}

TEST(Script, CommentsAndBlankLinesDoNothing) {
  EXPECT_EQ(RunScript("# typechar 65\n   \t# typechar 66\n\n \t \r\ntypechar 67 # 68\n"),
            std::string("C\0D", 3));  // a later "#" is an ordinary word
}

TEST(Script, TrailingControlCharactersAndBlanksAreTrimmed) {
  // A trailing tab or control character would otherwise be a word of its own.
  EXPECT_EQ(RunScript("typechar 65 \t\x01\x02\n"), "A");
  // Bytes from 128 up are ordinary characters, also at the end of a line.
  sim::Reset();
  sim::AddFile("S.ZLT", "say \xC9\xCD\xBB\xFF\n");
  sim::Run(" s.zlt");
  EXPECT_EQ(sim::TextAt(0, 0, 5), "\xC9\xCD\xBB\xFF ");
}

TEST(Script, QuotedWords) {
  EXPECT_EQ(RunScript("typechar \"65 66\" '67 68'\n"), "AC");
  EXPECT_EQ(RunScript("typechar \"65\"66\n"), "AB");
  EXPECT_EQ(RunScript("\"\"\ntypechar 65\n", 255), "A");  // an empty keyword matches nothing
}

TEST(Script, ANulByteEndsTheLineItIsIn) {
  EXPECT_EQ(RunScript(std::string("typechar 65\0 66\ntypechar 67\n", 27)), "AC");
}

TEST(Script, AtMost49WordsReachTheCommand) {
  // A piece of a file holds at most 40 words; a longer line handed to the
  // line processor shows the limit.
  sim::Reset();
  std::string line = "typechar" + Numbers(33, 59) + "\n";
  sim::RunEntry(
      [&line] {
        stream::Init();
        ProcessScriptLine(line.data());
        ExitProgram(0);
      },
      "");
  EXPECT_EQ(sim::M().printer, "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOP");
  EXPECT_EQ(sim::LiveBlocks(), 0u);
}

TEST(Script, LongLinesArriveInPiecesOf79) {
  // The first 79 characters are one line; the rest, with its line feed, is
  // another, whose first word is its keyword.
  std::string first = "typechar 65";
  first.resize(79, ' ');
  EXPECT_EQ(RunScript(first + "typechar 66\ntypechar 67\n"), "AB" "C");
  // 79 characters and the line feed: the line, then a blank piece.
  std::string exact = "typechar" + Numbers(10, 23);
  exact.resize(79, ' ');
  exact.back() = '9';
  EXPECT_EQ(RunScript(exact + "\ntypechar 65\n").back(), 'A');
  // A word cut by the boundary becomes two.
  std::string cut = "typechar 65";
  cut.resize(78, ' ');
  EXPECT_EQ(RunScript(cut + "typechar 66\n", 255), std::string("A\0", 2));  // "t", then "ypechar"
}

TEST(Script, HelpAndScriptNamesAreJustUnknownKeywords) {
  sim::Reset();
  sim::AddFile("OTHER.ZLT", "typechar 65\n");
  sim::AddFile("S.ZLT", "HELP\nother.zlt\n?\ntypechar 66\n");
  sim::Run(" s.zlt");
  EXPECT_EQ(sim::M().printer, "B");
  EXPECT_EQ(sim::M().out, "");
  EXPECT_EQ(sim::M().keyReads, 0u);
}

TEST(Script, BinaryJunkIsHarmless) {
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) % 256);
  RunScript(junk, 255);
  std::string words(200 * 3, ' ');
  for (size_t i = 0; i < words.size(); i += 3) words[i] = 'x';
  RunScript("typechar" + words + "\n", 255);  // the pieces after the first begin with x
  SUCCEED();
}

TEST(Script, TheWordsNeedNoMemoryOfTheirOwn) {
  // The words stay in the tokenizer's copy of the line: no heap at all.
  sim::Reset();
  sim::M().heapLimit = 0;
  sim::AddFile("S.ZLT", "typechar 65 66 67 68 69 70 71 72\ntypechar 75\n");
  sim::Run(" s.zlt");
  EXPECT_EQ(sim::M().printer, "ABCDEFGHK");
}

}  // namespace
