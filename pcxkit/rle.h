// The ZSoft PCX run-length code: a byte with both top bits set is a count
// (its low six bits, 1 to 63) of the byte that follows; any other byte is
// itself.  So a run is at most 63 long, and a single byte from C0h up must
// be written as a run of one.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pcxkit/video_span.h"

namespace pcxkit {

constexpr uint8_t kCountMark = 0xC0;
constexpr uint8_t kLongestRun = 63;

// Encoded bytes collect in the caller's buffer and leave through flush
// whenever it is full.  Once a flush fails the sink drops everything.
struct ByteSink {
  uint8_t* buffer;
  uint16_t capacity;
  uint16_t used;
  bool (*flush)(ByteSink& sink);  // hands on buffer[0, used); false on failure
  int16_t handle;                 // for a flush that writes a file
  bool failed;
  uint8_t runValue;   // the run still open at the end of the last EncodeBytes
  uint8_t runLength;  // 0: none
};

extern "C" bool FlushSink(ByteSink& sink);  // false when any flush failed

// One plane of one scan line may come in several pieces: EncodeBytes
// leaves the run that reaches the end of a piece open, and the next piece
// goes on with it.  EndRun writes it at the end of the plane's line: runs
// never reach past it, so every scan line (and every plane in it) starts
// with a fresh run.
extern "C" void EncodeBytes(const uint8_t* bytes, uint16_t count, ByteSink& sink);
// The same for bytes read straight from video memory.
extern "C" void EncodeVideoBytes(const VideoSpan& span, ByteSink& sink);
extern "C" void EndRun(ByteSink& sink);

// A whole plane of one scan line (the host build's tests and benchmarks).
void EncodeRow(const uint8_t* bytes, uint16_t count, ByteSink& sink);

}  // namespace pcxkit
