// Any bytes as a DOS command tail: the split stays inside its buffers and
// always closes the vector with a null slot.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "zolt/core/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The tail in a buffer of its exact size, so a read past it is caught.
  std::vector<char> tail(data, data + size);
  char storage[kArgumentStorage];
  char* vector[kArgumentSlots];
  int16_t end = SplitCommandLine(tail.data(), static_cast<uint16_t>(size > 0xFFFF ? 0xFFFF : size),
                                 storage, vector, 1);
  if (end < 1 || end >= kArgumentSlots || vector[end] != nullptr) std::abort();
  for (int16_t i = 1; i < end; ++i)
    if (vector[i] < storage || vector[i] >= storage + sizeof storage) std::abort();
  return 0;
}
