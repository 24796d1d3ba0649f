// The resident services of the simulated PC: the vector table is the memory
// at 0000:0000, DOS keeps the current PSP and DTA, releases blocks by
// marking their MCB free, and a keep-process call ends the run.  The
// resident record lies in the program's own segment at a fixed offset, and
// the handlers are stand-in offsets: there is no processor to run them.
#include <algorithm>

#include "platform/cpu.h"
#include "platform/dos.h"
#include "platform/memory_chain.h"
#include "platform/resident.h"
#include "platform/sim/internal.h"

namespace {
constexpr uint16_t kRecordOffset = 0x0400;
constexpr uint16_t kFirstHandler = 0x0600;
constexpr uint16_t kHandlerSpacing = 0x10;
constexpr uint16_t kStackTop = 0x1000;
constexpr uint16_t kKeptParagraphs = 0x0120;
constexpr uint16_t kChipsetParagraphs = 0x0030;
constexpr uint16_t kTextPictureParagraphs = 0x0050;
}  // namespace

namespace resident {

// The program writes its record through this pointer: its pages count as
// written from here on.
uint8_t* Record() {
  sim::Machine& m = sim::M();
  uint32_t start = sim::Linear(m.psp, kRecordOffset);
  sim::MemoryAt((start + kRecordCapacity - 1) & 0xFFFFF);
  return &sim::MemoryAt(start);
}
uint16_t RecordOffset() { return kRecordOffset; }
uint16_t HandlerOffset(uint8_t slot) { return static_cast<uint16_t>(kFirstHandler + slot * kHandlerSpacing); }
uint16_t CriticalErrorHandlerOffset() { return kFirstHandler - kHandlerSpacing; }
uint16_t StackTop() { return kStackTop; }
uint16_t KeptParagraphs() { return kKeptParagraphs; }
uint16_t ChipsetParagraphs() { return kChipsetParagraphs; }
uint16_t TextPictureParagraphs() { return kTextPictureParagraphs; }

}  // namespace resident

namespace cpu {

void DisableInterrupts() {
  sim::M().interruptsEnabled = false;
}
void EnableInterrupts() { sim::M().interruptsEnabled = true; }

}  // namespace cpu

