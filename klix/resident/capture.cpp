// CaptureScreen and the pop-up's process switch around it.
#include "klix/resident/capture.h"

#include "klix/resident/screen_choice.h"
#include "platform/bda.h"
#include "platform/farmem.h"

void CaptureScreen() {
  ResidentRecord& record = Own();
  record.capturedMode = farmem::PeekByte(bda::kSegment, bda::kVideoMode);
  // The trap covers every DOS call on the capture's files, the look for a
  // free name included: a drive that is not ready must not make DOS ask the
  // user in the middle of another program.
  record.errorNumber = 0;
  TrapCriticalErrors();
  bool written = false;
  if (ChooseCaptureFileName(record)) {
    // A mode that is neither a known picture nor a text screen writes
    // nothing: another mode's display type would read its memory as garbage.
    CaptureChoice choice = ChooseCapture(static_cast<uint8_t>(record.capturedMode), record.chipsets);
    if (choice.kind == CaptureKind::TextImage) written = SaveTextScreen(record, choice.textSegment);
    if (choice.kind == CaptureKind::Picture) written = SaveGraphicsScreen(record, choice.picture);
  }
  ReleaseCriticalErrors();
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
