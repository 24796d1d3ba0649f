// The critical-error trap: around the capture's file writes interrupt 24h
// points at KLIX's handler, which answers "ignore" and notes error 71, so
// DOS never asks the user anything in the middle of another program.
#include "klix/resident/capture.h"
#include "platform/cpu.h"
#include "platform/farmem.h"

namespace {
constexpr uint16_t kVectorOffset = 0x24 * 4;  // 0000:0090

void WriteVector(dos::FarPointer handler) {
  cpu::DisableInterrupts();
  farmem::PokeWord(0, kVectorOffset, handler.offset);
  farmem::PokeWord(0, kVectorOffset + 2, handler.segment);
  cpu::EnableInterrupts();
}

// A saved handler of 0000:0000 means none is saved: no real handler lives
// in the vector table itself.
bool IsSaved(dos::FarPointer vector) { return vector.offset != 0 || vector.segment != 0; }
}  // namespace

void TrapCriticalErrors() {
  ResidentRecord& record = Own();
  if (IsSaved(record.savedCriticalVector)) return;
  record.savedCriticalVector = dos::FarPointer{farmem::PeekWord(0, kVectorOffset),
                                               farmem::PeekWord(0, kVectorOffset + 2)};
  WriteVector(dos::FarPointer{resident::CriticalErrorHandlerOffset(), record.residentCodeSegment});
}

void ReleaseCriticalErrors() {
  ResidentRecord& record = Own();
  if (!IsSaved(record.savedCriticalVector)) return;
  WriteVector(record.savedCriticalVector);
  record.savedCriticalVector = dos::FarPointer{0, 0};
}
