// SaveTextPicture (capture.h): resident only with /P, after the resident
// part (klix/klix.ld), like the kit's text picture it calls.
#include "klix/resident/capture.h"
#include "pcxkit/kit.h"
#include "pcxkit/text_picture.h"
#include "platform/dos.h"

bool SaveTextPicture(ResidentRecord& record) {
  uint8_t name[sizeof record.captureFileName];
  uint8_t length = 0;
  while (record.captureFileName[length] != '\0') {
    name[length + 1] = static_cast<uint8_t>(record.captureFileName[length]);
    ++length;
  }
  name[0] = length;
  int16_t saved = pcxkit::KitSaveTextPicture(name);
  // After a critical error answered with "ignore" a write may look done.
  bool whole = saved == pcxkit::kKitDone && record.errorNumber != kCriticalErrorNumber;
  // The kit created the file only when it got as far as writing it.
  if (!whole && (saved == pcxkit::kKitDone || saved == pcxkit::kWriteFailed)) dos::Delete(record.captureFileName);
  return whole;
}
