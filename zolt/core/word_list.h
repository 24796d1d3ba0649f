// Word lists as one string of NUL-terminated words, one after another:
// a pointer for each word would cost more than the words themselves.
#pragma once
#include <cstdint>

// The position (0 up) of word among the first count words of list, letter
// case ignored, or -1 when it is none of them.
int16_t WordListIndex(const char* list, int16_t count, const char* word);
