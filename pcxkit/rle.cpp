#include "pcxkit/rle.h"

namespace pcxkit {

namespace {
constexpr uint8_t kCountMark = 0xC0;
constexpr uint8_t kLongestRun = 63;
}  // namespace

bool FlushSink(ByteSink& sink) {
  if (!sink.failed && sink.used > 0 && !sink.flush(sink)) sink.failed = true;
  sink.used = 0;
  return !sink.failed;
}

void PutByte(ByteSink& sink, uint8_t value) {
  if (sink.used == sink.capacity) FlushSink(sink);
  sink.buffer[sink.used++] = value;
}

void PutBytes(ByteSink& sink, const uint8_t* bytes, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) PutByte(sink, bytes[i]);
}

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
