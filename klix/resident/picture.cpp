// A graphics screen saved as a PCX picture through the PCX kit: the mode's
// display type, the whole screen as the window, then its palette into the
// file.  The palette is read after the save, into the kit's idle line
// buffer: the screen stands still while the pop-up runs, and a resident
// program has no memory to spare (the 256-colour types' 768 bytes go from
// the DAC into the file without a buffer of their own).
#include "klix/resident/capture.h"
#include "pcxkit/kit.h"
#include "pcxkit/kit_state.h"
#include "platform/dos.h"

namespace {

// The kit takes the name as a counted text.
void CopyCounted(const char* name, uint8_t* counted) {
  uint8_t length = 0;
  while (name[length] != '\0') {
    counted[length + 1] = static_cast<uint8_t>(name[length]);
    ++length;
  }
  counted[0] = length;
}

}  // namespace

bool SaveGraphicsScreen(ResidentRecord& record, const pcxkit::CaptureMode& picture) {
  record.kitMode = picture.kitMode;
  record.captureWidth = picture.width;
  record.captureHeight = picture.height;
  uint8_t name[sizeof record.captureFileName];
  CopyCounted(record.captureFileName, name);

  pcxkit::KitSetDisplay(record.kitMode);
  // The registers may show a larger screen than the row's (an unchained
  // 320 x 240 in mode 13h): the window covers both, and the kit clips it to
  // the screen.
  if (pcxkit::kitType.width > record.captureWidth) record.captureWidth = static_cast<int16_t>(pcxkit::kitType.width);
  if (pcxkit::kitType.height > record.captureHeight)
    record.captureHeight = static_cast<int16_t>(pcxkit::kitType.height);
  int16_t saved = pcxkit::KitSaveWindow(name, 0, 0, static_cast<int16_t>(record.captureWidth - 1),
                                        static_cast<int16_t>(record.captureHeight - 1), 0);
  // After a critical error answered with "ignore" the file is not worth
  // reopening.
  int16_t paletted = pcxkit::kCannotOpen;
  if (record.errorNumber != kCriticalErrorNumber) {
    uint8_t* palette = pcxkit::KitIdleBuffer();
    pcxkit::KitGetPalette(palette);
    paletted = pcxkit::KitWritePalette(record.kitMode, name, palette);
  }
  // Hercules and direct-colour pictures have no palette to write:
  // kNoPalette is their whole file.
  bool whole = saved == pcxkit::kKitDone && (paletted == pcxkit::kKitDone || paletted == pcxkit::kNoPalette) &&
               record.errorNumber != kCriticalErrorNumber;
  // The kit created the file only when it got as far as writing it; a file
  // it could not create may be someone else's and stays.
  bool created = saved == pcxkit::kKitDone || saved == pcxkit::kWriteFailed;
  if (!whole && created) dos::Delete(record.captureFileName);
  return whole;
}
