// SIGNAL NAME: tells the test that the batch has come this far.  It writes
// the marker file NAME (a line end) and signals NAME on the debug console
// port, so that a test waits for it on either machine: for the file in
// DOSBox, for the signal on FreeDOS in QEMU.
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/program.h"
#include "tests/dos/helpers/note.h"

namespace {
char name[80];
}

void ProgramMain() {
  uint16_t psp = dos::OwnPsp();
  uint8_t length = farmem::PeekByte(psp, psp::kTailLength);
  uint16_t used = 0;
  for (uint16_t i = 0; i < length && used + 1u < sizeof name; ++i) {
    char c = static_cast<char>(farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + i)));
    if (c != ' ' && c != '\t') name[used++] = c;
  }
  if (used == 0) dos::Terminate(1);
  note::Report(name, "");
  dos::Terminate(0);
}
