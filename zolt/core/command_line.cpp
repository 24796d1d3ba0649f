#include "zolt/core/command_line.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

int16_t SplitCommandLine(const char* text, uint16_t length, char* storage,
                         char** vector, int16_t first) {
  if (length > kCommandTailMax) length = kCommandTailMax;
  for (uint16_t i = 0; i < length; ++i) {
    if (text[i] == '\r' || text[i] == '\0') {
      length = i;
      break;
    }
  }
  uint16_t i = 0;
  int16_t slot = first;
  char* out = storage;
  while (slot < kArgumentSlots - 1) {
    while (i < length && IsBlank(text[i])) ++i;
    if (i == length) break;
    vector[slot++] = out;
    bool quoting = false;
    while (i < length && (quoting || !IsBlank(text[i]))) {
      if (text[i] == '\\') {
        uint16_t run = 0;
        while (i < length && text[i] == '\\') ++run, ++i;
        bool quoteFollows = i < length && text[i] == '"';
        for (uint16_t k = quoteFollows ? run / 2 : run; k > 0; --k) *out++ = '\\';
        if (quoteFollows) {
          if (run % 2 == 1)
            *out++ = '"';
          else
            quoting = !quoting;
          ++i;
        }
      } else if (text[i] == '"') {
        quoting = !quoting;
        ++i;
      } else {
        *out++ = text[i++];
      }
    }
    *out++ = '\0';
  }
  vector[slot] = nullptr;
  return slot;
}
