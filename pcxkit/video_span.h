// Bytes of a scan line as they lie in video memory, inside one 64 KB bank:
// what the encoder can take straight from the screen, without a copy.
#pragma once
#include <cstdint>

namespace pcxkit {

struct VideoSpan {
  uint16_t segment;
  uint16_t offset;
  uint16_t count;
};

}  // namespace pcxkit
