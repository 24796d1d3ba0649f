// The pop-up's C++ part, entered from the assembly on KLIX's own stack with
// the interrupted program's registers and DOS state saved (handlers.S,
// KlixDosState): KLIX's files are opened in KLIX's own handle table, under
// its PSP.  The capture is called as a routine and PopDown follows when it
// returns.
#include "klix/resident/capture.h"

namespace {

// PopDown's steps in C++: the interrupted program's PSP and DTA, which the
// pop-up kept on KLIX's stack, become current again; the assembly then
// gives DOS's state back and switches to the program's stack and registers.
void PopDown(uint16_t psp, dos::FarPointer dta) {
  dos::SetCurrentPsp(psp);
  dos::SetDta(dta);
}

}  // namespace

extern "C" void KlixPopUp() {
  dos::FarPointer dta = dos::GetDta();
  uint16_t psp = dos::GetCurrentPsp();
  dos::SetCurrentPsp(Own().ownPsp);
  CaptureScreen();
  PopDown(psp, dta);
}
