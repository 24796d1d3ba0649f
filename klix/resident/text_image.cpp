// A text screen saved as the raw image of the text buffer: a 7-byte header
// (FDh, segment, offset 0, byte count 4000) and the 4000 bytes of video
// memory from segment:0000, cells of character and attribute.
#include "klix/resident/capture.h"
#include "platform/dos.h"

bool SaveTextScreen(ResidentRecord& record, uint16_t segment) {
  uint8_t header[kTextImageHeaderBytes] = {
      kTextImageMark,
      static_cast<uint8_t>(segment), static_cast<uint8_t>(segment >> 8),
      0, 0,
      static_cast<uint8_t>(kTextImageBytes), static_cast<uint8_t>(kTextImageBytes >> 8)};
  record.errorNumber = 0;
  TrapCriticalErrors();
  bool whole = false;
  int16_t handle = dos::Create(record.captureFileName);
  if (handle >= 0) {
    uint16_t file = static_cast<uint16_t>(handle);
    whole = dos::Write(file, header, kTextImageHeaderBytes) == kTextImageHeaderBytes &&
            dos::WriteFar(file, dos::FarPointer{0, segment}, kTextImageBytes) ==
                static_cast<int16_t>(kTextImageBytes);
    dos::Close(file);
  }
  ReleaseCriticalErrors();
  // A critical error answered with "ignore" can make a write look done.
  return whole && record.errorNumber != kCriticalErrorNumber;
}
