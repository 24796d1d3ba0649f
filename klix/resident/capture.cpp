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
  // A mode that is neither a known picture nor a text screen writes
  // nothing: another mode's display type would read its memory as garbage.
  bool written = ChooseCaptureFileName(record) && SaveChosenScreen(record);
  ReleaseCriticalErrors();
  AdvanceCaptureCounter(record);
  // The tones are the user's only sign: rising ones only for a whole file.
  SoundCaptureResult(record, written);
}

namespace {

// PopDown's steps in C++: the interrupted program's PSP and DTA, which the
// pop-up kept on KLIX's stack, become current again; the assembly then
// switches back to the program's stack and registers.
void PopDown(uint16_t psp, dos::FarPointer dta) {
  dos::SetCurrentPsp(psp);
  dos::SetDta(dta);
}

}  // namespace

// The pop-up's C++ part, entered from the assembly on KLIX's own stack with
// the interrupted program's registers saved: KLIX's files are opened in
// KLIX's own handle table, under its PSP.  The capture is called as a
// routine and PopDown follows when it returns.
extern "C" void KlixPopUp() {
  dos::FarPointer dta = dos::GetDta();
  uint16_t psp = dos::GetCurrentPsp();
  dos::SetCurrentPsp(Own().ownPsp);
  CaptureScreen();
  PopDown(psp, dta);
}
