#include "klix/resident/screen_choice.h"

#include "pcxkit/adapter.h"
#include "pcxkit/chipset_id.h"
#include "pcxkit/display_types.h"
#include "pcxkit/scratch.h"
#include "pcxkit/vesa.h"
#include "platform/bios.h"

// One choice is filled in place and returned from every branch: the
// picture is left as it is where the choice is text or nothing.
CaptureChoice ChooseCapture(uint8_t biosMode, uint8_t chipsets) {
  CaptureChoice choice;
  choice.kind = CaptureKind::TextImage;
  choice.textSegment = video::kColorTextSegment;
  if (biosMode < 4) return choice;
  choice.textSegment = video::kMonoTextSegment;
  if (biosMode == kMonoTextMarker || biosMode == video::kMonoTextMode) return choice;
  pcxkit::VesaScreen vesa = pcxkit::ReadVesaScreen(pcxkit::kitScratch);
  // A VESA text mode is text whatever the adapter says; another mode
  // without a picture only when the adapter shows text.
  uint16_t fallback = 0;
  choice.kind = CaptureKind::Picture;
  switch (vesa.kind) {
    case pcxkit::VesaScreenKind::Picture:
      choice.picture = {biosMode, pcxkit::kVesaDisplayType, static_cast<int16_t>(vesa.type.width),
                        static_cast<int16_t>(vesa.type.height)};
      return choice;
    case pcxkit::VesaScreenKind::Unusable: choice.kind = CaptureKind::Nothing; return choice;
    case pcxkit::VesaScreenKind::Text: fallback = video::kColorTextSegment; break;
    case pcxkit::VesaScreenKind::NoVesaMode: {
      const pcxkit::CaptureMode* row = pcxkit::FindCaptureMode(biosMode);
      if (row && pcxkit::ChipsetIn(chipsets, pcxkit::kDisplayTypes[row->kitMode].chipset)) {
        choice.picture = *row;
        return choice;
      }
    }
  }
  uint16_t segment = pcxkit::ShownTextSegment();
  if (segment == 0) segment = fallback;
  choice.kind = segment != 0 ? CaptureKind::TextImage : CaptureKind::Nothing;
  choice.textSegment = segment;
  return choice;
}
