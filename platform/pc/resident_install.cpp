#include "platform/resident.h"

#include <cstdint>

// The parts of the resident services that only the installation and the
// removal use, outside the resident part: the offsets of the handlers and
// the record that go into the vectors and other copies' records, the
// pop-up stack's top, and the size that keep process keeps.
extern "C" {
extern uint8_t ResidentRecordBlock[];
extern uint8_t PopupStackTop[];
extern const uint16_t ResidentHandlerTable[];
extern char __resident_end[];
extern char __chipsets_end[];
extern char __text_picture_end[];
}

namespace {
uint16_t OffsetOf(const void* address) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(address));
}
}  // namespace

namespace resident {

uint16_t RecordOffset() { return OffsetOf(ResidentRecordBlock); }
uint16_t HandlerOffset(uint8_t slot) { return ResidentHandlerTable[slot]; }
uint16_t StackTop() { return OffsetOf(PopupStackTop); }
// Counted from the PSP at offset 0 of the segment; the part ends inside
// a paragraph, which stays whole.
uint16_t KeptParagraphs() { return static_cast<uint16_t>((OffsetOf(__resident_end) + 15) >> 4); }
// The parts after it end on paragraphs (klix/klix.ld).
uint16_t ChipsetParagraphs() { return static_cast<uint16_t>((OffsetOf(__chipsets_end) >> 4) - KeptParagraphs()); }
uint16_t TextPictureParagraphs() {
  return static_cast<uint16_t>((OffsetOf(__text_picture_end) - OffsetOf(__chipsets_end)) >> 4);
}

}  // namespace resident
