// The capture's file name and frame counter.
#include "klix/resident/capture.h"
#include "platform/dos.h"

void BuildCaptureFileName(ResidentRecord& record) {
  char* out = record.captureFileName;
  if (record.forcedDriveSet == 1)
    for (const char* p = record.forcedDrivePrefix; *p && p < record.forcedDrivePrefix + 3; ++p) *out++ = *p;
  for (const char* p = "FRAME"; *p; ++p) *out++ = *p;
  // A counter outside 0..999 can only come from a damaged record: start
  // again at 0 rather than write a name the buffer cannot hold.
  if (record.captureCounter < 0 || record.captureCounter >= kCounterLimit) record.captureCounter = 0;
  uint16_t number = static_cast<uint16_t>(record.captureCounter);
  char digits[3];
  uint8_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  while (count != 0) *out++ = digits[--count];
  for (const char* p = ".PCX"; *p; ++p) *out++ = *p;
  *out = '\0';
}

bool ChooseCaptureFileName(ResidentRecord& record) {
  for (int16_t tries = 0; tries < kCounterLimit; ++tries) {
    BuildCaptureFileName(record);
    if (record.nextFreeName != 1 || !dos::Exists(record.captureFileName)) return true;
    AdvanceCaptureCounter(record);
  }
  return false;
}

void AdvanceCaptureCounter(ResidentRecord& record) {
  ++record.captureCounter;
  if (record.captureCounter > kCounterLimit - 1) record.captureCounter = 0;
}
