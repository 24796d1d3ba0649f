// The pop-up's process switch around CaptureScreen in C++, as the host's
// tests run it: KLIX's files are opened in KLIX's own handle table, under
// its PSP, and the program's PSP and DTA are given back.  The DOS build
// does these steps in assembly (handlers.S, KlixDosState), inside the rest
// of the DOS state it keeps, and leaves this copy out.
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
