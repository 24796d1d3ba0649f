// Any text as a number: no undefined arithmetic, and ParseInt is always the
// low 16 bits of ParseLong.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "zolt/core/number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  int32_t value = ParseLong(text.c_str());
  if (ParseInt(text.c_str()) != static_cast<int16_t>(static_cast<uint16_t>(value))) std::abort();
  return 0;
}
