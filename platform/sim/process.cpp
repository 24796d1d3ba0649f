// DOS's view of programs in the simulated PC: the memory arena of MCBs,
// PSPs and environment blocks, the list of lists, process exit, and the
// run of the program under test.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/dos.h"
#include "platform/memory_chain.h"
#include "platform/sim/internal.h"

namespace sim {
namespace {

// Where DOS keeps its list of lists; the first MCB's segment is the word
// just below it.
constexpr dos::FarPointer kListOfLists{0x0026, 0x0070};
constexpr dos::FarPointer kInDos{0x0010, 0x0070};
constexpr uint16_t kFirstMcb = 0x0100;
constexpr uint16_t kDosOwner = 0x0008;  // DOS's own blocks
constexpr uint16_t kDosBlockParagraphs = 0x00FF;
constexpr uint16_t kShellParagraphs = 0x0100;
constexpr uint16_t kShellEnvironmentParagraphs = 10;  // 160 bytes, DOS's default
constexpr uint16_t kTailCapacity = 126;  // 127 bytes with the CR
constexpr uint8_t kCarriageReturn = 0x0D;
// A BIOS that finds nothing to do for an interrupt returns at once.
constexpr uint8_t kIret = 0xCF;

uint16_t Paragraphs(uint32_t bytes) { return static_cast<uint16_t>(bytes == 0 ? 1 : (bytes + 15) / 16); }

uint16_t EnvironmentBytes(const ProgramImage& image) {
  uint32_t bytes = image.environment.empty() ? 2 : 1;  // the empty entry
  for (const std::string& entry : image.environment) bytes += static_cast<uint32_t>(entry.size()) + 1;
  if (!image.programPath.empty()) bytes += 2 + static_cast<uint32_t>(image.programPath.size()) + 1;
  return static_cast<uint16_t>(bytes);
}

uint16_t EnvironmentParagraphs(const ProgramImage& image) {
  return image.environmentParagraphs ? image.environmentParagraphs : Paragraphs(EnvironmentBytes(image));
}

// The PSP's block and, in the root shell's layout, what follows it.
uint16_t MemoryParagraphs(uint16_t psp, const ProgramImage& image) {
  if (image.memoryParagraphs) return image.memoryParagraphs;
  uint16_t behind = image.environmentBehind ? EnvironmentParagraphs(image) + 1 : 0;
  return static_cast<uint16_t>(kTopOfConventional - psp - behind);
}

// DOS 4 and later name a program's PSP block after its file.
void NameBlock(uint16_t mcbSegment, std::string_view path) {
  size_t slash = path.find_last_of("\\/:");
  std::string_view base = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
  base = base.substr(0, std::min<size_t>(base.find('.'), 8));
  for (uint16_t i = 0; i < 8; ++i)
    SetByte(mcbSegment, mcb_layout::kName + i, i < base.size() ? static_cast<uint8_t>(base[i]) : 0);
}

void BuildStandardWorld() {
  Machine& m = M();
  m.listOfLists = kListOfLists;
  Chain chain = StartChain(kFirstMcb);
  AppendBlock(chain, kDosOwner, kDosBlockParagraphs);
  std::vector<std::string> environment = {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\", "PROMPT=$P$G"};
  m.shellPsp = AppendProgram(chain, ProgramImage{.environment = environment,
                                                 .environmentParagraphs = kShellEnvironmentParagraphs,
                                                 .memoryParagraphs = kShellParagraphs,
                                                 .environmentBehind = true});
  m.psp = AppendProgram(chain, ProgramImage{.parent = m.shellPsp,
                                            .programPath = "C:\\PROGRAM.COM",
                                            .environment = environment});
}

}  // namespace

Machine* current = nullptr;

Machine& FirstMachine() {
  Reset();
  return *current;
}

namespace {

std::unique_ptr<Machine> machine;

// The machine as Reset builds it, kept after the first build: later resets
// copy back only the memory pages written since and the rest of the state
// whole, and open the standard handles afresh, which keeps a fuzz target's
// runs cheap.
std::unique_ptr<Machine> pristine;

void Build() {
  machine = std::make_unique<Machine>();
  current = machine.get();
  for (uint16_t vector = 0; vector < 256; ++vector) {
    SetWord(0, vector * 4, kBiosIret.offset);
    SetWord(0, vector * 4 + 2, kBiosIret.segment);
  }
  SetByte(kBiosIret.segment, kBiosIret.offset, kIret);
  SetWord(bda::kSegment, bda::kMemorySize, 640);
  SetTextMode(3, 80, 24);
  // The other adapter's memory holds blanks too, as after power-on.
  SetTextMode(video::kMonoTextMode, 80, 24);
  SetTextMode(3, 80, 24);
  SetTime(10, 0);
  M().portValues[0x61] = 0x30;
  OpenStandardHandles();
  BuildStandardWorld();
}

}  // namespace

void Reset() {
  if (!pristine) {
    Build();
    pristine = std::make_unique<Machine>();
    static_cast<MachineState&>(*pristine) = *machine;
    pristine->memory = machine->memory;
    machine->writtenPages = {};
    return;
  }
  Machine& m = *machine;
  for (uint32_t page = 0; page < m.writtenPages.size(); ++page)
    if (m.writtenPages[page])
      std::memcpy(&m.memory[page * kPageBytes], &pristine->memory[page * kPageBytes], kPageBytes);
  m.writtenPages = {};
  static_cast<MachineState&>(m) = *pristine;
  m.heap.clear();
  OpenStandardHandles();
}

bool EndedByItself() {
  Ending ending = M().ending;
  return ending == Ending::Exited || ending == Ending::Returned || ending == Ending::StayedResident;
}

bool MemoryIsAsBuilt() { return pristine && machine->memory == pristine->memory; }

// ---------------------------------------------------------------------------

void AddMcb(uint16_t segment, uint8_t type, uint16_t owner, uint16_t size) {
  for (uint16_t i = 0; i < 16; ++i) SetByte(segment, i, 0);
  SetByte(segment, mcb::kType, type);
  SetWord(segment, mcb::kOwner, owner);
  SetWord(segment, mcb::kSize, size);
}

void SetFirstMcb(uint16_t segment) {
  const dos::FarPointer& list = M().listOfLists;
  SetWord(list.segment, static_cast<uint16_t>(list.offset - 2), segment);
}

uint16_t PutEnvironment(uint16_t segment, const std::vector<std::string>& entries,
                        std::string_view programPath) {
  std::string block;
  for (const std::string& entry : entries) block += entry + '\0';
  // The empty entry ends the list; with no entries at all DOS still writes
  // two NULs, which is what programs look for.
  block += entries.empty() ? std::string(2, '\0') : std::string(1, '\0');
  if (!programPath.empty()) block += std::string("\x01\x00", 2) + std::string(programPath) + '\0';
  uint16_t mcbSegment = static_cast<uint16_t>(segment - 1);
  uint8_t type = Byte(mcbSegment, mcb::kType);
  if (mcb::IsBlock(type) && Word(mcbSegment, mcb::kSize) * 16u < block.size())
    throw std::length_error("environment larger than its block");
  PutBytes(segment, 0, block);
  return static_cast<uint16_t>(block.size());
}

std::vector<std::string> ReadEnvironment(uint16_t segment) {
  std::vector<std::string> entries;
  uint16_t offset = 0;
  while (Byte(segment, offset) != 0 && offset < 0x8000) {
    std::string entry;
    while (Byte(segment, offset) != 0) entry += static_cast<char>(Byte(segment, offset++));
    entries.push_back(entry);
    ++offset;
  }
  return entries;
}

std::string EnvironmentProgramPath(uint16_t segment) {
  uint16_t offset = 0;
  while (Word(segment, offset) != 0) {
    if (++offset == 0x8000) return {};
  }
  offset += 2;
  if (Word(segment, offset) == 0) return {};
  std::string path;
  for (offset += 2; Byte(segment, offset) != 0; ++offset) path += static_cast<char>(Byte(segment, offset));
  return path;
}

uint16_t EnvironmentOf(uint16_t psp) { return Word(psp, psp::kEnvironment); }

void PutPsp(uint16_t psp, uint16_t parent, uint16_t environment, uint16_t topOfMemory,
            std::string_view commandTail) {
  for (uint16_t i = 0; i < 0x100; ++i) SetByte(psp, i, 0);
  PutBytes(psp, psp::kInt20, "\xCD\x20");
  SetWord(psp, psp_layout::kTopOfMemory, topOfMemory);
  SetWord(psp, psp::kParent, parent);
  // Handles 0 to 2 on CON, 3 on AUX, 4 on PRN, as COMMAND.COM passes them.
  PutBytes(psp, psp_layout::kHandleTable, "\x01\x01\x01\x00\x02");
  for (uint16_t i = 5; i < kHandleCount; ++i) SetByte(psp, psp_layout::kHandleTable + i, 0xFF);
  SetWord(psp, psp::kEnvironment, environment);
  SetWord(psp, psp_layout::kHandleTableSize, kHandleCount);
  SetWord(psp, psp_layout::kHandleTablePointer, psp_layout::kHandleTable);
  SetWord(psp, psp_layout::kHandleTablePointer + 2, psp);
  PutBytes(psp, psp_layout::kDosCall, "\xCD\x21\xCB");
  PutBytes(psp, psp_layout::kFcb1 + 1, std::string(11, ' '));
  PutBytes(psp, psp_layout::kFcb2 + 1, std::string(11, ' '));
  WriteCommandTail(psp, commandTail);
}

void WriteCommandTail(uint16_t psp, std::string_view commandTail) {
  commandTail = commandTail.substr(0, kTailCapacity);
  SetByte(psp, psp::kTailLength, static_cast<uint8_t>(commandTail.size()));
  PutBytes(psp, psp::kTail, commandTail);
  SetByte(psp, static_cast<uint16_t>(psp::kTail + commandTail.size()), kCarriageReturn);
}

void PutProgram(uint16_t psp, const ProgramImage& image) {
  uint16_t environmentParagraphs = EnvironmentParagraphs(image);
  uint16_t memoryParagraphs = MemoryParagraphs(psp, image);
  uint16_t pspMcb = static_cast<uint16_t>(psp - 1);
  uint16_t environment = image.environmentBehind ? static_cast<uint16_t>(psp + memoryParagraphs + 1)
                                                 : static_cast<uint16_t>(pspMcb - environmentParagraphs);
  uint16_t environmentMcb = static_cast<uint16_t>(environment - 1);
  AddMcb(environmentMcb, image.environmentBehind ? mcb::kLast : mcb::kMiddle, psp, environmentParagraphs);
  AddMcb(pspMcb, image.environmentBehind ? mcb::kMiddle : mcb::kLast, psp, memoryParagraphs);
  NameBlock(pspMcb, image.programPath);
  PutEnvironment(environment, image.environment, image.programPath);
  PutPsp(psp, image.parent ? image.parent : psp, environment,
         static_cast<uint16_t>(psp + memoryParagraphs), image.commandTail);
}

void PutProgram(uint16_t psp, std::string_view commandTail, std::string_view programPath,
                const std::vector<std::string>& environment, uint16_t parent) {
  PutProgram(psp, ProgramImage{.parent = parent,
                               .commandTail = commandTail,
                               .programPath = programPath,
                               .environment = environment});
}

Chain StartChain(uint16_t firstMcb) {
  SetFirstMcb(firstMcb);
  return Chain{firstMcb, 0};
}

uint16_t AppendBlock(Chain& chain, uint16_t owner, uint16_t paragraphs) {
  if (chain.last) SetByte(chain.last, mcb::kType, mcb::kMiddle);
  AddMcb(chain.next, mcb::kLast, owner, paragraphs);
  chain.last = chain.next;
  chain.next = static_cast<uint16_t>(chain.next + paragraphs + 1);
  return static_cast<uint16_t>(chain.last + 1);
}

uint16_t AppendProgram(Chain& chain, const ProgramImage& image) {
  if (chain.last) SetByte(chain.last, mcb::kType, mcb::kMiddle);
  uint16_t environmentParagraphs = EnvironmentParagraphs(image);
  uint16_t psp = image.environmentBehind ? static_cast<uint16_t>(chain.next + 1)
                                         : static_cast<uint16_t>(chain.next + environmentParagraphs + 2);
  PutProgram(psp, image);
  uint16_t memoryParagraphs = MemoryParagraphs(psp, image);
  chain.last = image.environmentBehind ? static_cast<uint16_t>(psp + memoryParagraphs)
                                       : static_cast<uint16_t>(psp - 1);
  chain.next = static_cast<uint16_t>(chain.last + Word(chain.last, mcb::kSize) + 1);
  return psp;
}

// ---------------------------------------------------------------------------

namespace {

// Where EndRun jumps: the landing (a buffer of __builtin_setjmp) of the run
// under way, if any.  RunEntry puts back the one before when it leaves,
// also when an exception of a test's own passes.
void** runEnd = nullptr;

struct RunUnderWay {
  void** outer;
  explicit RunUnderWay(void** end) : outer(runEnd) { runEnd = end; }
  ~RunUnderWay() { runEnd = outer; }
};

}  // namespace

// Left out of the address sanitizer's work, as is dos::Terminate.  The
// sanitizer clears the shadow of the whole stack before every call of a
// function that does not return, and both are such functions, so the jump
// needs no clearing of its own: the builtin jump, unlike std::longjmp, has
// no hook that would clear it a second time (a system call each, the
// largest cost of a short run).
__attribute__((no_sanitize("address"))) void EndRun(Ending ending, int exitCode) {
  if (runEnd == nullptr) throw std::logic_error("a program ended outside RunEntry");
  Machine& m = M();
  m.ending = ending;
  m.exitCode = exitCode;
  __builtin_longjmp(runEnd, 1);
}

int RunEntry(const std::function<void()>& entry, std::string_view commandTail) {
  Machine& m = M();
  WriteCommandTail(m.psp, commandTail);
  OpenStandardHandles();
  m.ending = Ending::NotRun;
  m.exitCode = -1;
  m.currentPsp = m.psp;
  m.dta = dos::FarPointer{psp::kTailLength, m.psp};
  void* end[5];
  RunUnderWay run(end);
  if (__builtin_setjmp(end) == 0) {
    entry();
    m.ending = Ending::Returned;
  }
  OpenStandardHandles();
  return m.exitCode;
}

dos::FarPointer InDosByte() { return kInDos; }

}  // namespace sim

namespace dos {

uint16_t OwnPsp() { return sim::M().psp; }

FarPointer ListOfLists() { return sim::M().listOfLists; }

__attribute__((no_sanitize("address"))) void Terminate(uint8_t exitCode) {
  sim::EndRun(sim::Ending::Exited, exitCode);
}

}  // namespace dos
