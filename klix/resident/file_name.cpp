// The capture's file name and frame counter.  The DOS build has them in
// assembly (klix/resident/pc/file_name.S): they are resident, and compiled
// 16-bit code is mostly operand-size prefixes.  This is their meaning, for
// the host build and the unit tests.
#include "klix/resident/capture.h"
#include "platform/dos.h"

namespace {

// Copies `text` with its NUL; returns where the NUL is, for the next part
// of the name.
char* Append(char* out, const char* text) {
  while ((*out = *text++) != '\0') ++out;
  return out;
}

}  // namespace

void BuildCaptureFileName(ResidentRecord& record) {
  char* out = record.captureFileName;
  // The prefix is a drive letter, ":" and "\": a damaged one is cut to three characters
  // rather than run over the buffer.
  record.forcedDrivePrefix[3] = '\0';
  if (record.forcedDriveSet == 1) out = Append(out, record.forcedDrivePrefix);
  out = Append(out, "FRAME");
  // A counter outside 0..999 can only come from a damaged record: start
  // again at 0 rather than write a name the buffer cannot hold.
  if (record.captureCounter < 0 || record.captureCounter >= kCounterLimit) record.captureCounter = 0;
  uint16_t number = static_cast<uint16_t>(record.captureCounter);
  out += number >= 100 ? 3 : number >= 10 ? 2 : 1;
  char* digit = out;
  do {
    *--digit = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  Append(out, ".PCX");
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
