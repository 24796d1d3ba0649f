#include "zolt/core/word_list.h"

#include "zolt/core/text.h"

int16_t WordListIndex(const char* list, int16_t count, const char* word) {
  for (int16_t index = 0; index < count; ++index) {
    const char* w = word;
    while (*list && *list == LowerAscii(*w)) ++list, ++w;
    if (*list == '\0' && *w == '\0') return index;
    while (*list++) {
    }
  }
  return -1;
}
