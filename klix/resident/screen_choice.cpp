#include "klix/resident/screen_choice.h"

#include "klix/resident/capture.h"
#include "pcxkit/adapter.h"
#include "pcxkit/chipset_id.h"
#include "pcxkit/display_types.h"
#include "pcxkit/scratch.h"
#include "pcxkit/vesa.h"
#include "platform/bios.h"

namespace {

// With /P a colour text screen is a picture; the monochrome one, whose
// font only the adapter's character ROM holds, stays the text image.
bool SaveText(ResidentRecord& record, uint16_t segment) {
  if (record.textPictures && segment == video::kColorTextSegment) return SaveTextPicture(record);
  return SaveTextScreen(record, segment);
}

}  // namespace

bool SaveChosenScreen(ResidentRecord& record) {
  uint8_t biosMode = static_cast<uint8_t>(record.capturedMode);
  if (biosMode < 4) return SaveText(record, video::kColorTextSegment);
  if (biosMode == kMonoTextMarker || biosMode == video::kMonoTextMode)
    return SaveTextScreen(record, video::kMonoTextSegment);
  pcxkit::VesaScreen vesa = pcxkit::ReadVesaScreen(pcxkit::kitScratch);
  // A VESA text mode is text whatever the adapter says; another mode
  // without a picture only when the adapter shows text.
  uint16_t fallback = 0;
  switch (vesa.kind) {
    case pcxkit::VesaScreenKind::Picture:
      return SaveGraphicsScreen(record, pcxkit::CaptureMode{biosMode, pcxkit::kVesaDisplayType,
                                                            static_cast<int16_t>(vesa.type.width),
                                                            static_cast<int16_t>(vesa.type.height)});
    case pcxkit::VesaScreenKind::Unusable: return false;
    case pcxkit::VesaScreenKind::Text: fallback = video::kColorTextSegment; break;
    case pcxkit::VesaScreenKind::NoVesaMode: {
      const pcxkit::CaptureMode* row = pcxkit::FindCaptureMode(biosMode);
      if (row && pcxkit::ChipsetIn(record.chipsets, pcxkit::kDisplayTypes[row->kitMode].chipset))
        return SaveGraphicsScreen(record, *row);
    }
  }
  uint16_t segment = pcxkit::ShownTextSegment();
  if (segment == 0) segment = fallback;
  return segment != 0 && SaveText(record, segment);
}
