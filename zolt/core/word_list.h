// Word lists as one string of words, each after a byte that holds its
// length: a pointer for each word would cost more than the words
// themselves, and the length lets a search step over a word that differs
// in its first letter at once, where a NUL at its end would have to be
// looked for byte by byte.  The lists are written as "one\0two\0three" and
// packed at compile time.
#pragma once
#include <cstddef>
#include <cstdint>

template <std::size_t N>
struct WordList {
  char bytes[N];
};

// Each NUL after a word becomes the length byte in front of it: the same
// number of bytes.
template <std::size_t N>
consteval WordList<N> PackWordList(const char (&words)[N]) {
  WordList<N> list{};
  std::size_t out = 0, start = 0;
  for (std::size_t i = 0; i < N; ++i) {
    if (words[i] != '\0') continue;
    list.bytes[out++] = static_cast<char>(i - start);
    for (std::size_t k = start; k < i; ++k) list.bytes[out++] = words[k];
    start = i + 1;
  }
  return list;
}

// The position (0 up) of word among the first count words of a packed
// list, letter case ignored, or -1 when it is none of them.
int16_t WordListIndex(const char* list, int16_t count, const char* word);
