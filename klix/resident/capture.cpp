// CaptureScreen and the pop-up's process switch around it.
#include "klix/resident/capture.h"

#include "platform/farmem.h"

namespace {
constexpr uint16_t kVideoModeByte = 0x0449;  // 0000:0449 = 0040:0049
}  // namespace

void CaptureScreen() {
  ResidentRecord& record = Own();
  record.capturedMode = farmem::PeekByte(0, kVideoModeByte);
  BuildCaptureFileName(record);
  uint16_t textSegment = TextScreenSegment(record.capturedMode);
  // Graphics screens become PCX pictures through the PCX kit, which this
  // program does not link yet: they are not saved and say so by the tone.
  bool written = textSegment != 0 && SaveTextScreen(record, textSegment);
  AdvanceCaptureCounter(record);
  // The tones are the user's only sign: rising ones only for a whole file.
  if (written)
    SoundCaptureDone();
  else
    SoundCaptureFailed();
}

// The pop-up's C++ part, entered from the assembly on KLIX's own stack with
// the interrupted program's registers saved: KLIX's files are opened in
// KLIX's own handle table, under its PSP.  The capture is called as a
// routine; PopDown then gives the interrupted program its PSP and DTA back
// and the assembly returns to it.
extern "C" void KlixPopUp() {
  ResidentRecord& record = Own();
  record.savedDta = dos::GetDta();
  record.savedPsp = dos::GetCurrentPsp();
  dos::SetCurrentPsp(record.ownPsp);
  CaptureScreen();
  PopDown();
}

void PopDown() {
  ResidentRecord& record = Own();
  if (record.savedPsp == 0) return;
  dos::SetCurrentPsp(record.savedPsp);
  dos::SetDta(record.savedDta);
  record.savedPsp = 0;
}
