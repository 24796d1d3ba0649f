#include "pcxkit/capture_modes.h"


namespace pcxkit {

const CaptureMode* FindCaptureMode(uint8_t biosMode) {
  for (const CaptureMode& row : CaptureModeTable)
    if (row.biosMode == biosMode) return &row;
  return nullptr;
}

}  // namespace pcxkit
