#include "klix/resident_copy.h"

#include "klix/load_high.h"
#include "klix/record.h"
#include "pcxkit/display_types.h"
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

// The whole arena, upper memory blocks included, is one chain while the
// UMB link is on: the walks link it for their length and give the user's
// setting back after.
uint8_t LinkUpperMemory() {
  uint8_t link = dos::GetUpperMemoryLink();
  if (link != dos::kNoUpperMemoryLink) dos::SetUpperMemoryLink(1);
  return link;
}

void RestoreUpperMemoryLink(uint8_t link) {
  if (link != dos::kNoUpperMemoryLink) dos::SetUpperMemoryLink(link);
}

// The MCB after `segment`'s, or 0 after the "Z" block, a damaged one, or a
// block that would run past the end of memory.
uint16_t NextBlock(uint16_t segment) {
  uint8_t type = farmem::PeekByte(segment, mcb::kType);
  uint32_t next = uint32_t{segment} + farmem::PeekWord(segment, mcb::kSize) + 1;
  return type == mcb::kMiddle && next <= 0xFFFF ? static_cast<uint16_t>(next) : 0;
}

// Releases every block the PSP owns, from the first MCB to the "Z" block.
bool ReleaseBlocksOf(uint16_t psp) {
  uint16_t segment = mcb::First();
  for (uint16_t count = 0; count < kMaxBlocks; ++count) {
    uint8_t type = farmem::PeekByte(segment, mcb::kType);
    if (!mcb::IsBlock(type)) return false;
    if (farmem::PeekWord(segment, mcb::kOwner) == psp &&
        !dos::FreeMemory(static_cast<uint16_t>(segment + 1)))
      return false;
    if (type == mcb::kLast) return true;
    segment = NextBlock(segment);
    if (segment == 0) return false;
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
// its duration, so that it reads like a resident copy's mark, and looks at
// every program's own block (a block its PSP owns, starting with that PSP)
// in the whole arena: below this copy, above it (a copy installed from a
// program that held memory then given back) and in upper memory.
// KLIX does not answer the alternate multiplex interrupt (AMIS, int 2Dh)
// instead: its handler, signature and hooked-vector list would cost about
// a hundred resident bytes, and every AMIS program hooks int 2Dh, so any
// one loaded after KLIX would hold one of KLIX's vectors and make the
// removal refuse.  The walk finds every copy without it.
uint16_t FindResidentCopy() {
  ResidentRecord& own = Own();
  uint16_t self = dos::OwnPsp();
  bool marked = own.residentFlag == 0;
  if (marked) ComplementMark(self);
  uint8_t link = LinkUpperMemory();
  uint16_t found = 0;
  uint16_t segment = mcb::First();
  for (uint16_t count = 0; count < kMaxBlocks && segment != 0 && found == 0; ++count) {
    if (!mcb::IsBlock(farmem::PeekByte(segment, mcb::kType))) break;
    uint16_t block = static_cast<uint16_t>(segment + 1);
    if (block != self && farmem::PeekWord(segment, mcb::kOwner) == block && HoldsOwnId(block))
      found = block;
    segment = NextBlock(segment);
  }
  RestoreUpperMemoryLink(link);
  if (marked) ComplementMark(self);
  return found;
}

// The resident part; after it the SVGA chipsets' part, which stays where
// installation found a chipset, and the text picture of /P, which stays
// only when asked for (and keeps the chipsets' part before it).
uint16_t ResidentParagraphs() {
  const ResidentRecord& record = Own();
  uint16_t kept = resident::KeptParagraphs();
  if (record.chipsets != 0 || record.textPictures) kept = static_cast<uint16_t>(kept + resident::ChipsetParagraphs());
  if (record.textPictures) kept = static_cast<uint16_t>(kept + resident::TextPictureParagraphs());
  return kept;
}

// Every previous vector is noted before any is hooked: a resident part
// that runs from upper memory is copied there with them, and only then do
// the vectors point at it.
void ArmHotkey(uint16_t hotkeyCode) {
  ResidentRecord& record = Own();
  if (record.savedVectors[kSlot21].segment != kNotHooked) return;
  if (FindResidentCopy() != 0) return;
  // The kit offers the chipsets' modes only where their part stays.
  pcxkit::KeepChipsetTypes(record.chipsets != 0);
  uint16_t home = ResidentHome(ResidentParagraphs());
  record.residentCodeSegment = home;
  record.ownPsp = home;
  record.hotkeyCode = hotkeyCode;
  record.hotkeyScanCode = static_cast<uint8_t>(hotkeyCode);
  record.hotkeyShiftMask = static_cast<uint8_t>(hotkeyCode >> 8);
  record.inDos = dos::InDosAddress();
  record.errorMode = dos::CriticalErrorFlagAddress();
  for (uint8_t slot : kArmOrder) record.savedVectors[slot] = dos::GetVector(kHookedInterrupts[slot]);
  if (home != dos::OwnPsp()) CopyResidentPart(home, ResidentParagraphs());
  for (uint8_t slot : kArmOrder)
    dos::SetVector(kHookedInterrupts[slot], dos::FarPointer{resident::HandlerOffset(slot), home});
}

void StayResident() {
  stream::Flush(stream::StandardOutput());
  uint16_t own = dos::OwnPsp();
  uint16_t home = Own().residentCodeSegment;
  ComplementMark(home);
  farmem::PokeWord(home, RecordField(offsetof(ResidentRecord, residentFlag)), kResidentMarkOn);
  // Loaded high: the copy in upper memory is whole, and this run ends as
  // any program does; DOS gives its memory and environment back.
  if (home != own) dos::Terminate(0);
  // Only the resident part stays: the handlers, the capture, the record
  // and the pop-up stack lie first in the image; the main level, the help
  // and the banner after them are given back.  So is the environment
  // block, as a resident program's is: the removal finds the copy by its
  // mark and releases the blocks its PSP owns, and needs no name.
  uint16_t environment = farmem::PeekWord(own, psp::kEnvironment);
  if (environment != 0 && dos::FreeMemory(environment)) farmem::PokeWord(own, psp::kEnvironment, 0);
  dos::KeepProcess(0, ResidentParagraphs());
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
  uint8_t link = LinkUpperMemory();
  bool released = ReleaseBlocksOf(copyPsp);
  RestoreUpperMemoryLink(link);
  dos::SetCurrentPsp(noted);
  return released ? kRemoved : kNotRemoved;
}
