#include "zolt/screen/color_names.h"

#include "zolt/core/text.h"

namespace {

// In the order of the PC attribute's colour numbers, one after another.
constexpr char kColorNames[] =
    "black\0blue\0green\0cyan\0red\0magenta\0brown\0lightgray\0"
    "darkgray\0lightblue\0lightgreen\0lightcyan\0lightred\0lightmagenta\0yellow\0white";

}  // namespace

int16_t ColorNameNumber(const char* word) {
  const char* name = kColorNames;
  for (int16_t number = 0; number < 16; ++number) {
    const char* w = word;
    while (*name && *name == LowerAscii(*w)) ++name, ++w;
    if (*name == '\0' && *w == '\0') return number;
    while (*name++) {
    }
  }
  return -1;
}
