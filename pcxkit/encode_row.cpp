// The run-length encoder of the host build.  The DOS build has the same
// encoder in 16-bit assembly (pcxkit/pc/encode_row.S), where it runs for
// every byte of a capture while the interrupted program waits; tests
// compare the two byte for byte.
#include "pcxkit/rle.h"

namespace pcxkit {

void EncodeBytes(const uint8_t* bytes, uint16_t count, ByteSink& sink) {
  for (uint16_t i = 0; i < count; ++i) {
    if (sink.runLength != 0 && (bytes[i] != sink.runValue || sink.runLength == kLongestRun)) EndRun(sink);
    sink.runValue = bytes[i];
    ++sink.runLength;
  }
}

}  // namespace pcxkit
