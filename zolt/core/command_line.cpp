#include "zolt/core/command_line.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

int16_t SplitCommandLine(const char* text, uint16_t length, char* storage,
                         char** vector, int16_t first) {
  if (length > kCommandTailMax) length = kCommandTailMax;
  // A carriage return or a NUL ends the text.
  const char* end = text;
  while (end < text + length && *end != '\r' && *end != '\0') ++end;
  const char* p = text;
  int16_t slot = first;
  char* out = storage;
  while (slot < kArgumentSlots - 1) {
    while (p < end && IsBlank(*p)) ++p;
    if (p == end) break;
    vector[slot++] = out;
    bool quoting = false;
    while (p < end && (quoting || !IsBlank(*p))) {
      char c = *p++;
      if (c == '\\') {
        uint16_t run = 1;
        while (p < end && *p == '\\') ++run, ++p;
        bool quoteFollows = p < end && *p == '"';
        for (uint16_t k = quoteFollows ? run / 2 : run; k > 0; --k) *out++ = '\\';
        if (quoteFollows) {
          ++p;
          if (run % 2 == 1)
            *out++ = '"';
          else
            quoting = !quoting;
        }
      } else if (c == '"') {
        quoting = !quoting;
      } else {
        *out++ = c;
      }
    }
    *out++ = '\0';
  }
  vector[slot] = nullptr;
  return slot;
}
