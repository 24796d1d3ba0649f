// The one conversion of numeric arguments: blanks and tabs skipped, one
// optional sign, decimal digits up to the first non-digit, the rest ignored;
// no digit gives 0; arithmetic wraps modulo 2^32 without any check.
#pragma once
#include <cstdint>

int32_t ParseLong(const char* text);
int16_t ParseInt(const char* text);  // the low 16 bits of ParseLong
