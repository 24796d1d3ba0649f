// The run-length encoder of the host build.  The DOS build has the same
// encoder in 16-bit assembly (pcxkit/pc/encode_row.S), where it runs for
// every byte of a capture while the interrupted program waits; tests
// compare the two byte for byte.
#include "pcxkit/rle.h"

namespace pcxkit {

namespace {
constexpr uint8_t kCountMark = 0xC0;
constexpr uint8_t kLongestRun = 63;
}  // namespace

void EncodeRow(const uint8_t* bytes, uint16_t count, ByteSink& sink) {
  uint16_t at = 0;
  while (at < count) {
    uint8_t value = bytes[at];
    uint16_t end = at + 1;
    while (end < count && bytes[end] == value && end - at < kLongestRun) ++end;
    uint8_t run = static_cast<uint8_t>(end - at);
    if (run > 1 || value >= kCountMark) PutByte(sink, static_cast<uint8_t>(kCountMark | run));
    PutByte(sink, value);
    at = end;
  }
}

}  // namespace pcxkit
