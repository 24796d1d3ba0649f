#include "klix/resident_copy.h"

#include "klix/record.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/memory_chain.h"
#include "platform/stream.h"
#include "platform/vector_table.h"

namespace {

constexpr char kResidentId[kIdLength + 1] = "QRX_SNAP";
// Removal gives the keyboard back first, so no hotkey is seen while the
// other vectors return.
constexpr uint8_t kRemovalOrder[kVectorSlots] = {kSlot09, kSlot08, kSlot10, kSlot13, kSlot14, kSlot16,
                                                 kSlot17, kSlot21, kSlot25, kSlot26, kSlot28};
// Arming hooks the keyboard last, so no hotkey is seen before every other
// hook is in place.
constexpr uint8_t kArmOrder[kVectorSlots] = {kSlot08, kSlot10, kSlot13, kSlot14, kSlot16, kSlot17,
                                             kSlot21, kSlot25, kSlot26, kSlot28, kSlot09};
// A chain longer than this is damaged; the walk stops instead of looping.
constexpr uint16_t kMaxBlocks = 4096;

void ComplementMark(uint16_t segment) {
  uint16_t at = RecordField(offsetof(ResidentRecord, residentId));
  farmem::PokeWord(segment, at, static_cast<uint16_t>(~farmem::PeekWord(segment, at)));
}

bool HoldsOwnId(uint16_t segment) {
  const ResidentRecord& own = Own();
  uint16_t at = RecordField(offsetof(ResidentRecord, residentId));
  for (uint8_t i = 0; i < kIdLength; ++i)
    if (farmem::PeekByte(segment, static_cast<uint16_t>(at + i)) != static_cast<uint8_t>(own.residentId[i]))
      return false;
  return true;
}

uint16_t VectorSlotField(uint8_t slot, uint16_t part) {
  return RecordField(offsetof(ResidentRecord, savedVectors) + slot * sizeof(dos::FarPointer) + part);
}

// Releases every block the PSP owns, from the first MCB to the "Z" block.
bool ReleaseBlocksOf(uint16_t psp) {
  uint16_t segment = mcb::First();
  for (uint16_t count = 0; count < kMaxBlocks; ++count) {
    uint8_t type = farmem::PeekByte(segment, mcb::kType);
    if (!mcb::IsBlock(type)) return false;
    uint16_t size = farmem::PeekWord(segment, mcb::kSize);
    if (farmem::PeekWord(segment, mcb::kOwner) == psp &&
        !dos::FreeMemory(static_cast<uint16_t>(segment + 1)))
      return false;
    if (type == mcb::kLast) return true;
    segment = static_cast<uint16_t>(segment + size + 1);
  }
  return false;
}

}  // namespace

void InitRecord() {
  ResidentRecord& record = Own();
  record = ResidentRecord{};
  for (uint8_t i = 0; i < kIdLength; ++i) record.residentId[i] = kResidentId[i];
  for (uint8_t slot = 0; slot < kVectorSlots; ++slot)
    record.savedVectors[slot] = dos::FarPointer{kNotHooked, kNotHooked};
  record.ownPsp = dos::OwnPsp();
  // The pop-up runs on a stack inside the resident part: the stack the
  // main level started on lies in memory that is given back.
  record.ownStackTop = resident::StackTop();
}

// A transient copy holds the plain id text; only a resident one holds its
// first word complemented.  The search complements this copy's own text for
// its duration, so that it reads like a resident copy's mark, and scans
// every paragraph from the first MCB up to just below this copy.
uint16_t FindResidentCopy() {
  ResidentRecord& own = Own();
  uint16_t self = dos::OwnPsp();
  bool marked = own.residentFlag == 0;
  if (marked) ComplementMark(self);
  uint16_t found = 0;
  for (uint16_t segment = static_cast<uint16_t>(mcb::First() + 1); segment < self; ++segment)
    if (HoldsOwnId(segment)) {
      found = segment;
      break;
    }
  if (marked) ComplementMark(self);
  return found;
}

void ArmHotkey(uint16_t hotkeyCode) {
  ResidentRecord& record = Own();
  if (record.savedVectors[kSlot21].segment != kNotHooked) return;
  if (FindResidentCopy() != 0) return;
  record.residentCodeSegment = dos::OwnPsp();
  record.hotkeyCode = hotkeyCode;
  record.hotkeyScanCode = static_cast<uint8_t>(hotkeyCode);
  record.hotkeyShiftMask = static_cast<uint8_t>(hotkeyCode >> 8);
  record.inDos = dos::InDosAddress();
  record.errorMode = dos::CriticalErrorFlagAddress();
  for (uint8_t slot : kArmOrder) {
    uint8_t number = kHookedInterrupts[slot];
    record.savedVectors[slot] = dos::GetVector(number);
    dos::SetVector(number, dos::FarPointer{resident::HandlerOffset(slot), record.residentCodeSegment});
  }
}

void StayResident() {
  stream::Flush(stream::StandardOutput());
  ComplementMark(dos::OwnPsp());
  Own().residentFlag = kResidentMarkOn;
  // Only the resident part stays: the handlers, the capture, the record
  // and the pop-up stack lie first in the image; the main level, the help
  // and the banner after them are given back.  The environment block
  // stays, owned by KLIX, and is released with it.  The text picture of /P
  // follows the resident part and stays only when asked for.
  uint16_t kept = resident::KeptParagraphs();
  if (Own().textPictures) kept = static_cast<uint16_t>(kept + resident::TextPictureParagraphs());
  dos::KeepProcess(0, kept);
}

// Every vector the copy hooked is checked before any is given back: a
// removal refused because a later program holds one of them leaves the copy
// whole, still capturing, and removable once that program has gone.
uint16_t RemoveResidentCopy(uint16_t copy) {
  uint16_t codeSegment = farmem::PeekWord(copy, RecordField(offsetof(ResidentRecord, residentCodeSegment)));
  for (uint8_t slot : kRemovalOrder) {
    if (farmem::PeekWord(copy, VectorSlotField(slot, 0)) == kNotHooked) continue;
    dos::FarPointer entry = vectors::Read(kHookedInterrupts[slot]);
    if (entry.offset != resident::HandlerOffset(slot) || entry.segment != codeSegment)
      return kNotRemoved;
  }
  for (uint8_t slot : kRemovalOrder) {
    uint16_t savedOffset = farmem::PeekWord(copy, VectorSlotField(slot, 0));
    if (savedOffset == kNotHooked) continue;
    vectors::Write(kHookedInterrupts[slot],
                dos::FarPointer{savedOffset, farmem::PeekWord(copy, VectorSlotField(slot, 2))});
    farmem::PokeWord(copy, VectorSlotField(slot, 0), kNotHooked);
    farmem::PokeWord(copy, VectorSlotField(slot, 2), kNotHooked);
  }
  ComplementMark(copy);
  uint16_t copyPsp = farmem::PeekWord(copy, RecordField(offsetof(ResidentRecord, ownPsp)));
  uint16_t noted = dos::GetCurrentPsp();
  dos::SetCurrentPsp(copyPsp);
  bool released = ReleaseBlocksOf(copyPsp);
  dos::SetCurrentPsp(noted);
  return released ? kRemoved : kNotRemoved;
}
