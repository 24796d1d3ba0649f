#include "klix/resident/screen_choice.h"

#include "pcxkit/adapter.h"
#include "pcxkit/chipset_id.h"
#include "pcxkit/display_types.h"
#include "pcxkit/scratch.h"
#include "pcxkit/vesa.h"
#include "platform/bios.h"

namespace {

CaptureChoice Text(uint16_t segment) { return {CaptureKind::TextImage, segment, {}}; }
constexpr CaptureChoice kNothing{CaptureKind::Nothing, 0, {}};

}  // namespace

CaptureChoice ChooseCapture(uint8_t biosMode, uint8_t chipsets) {
  if (biosMode < 4) return Text(video::kColorTextSegment);
  if (biosMode == kMonoTextMarker || biosMode == video::kMonoTextMode) return Text(video::kMonoTextSegment);
  pcxkit::VesaScreen vesa = pcxkit::ReadVesaScreen(pcxkit::kitScratch);
  switch (vesa.kind) {
    case pcxkit::VesaScreenKind::Picture:
      return {CaptureKind::Picture, 0,
              {biosMode, pcxkit::kVesaDisplayType, static_cast<int16_t>(vesa.type.width),
               static_cast<int16_t>(vesa.type.height)}};
    case pcxkit::VesaScreenKind::Text: {
      uint16_t segment = pcxkit::ShownTextSegment();
      return Text(segment ? segment : video::kColorTextSegment);
    }
    case pcxkit::VesaScreenKind::Unusable: return kNothing;
    case pcxkit::VesaScreenKind::NoVesaMode: break;
  }
  const pcxkit::CaptureMode* row = pcxkit::FindCaptureMode(biosMode);
  if (row && pcxkit::ChipsetIn(chipsets, pcxkit::kDisplayTypes[row->kitMode].chipset)) return {CaptureKind::Picture, 0, *row};
  uint16_t segment = pcxkit::ShownTextSegment();
  return segment ? Text(segment) : kNothing;
}
