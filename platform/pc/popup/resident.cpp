#include "platform/resident.h"

#include <cstdint>

// The record, the pop-up stack and the handler table are laid out by the
// resident program's own assembly; the linker script puts them, the
// handlers and the capture code first in the image and ends that part at
// __resident_end.
extern "C" {
extern uint8_t ResidentRecordBlock[];
extern uint8_t PopupStackTop[];
extern const uint16_t ResidentHandlerTable[];
extern uint8_t CriticalErrorHandler[];
extern char __resident_end[];
}

namespace {
uint16_t OffsetOf(const void* address) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(address));
}
}  // namespace

namespace resident {

uint8_t* Record() { return ResidentRecordBlock; }
uint16_t RecordOffset() { return OffsetOf(ResidentRecordBlock); }
uint16_t HandlerOffset(uint8_t slot) { return ResidentHandlerTable[slot]; }
uint16_t CriticalErrorHandlerOffset() { return OffsetOf(CriticalErrorHandler); }
uint16_t StackTop() { return OffsetOf(PopupStackTop); }
// Counted from the PSP at offset 0 of the segment.
uint16_t KeptParagraphs() { return static_cast<uint16_t>((OffsetOf(__resident_end) + 15) >> 4); }

}  // namespace resident
