// Byte-string helpers of ZOLT.  Letter case means ASCII A to Z only: bytes
// from 128 up are never folded.
#pragma once

inline bool SameText(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

inline char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

void UpperInPlace(char* text);
void LowerInPlace(char* text);
