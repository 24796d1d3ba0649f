#include "zolt/core/word_list.h"

#include "zolt/core/text.h"

int16_t WordListIndex(const char* list, int16_t count, const char* word) {
  for (int16_t index = 0; index < count; ++index) {
    const char* next = list + 1 + static_cast<uint8_t>(*list);
    const char* w = word;
    while (++list < next && *list == LowerAscii(*w)) ++w;
    if (list >= next && *w == '\0') return index;
    list = next;
  }
  return -1;
}
