#include "zolt/core/number.h"

int32_t ParseLong(const char* text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = (*p++ == '-');
  uint32_t value = 0;
  while (*p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0');
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

int16_t ParseInt(const char* text) {
  return static_cast<int16_t>(static_cast<uint16_t>(ParseLong(text)));
}
