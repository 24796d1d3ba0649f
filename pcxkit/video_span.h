// Bytes of a scan line as they lie in video memory, inside one 64 KB bank:
// what the encoder can take straight from the screen, without a copy.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pcxkit/pc/video_span_layout.h"

namespace pcxkit {

struct VideoSpan {
  uint16_t segment;
  uint16_t offset;
  uint16_t count;
};

static_assert(offsetof(VideoSpan, segment) == SPAN_SEGMENT && offsetof(VideoSpan, offset) == SPAN_OFFSET &&
              offsetof(VideoSpan, count) == SPAN_COUNT && sizeof(VideoSpan) == SPAN_BYTES);

}  // namespace pcxkit
