#include "pcxkit/capture_modes.h"

#include "pcxkit/adapter.h"
#include "pcxkit/chipset_id.h"
#include "pcxkit/display_types.h"
#include "pcxkit/scratch.h"
#include "pcxkit/vesa.h"
#include "platform/bios.h"

namespace pcxkit {

namespace {

CaptureChoice Text(uint16_t segment) { return {CaptureKind::TextImage, segment, {}}; }
constexpr CaptureChoice kNothing{CaptureKind::Nothing, 0, {}};

}  // namespace

const CaptureMode* FindCaptureMode(uint8_t biosMode) {
  for (const CaptureMode& row : CaptureModeTable)
    if (row.biosMode == biosMode) return &row;
  return nullptr;
}

CaptureChoice ChooseCapture(uint8_t biosMode, uint8_t chipsets) {
  if (biosMode < 4) return Text(video::kColorTextSegment);
  if (biosMode == kMonoTextMarker || biosMode == video::kMonoTextMode) return Text(video::kMonoTextSegment);
  VesaScreen vesa = ReadVesaScreen(kitScratch);
  switch (vesa.kind) {
    case VesaScreenKind::Picture:
      return {CaptureKind::Picture, 0,
              {biosMode, kVesaDisplayType, static_cast<int16_t>(vesa.type.width),
               static_cast<int16_t>(vesa.type.height)}};
    case VesaScreenKind::Text: {
      uint16_t segment = ShownTextSegment();
      return Text(segment ? segment : video::kColorTextSegment);
    }
    case VesaScreenKind::Unusable: return kNothing;
    case VesaScreenKind::NoVesaMode: break;
  }
  const CaptureMode* row = FindCaptureMode(biosMode);
  if (row && ChipsetIn(chipsets, kDisplayTypes[row->kitMode].chipset)) return {CaptureKind::Picture, 0, *row};
  uint16_t segment = ShownTextSegment();
  return segment ? Text(segment) : kNothing;
}

}  // namespace pcxkit
