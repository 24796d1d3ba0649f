#include "pcxkit/rle.h"

namespace pcxkit {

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

}  // namespace pcxkit
