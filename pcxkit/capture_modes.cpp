#include "pcxkit/capture_modes.h"

#include "platform/bios.h"

namespace pcxkit {

const CaptureMode* FindCaptureMode(uint8_t biosMode) {
  for (const CaptureMode& row : CaptureModeTable)
    if (row.biosMode == biosMode) return &row;
  return nullptr;
}

CaptureChoice ChooseCapture(uint8_t biosMode) {
  if (biosMode < 4) return {CaptureKind::TextImage, video::kColorTextSegment, nullptr};
  if (biosMode == kMonoTextMarker || biosMode == video::kMonoTextMode)
    return {CaptureKind::TextImage, video::kMonoTextSegment, nullptr};
  const CaptureMode* row = FindCaptureMode(biosMode);
  return {row ? CaptureKind::Picture : CaptureKind::Nothing, 0, row};
}

}  // namespace pcxkit
