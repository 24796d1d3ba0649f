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

void EndRun(ByteSink& sink) {
  if (sink.runLength == 0) return;
  if (sink.runLength > 1 || sink.runValue >= kCountMark) PutByte(sink, static_cast<uint8_t>(kCountMark | sink.runLength));
  PutByte(sink, sink.runValue);
  sink.runLength = 0;
}

void EncodeRow(const uint8_t* bytes, uint16_t count, ByteSink& sink) {
  EncodeBytes(bytes, count, sink);
  EndRun(sink);
}

}  // namespace pcxkit
