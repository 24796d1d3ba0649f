// The resident assembly run in an x86 emulator (Unicorn, 16-bit real mode)
// on the simulated PC itself: its conventional and upper memory are the
// emulator's memory, the window at A000h answers through the adapter model,
// IN and OUT reach the simulated ports, and INT 10h and 21h the simulated
// BIOS and DOS.  The image lies at kImageSegment:0100h, CS = DS = ES = SS,
// as KLIX's resident part runs in its own .COM segment.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct uc_struct;

namespace asmcheck {

constexpr uint16_t kImageSegment = 0x8000;
constexpr uint16_t kArenaStart = 0x4000;  // the routines' arguments, past the image
constexpr uint16_t kArenaEnd = 0xE000;
constexpr uint16_t kStackTop = 0xFFF0;
// Where the saved vectors of the handlers' tests point: an IRET for each
// slot, which the checker watches.
constexpr uint16_t kChainSegment = 0xF000;
constexpr uint16_t kChainOffset = 0x1000;

// The registers a handler is entered with and leaves with.
struct Registers {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0, esi = 0, edi = 0, ebp = 0;
  uint16_t ds = 0, es = 0, fs = 0, gs = 0;
  uint16_t flags = 0x0202;
};

// Which branches and instructions of the image ran, since the emulator
// was made.
struct Coverage {
  std::vector<uint8_t> executed = std::vector<uint8_t>(0x10000);
  std::vector<uint64_t> runs = std::vector<uint64_t>(0x10000);  // times each address ran
  std::map<uint16_t, std::pair<bool, bool>> outcomes;  // branch address: taken seen, not taken seen
};

class Emulator {
 public:
  // One emulator for the process, built over sim::M() on first use.
  static Emulator& Get();

  // A fresh image in the segment and an empty arena: call after
  // sim::Reset() and before a case's first call.
  void Load();

  // Near memory of the image's segment.
  uint16_t Put(const void* bytes, uint16_t count);  // into the arena
  uint16_t Put(const std::string& bytes) { return Put(bytes.data(), static_cast<uint16_t>(bytes.size())); }
  uint16_t Reserve(uint16_t count, uint8_t fill = 0);
  // A near jump over the first bytes of `routine` to `to`, until the next
  // Load: the handlers' tests put the checker's stand-ins in place of the
  // pop-up's routines so.
  void Redirect(const std::string& routine, const std::string& to);
  std::string Read(uint16_t offset, uint32_t count) const;
  void Write(uint16_t offset, const void* bytes, uint16_t count);
  uint8_t Byte(uint16_t offset) const;
  uint16_t Word(uint16_t offset) const;

  // Calls a routine as compiled -mregparm=3 code does: the first three
  // arguments in EAX, EDX, ECX, the others as dwords on the stack, calll,
  // DS = ES = SS, the direction flag clear.  Returns EAX.  Throws
  // std::runtime_error naming the routine when it faults, runs away, or
  // returns with EBX, ESI, EDI, EBP, ESP, a segment register or the
  // direction flag changed.
  uint32_t Call(const std::string& routine, const std::vector<uint32_t>& arguments);

  // Enters a handler as the CPU does an interrupt: flags, CS and IP pushed
  // on the stack at SS:SP (in the image's segment), IF cleared; runs until
  // it returns to the interrupted code.  Returns the registers then, and
  // in *flagsLeft the word left on the stack by a far return (25h, 26h).
  Registers Interrupt(const std::string& handler, const Registers& in, uint16_t sp = kStackTop,
                      uint16_t* flagsLeft = nullptr);

  // INT n of the code under test other than 10h and 21h, and the IRETs of
  // the saved vectors (chained(slot)), are the test's to answer; a call
  // without an answer fails the run.  Both may change the registers.
  std::function<bool(uint8_t number)> onInterrupt;
  std::function<void(int slot)> onChained;

  uint32_t Reg(int reg) const;
  void SetReg(int reg, uint32_t value);
  // The flags word an IRET will pop, SP bytes into the current stack.
  uint16_t StackWord(uint16_t sp) const;
  void SetStackWord(uint16_t sp, uint16_t value);

  // With tracing (the default) every instruction is counted and its
  // address and branch outcome recorded; without, the code runs several
  // times faster and only the results count.
  void SetTracing(bool on);

  // While watched, the writes to the vector table (0000:0000 to 03FFh)
  // made with interrupts enabled are counted.
  void WatchVectorTable(bool on);
  uint32_t vectorWritesWithInterruptsOn = 0;

  uint64_t lastInstructions = 0;  // of the last Call or Interrupt, traced
  Coverage coverage;

 private:
  Emulator();
  void Run(uint16_t ip, const std::string& what);
  friend struct Hooks;
  uc_struct* uc_ = nullptr;
  uint16_t arenaNext_ = kArenaStart;
  std::vector<uint16_t> redirected_;
  int32_t pendingBranch_ = -1;
  std::vector<int32_t> branchAt_ = std::vector<int32_t>(0x10000, -1);
  std::string fault_;
  bool returned_ = false;
  uint16_t returnAddress_ = 0;
  bool tracing_ = false;
  uint64_t codeHook_ = 0;
  uint64_t vectorHook_ = 0;
};

}  // namespace asmcheck
