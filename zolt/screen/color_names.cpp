#include "zolt/screen/color_names.h"

#include "zolt/core/entry.h"
#include "zolt/core/word_list.h"

namespace {

// In the order of the PC attribute's colour numbers.
constexpr auto kColorNames = PackWordList(
    "black\0blue\0green\0cyan\0red\0magenta\0brown\0lightgray\0"
    "darkgray\0lightblue\0lightgreen\0lightcyan\0lightred\0lightmagenta\0yellow\0white");

}  // namespace

int16_t ColorNameNumber(const char* word) { return WordListIndex(kColorNames.bytes, 16, word); }

int16_t ColorWordNumber(const char* word) {
  // Only a word that begins with an ASCII letter can be a name: a number
  // is never looked for among the names, which took most of a colour
  // pair's time.
  if (static_cast<uint8_t>((word[0] | 0x20) - 'a') >= 26) return kColorIsNumber;
  int16_t number = ColorNameNumber(word);
  if (number >= 0) return number;
  ReportError("Unknown colour \"", word, "\". ");
  return kColorUnknown;
}
