// The critical-error trap: around the capture's file writes interrupt 24h
// points at KLIX's handler, which answers "ignore" and notes error 71, so
// DOS never asks the user anything in the middle of another program.  The
// DOS build has it in assembly (klix/resident/pc/critical_errors.S), as it
// is resident; this is its meaning, for the host build and the unit tests.
#include "klix/resident/capture.h"
#include "platform/farmem.h"
#include "platform/vector_table.h"

namespace {
constexpr uint8_t kCriticalError = 0x24;
constexpr uint16_t kCriticalErrorEntry = kCriticalError * 4;  // offset, then segment
static_assert(sizeof(dos::FarPointer) == 4 && offsetof(dos::FarPointer, segment) == 2);

// A saved handler of 0000:0000 means none is saved: no real handler lives
// in the vector table itself.
bool IsSaved(dos::FarPointer vector) { return vector.offset != 0 || vector.segment != 0; }

// One copy of the vector write (both words with interrupts off) for both
// ends of the trap.
[[gnu::noinline]] void SetCriticalErrorVector(uint16_t offset, uint16_t segment) {
  vectors::Write(kCriticalError, dos::FarPointer{offset, segment});
}

}  // namespace

void TrapCriticalErrors() {
  ResidentRecord& record = Own();
  if (IsSaved(record.savedCriticalVector)) return;
  // The entry lies in the table as dos::FarPointer keeps it: one string
  // move takes it, in fewer bytes than two word reads.
  farmem::CopyIn(0, kCriticalErrorEntry, &record.savedCriticalVector, sizeof record.savedCriticalVector);
  SetCriticalErrorVector(resident::CriticalErrorHandlerOffset(), record.residentCodeSegment);
}

void ReleaseCriticalErrors() {
  ResidentRecord& record = Own();
  if (!IsSaved(record.savedCriticalVector)) return;
  SetCriticalErrorVector(record.savedCriticalVector.offset, record.savedCriticalVector.segment);
  record.savedCriticalVector = dos::FarPointer{0, 0};
}
