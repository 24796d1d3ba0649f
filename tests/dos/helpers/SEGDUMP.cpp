// SEGDUMP NN: writes the whole 64 KB segment that interrupt vector NN
// (hexadecimal) points into to SEG.BIN, so that a test can look at a
// resident program's memory.
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/program.h"

void ProgramMain() {
  uint16_t psp = dos::OwnPsp();
  uint8_t length = farmem::PeekByte(psp, psp::kTailLength);
  uint8_t vector = 0;
  for (uint8_t i = 0; i < length; ++i) {
    uint8_t c = farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + i)) | 0x20;  // lower case
    if (c >= '0' && c <= '9') vector = static_cast<uint8_t>(vector << 4 | (c - '0'));
    if (c >= 'a' && c <= 'f') vector = static_cast<uint8_t>(vector << 4 | (c - 'a' + 10));
  }
  uint16_t segment = dos::GetVector(vector).segment;
  int16_t handle = dos::Create("SEG.BIN");
  if (handle < 0) dos::Terminate(1);
  // A write moves at most 64 KB - 1 bytes: two halves.
  for (uint16_t half = 0; half < 2; ++half)
    dos::WriteFar(static_cast<uint16_t>(handle), dos::FarPointer{static_cast<uint16_t>(half * 0x8000), segment}, 0x8000);
  dos::Close(static_cast<uint16_t>(handle));
  dos::Terminate(0);
}