namespace dos {

FarPointer GetVector(uint8_t number) {
  return FarPointer{sim::Word(0, static_cast<uint16_t>(number * 4)),
                    sim::Word(0, static_cast<uint16_t>(number * 4 + 2))};
}

void SetVector(uint8_t number, FarPointer handler) {
  sim::SetWord(0, static_cast<uint16_t>(number * 4), handler.offset);
  sim::SetWord(0, static_cast<uint16_t>(number * 4 + 2), handler.segment);
}

FarPointer InDosAddress() { return sim::InDosByte(); }

// The simulated DOS is a DOS 3 or later: the flag is the byte before InDOS.
FarPointer CriticalErrorFlagAddress() {
  FarPointer flag = sim::InDosByte();
  --flag.offset;
  return flag;
}

// DOS refuses a segment that does not follow a valid MCB.
bool FreeMemory(uint16_t segment) {
  uint16_t mcbSegment = static_cast<uint16_t>(segment - 1);
  uint8_t type = sim::Byte(mcbSegment, mcb::kType);
  if (!mcb::IsBlock(type)) return false;
  sim::SetWord(mcbSegment, mcb::kOwner, 0);
  sim::M().freedBlocks.push_back(segment);
  return true;
}

uint16_t LargestFreeBlock() {
  dos::FarPointer list = sim::M().listOfLists;
  uint16_t segment = sim::Word(list.segment, static_cast<uint16_t>(list.offset - 2));
  uint16_t largest = 0;
  for (uint16_t count = 0; count < 4096; ++count) {
    uint8_t type = sim::Byte(segment, mcb::kType);
    if (!mcb::IsBlock(type)) break;
    uint16_t size = sim::Word(segment, mcb::kSize);
    if (sim::Word(segment, mcb::kOwner) == 0) largest = std::max(largest, size);
    if (type == mcb::kLast) break;
    segment = static_cast<uint16_t>(segment + size + 1);
  }
  return largest;
}

bool ResizeMemory(uint16_t segment, uint16_t paragraphs) {
  uint16_t mcbSegment = static_cast<uint16_t>(segment - 1);
  uint8_t type = sim::Byte(mcbSegment, mcb::kType);
  if (!mcb::IsBlock(type) || paragraphs > sim::Word(mcbSegment, mcb::kSize))
    return false;  // growing is not modelled
  sim::SetWord(mcbSegment, mcb::kSize, paragraphs);
  return true;
}

uint16_t GetCurrentPsp() { return sim::M().currentPsp; }
void SetCurrentPsp(uint16_t psp) { sim::M().currentPsp = psp; }
uint8_t DriveAnsweredNow(uint8_t drive) { return drive < 27 ? sim::M().driveAnswers[drive] : 0; }
bool DriveAnswersToItself(uint8_t drive) {
  if (drive == 0) drive = static_cast<uint8_t>(sim::M().currentDirectory[0] - 'A' + 1);
  uint8_t answered = DriveAnsweredNow(drive);
  return answered == 0 || answered == drive;
}
bool IsLocalDrive(uint8_t drive) {
  return drive < 27 && (sim::M().localDrives >> drive & 1) && !(sim::M().networkDrives >> drive & 1);
}
// The simulated arena has no upper memory: a request for upper memory only
// is refused; any other takes the first free block large enough.
uint16_t AllocateMemory(uint16_t paragraphs) {
  if ((sim::M().allocationStrategy & 0xC0) == kUpperMemoryOnly) return 0;
  dos::FarPointer list = sim::M().listOfLists;
  uint16_t segment = sim::Word(list.segment, static_cast<uint16_t>(list.offset - 2));
  for (uint16_t count = 0; count < 4096; ++count) {
    uint8_t type = sim::Byte(segment, mcb::kType);
    if (!mcb::IsBlock(type)) return 0;
    uint16_t size = sim::Word(segment, mcb::kSize);
    if (sim::Word(segment, mcb::kOwner) == 0 && size >= paragraphs) {
      if (size > paragraphs) {
        uint16_t rest = static_cast<uint16_t>(segment + paragraphs + 1);
        sim::SetByte(rest, mcb::kType, type);
        sim::SetWord(rest, mcb::kOwner, 0);
        sim::SetWord(rest, mcb::kSize, static_cast<uint16_t>(size - paragraphs - 1));
        sim::SetByte(segment, mcb::kType, mcb::kMiddle);
        sim::SetWord(segment, mcb::kSize, paragraphs);
      }
      sim::SetWord(segment, mcb::kOwner, sim::M().currentPsp);
      return static_cast<uint16_t>(segment + 1);
    }
    if (type == mcb::kLast) return 0;
    segment = static_cast<uint16_t>(segment + size + 1);
  }
  return 0;
}
uint16_t GetAllocationStrategy() { return sim::M().allocationStrategy; }
void SetAllocationStrategy(uint16_t strategy) { sim::M().allocationStrategy = strategy; }
uint8_t GetUpperMemoryLink() { return sim::M().upperMemoryLink; }
void SetUpperMemoryLink(uint8_t linked) {
  if (sim::M().upperMemoryLink != kNoUpperMemoryLink) sim::M().upperMemoryLink = linked;
}
FarPointer GetDta() { return sim::M().dta; }
void SetDta(FarPointer dta) { sim::M().dta = dta; }

int16_t WriteFar(uint16_t handle, FarPointer buffer, uint16_t count) {
  std::string bytes = sim::Bytes(buffer.segment, buffer.offset, count);
  return Write(handle, bytes.data(), count);
}

void KeepProcess(uint8_t exitCode, uint16_t paragraphs) {
  sim::M().keptParagraphs = paragraphs;
  sim::EndRun(sim::Ending::StayedResident, exitCode);
}

}  // namespace dos
