#include "zolt/core/text.h"

// Out of line: copied into each caller they cost more than the calls.
void UpperInPlace(char* text) {
  for (; *text; ++text) *text = UpperAscii(*text);
}
void LowerInPlace(char* text) {
  for (; *text; ++text) *text = LowerAscii(*text);
}
