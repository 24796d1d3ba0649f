// The run-length encoder of the host build.  The DOS build has the same
// encoder in 16-bit assembly (pcxkit/pc/rle.S), where it runs for every
// byte of a capture while the interrupted program waits; tests compare the
// two byte for byte.
#include "pcxkit/rle.h"

#include "platform/farmem.h"

namespace pcxkit {

namespace {

void PutByte(ByteSink& sink, uint8_t value) {
  if (sink.used == sink.capacity) FlushSink(sink);
  sink.buffer[sink.used++] = value;
}

}  // namespace

bool FlushSink(ByteSink& sink) {
  if (!sink.failed && sink.used > 0 && !sink.flush(sink)) sink.failed = true;
  sink.used = 0;
  return !sink.failed;
}

void EncodeBytes(const uint8_t* bytes, uint16_t count, ByteSink& sink) {
  for (uint16_t i = 0; i < count; ++i) {
    if (sink.runLength != 0 && (bytes[i] != sink.runValue || sink.runLength == kLongestRun)) EndRun(sink);
    sink.runValue = bytes[i];
    ++sink.runLength;
  }
}

void EncodeVideoBytes(const VideoSpan& span, ByteSink& sink) {
  constexpr uint16_t kChunk = 64;
  uint8_t bytes[kChunk];
  for (uint16_t done = 0; done < span.count;) {
    uint16_t left = static_cast<uint16_t>(span.count - done);
    uint16_t piece = left < kChunk ? left : kChunk;
    farmem::CopyIn(span.segment, static_cast<uint16_t>(span.offset + done), bytes, piece);
    EncodeBytes(bytes, piece, sink);
    done = static_cast<uint16_t>(done + piece);
  }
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
