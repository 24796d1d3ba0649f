/*
 * Runs routines of the resident image in a 16-bit Unicorn x86 engine whose memory is the simulated
 * machine's own, so that the assembly and the C++ work on the same bytes. Load puts a fresh image
 * in its segment, then Call or Interrupt sets up registers and a stack frame and hands over to
 * Run, which ends when the routine gets to CheckerReturn. Meanwhile the callbacks in Hooks pass
 * graphics memory, ports and interrupts to the simulation and record coverage. A callback that
 * cannot go on leaves a text in fault_ and stops the engine, and Run turns that into an exception.
 */
#include "tests/unit/asm/emulator.h"

#include <unicorn/unicorn.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/ports.h"
#include "platform/sim/machine.h"
#include "tests/unit/asm/image.h"
#include "tests/unit/asm/routines.h"
#include "tests/unit/asm/services.h"

namespace asmcheck {
namespace {

constexpr uint32_t kImageLinear = static_cast<uint32_t>(kImageSegment) << 4;
constexpr uint32_t kWindowLinear = 0xA0000;
// A000h to BFFFh: the graphics window, and in text modes the text buffer
// too, which the adapter's memory map decides (sim::GraphicsMemoryRead).
constexpr uint32_t kWindowBytes = 0x20000;
// Offsets in the image count from the start of its segment, so the first byte of Image::bytes
// stands at 100h, as in a .COM program.
constexpr uint16_t kImageOrigin = 0x100;
constexpr uint32_t kFlagDirection = 0x0400;
constexpr uint32_t kFlagInterrupt = 0x0200;
// A routine that runs away: traced, past this many instructions (a whole
// capture of the largest screen takes about 25 million); untraced, past
// this many microseconds (a few hundred milliseconds at most).
constexpr uint64_t kInstructionLimit = 50'000'000;
constexpr uint64_t kUntracedLimitMicroseconds = 3'000'000;
// Each slot is a single byte of code, so the address reached is enough to tell which saved vector
// was chained to.
constexpr int kChainSlots = 16;
// The values the callee-saved registers carry into a call.
constexpr uint32_t kKeptEbx = 0x5A5A1234, kKeptEsi = 0xA5A55678, kKeptEdi = 0x3C3C9ABC, kKeptEbp = 0xC3C3DEF0;

void Check(uc_err err, const char* what) {
  if (err != UC_ERR_OK) throw std::runtime_error(std::string(what) + ": " + uc_strerror(err));
}

// The adapter answers first; plain memory counts only where GraphicsMemoryRead gives no value.
uint8_t WindowByte(uint32_t linear) {
  return sim::GraphicsMemoryRead(linear).value_or(sim::M().memory[linear]);
}


}  // namespace

struct Hooks {
  // Wider reads are put together from single bytes, lowest address first: 34h followed by 12h
  // gives 1234h. Each byte asks the adapter anew.
  static uint64_t WindowRead(uc_engine*, uint64_t offset, unsigned size, void*) {
    uint64_t value = 0;
    for (unsigned i = 0; i < size; ++i)
      value |= static_cast<uint64_t>(WindowByte(static_cast<uint32_t>(kWindowLinear + offset + i))) << (8 * i);
    return value;
  }
  static void WindowWrite(uc_engine*, uint64_t offset, unsigned size, uint64_t value, void*) {
    for (unsigned i = 0; i < size; ++i)
      sim::MemoryAt(static_cast<uint32_t>(kWindowLinear + offset + i)) = static_cast<uint8_t>(value >> (8 * i));
  }
  static uint32_t In(uc_engine*, uint32_t port, int size, void*) {
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<uint32_t>(ports::In(static_cast<uint16_t>(port + i))) << (8 * i);
    return value;
  }
  // A word goes out as two bytes to neighbouring ports, low byte first: 0F02h to port 3CEh writes
  // 02h to 3CEh and 0Fh to 3CFh. In splits its reads the same way.
  static void Out(uc_engine*, uint32_t port, int size, uint32_t value, void*) {
    for (int i = 0; i < size; ++i) ports::Out(static_cast<uint16_t>(port + i), static_cast<uint8_t>(value >> (8 * i)));
  }
  // Unicorn calls this before each instruction of the image's segment while tracing is on. Which
  // way a jump went shows only at the instruction after it, so pendingBranch_ carries the jump's
  // index from one call to the next, and a negative value means that none is waiting.
  static void Code(uc_engine* uc, uint64_t address, uint32_t, void* self) {
    Emulator& e = *static_cast<Emulator*>(self);
    uint16_t offset = static_cast<uint16_t>(address - kImageLinear);
    // The checker's stand-ins (the last code of the image) are not counted.
    if (offset < e.returnAddress_ || offset >= TheImage().codeEnd) {
      ++e.lastInstructions;
      ++e.coverage.runs[offset];
    }
    e.coverage.executed[offset] = 1;
    if (e.pendingBranch_ >= 0) {
      const Branch& branch = TheImage().branches[static_cast<size_t>(e.pendingBranch_)];
      auto& seen = e.coverage.outcomes[branch.at];
      if (offset == branch.taken) seen.first = true;
      if (offset == branch.next) seen.second = true;
      e.pendingBranch_ = -1;
    }
    e.pendingBranch_ = e.branchAt_[offset];
    // Stopping here leaves returned_ false, by which Run knows a runaway routine from one that
    // came back.
    if (e.lastInstructions > kInstructionLimit) uc_emu_stop(uc);
    // The engine stops before the instruction at the return address runs, so the registers are
    // still as the routine left them when Call and Interrupt read them.
    if (offset == e.returnAddress_) {
      e.returned_ = true;
      uc_emu_stop(uc);
    }
  }
  // Counts writes to the vector table made while the interrupt flag is set, when an interrupt
  // could find a vector half changed.
  static void VectorWrite(uc_engine*, uc_mem_type, uint64_t, int, int64_t, void* self) {
    Emulator& e = *static_cast<Emulator*>(self);
    if (e.Reg(UC_X86_REG_EFLAGS) & kFlagInterrupt) ++e.vectorWritesWithInterruptsOn;
  }
  // Runs when a handler jumps on to a saved vector. The slot is the distance from the first chain
  // byte; after onChained the IRET that Load put there returns to whoever raised the interrupt.
  // Without an onChained the jump is a fault.
  static void Chain(uc_engine*, uint64_t address, uint32_t, void* self) {
    Emulator& e = *static_cast<Emulator*>(self);
    int slot = static_cast<int>((address - (static_cast<uint32_t>(kChainSegment) << 4) - kChainOffset));
    if (!e.onChained) {
      e.fault_ = "chained to saved vector slot " + std::to_string(slot) + ", which the test does not expect";
      uc_emu_stop(e.uc_);
      return;
    }
    e.onChained(slot);
  }
  // Receives software interrupts and processor exceptions alike. DOS and video calls go to their
  // services first, and onInterrupt gets whatever those leave unanswered; a number nobody answers
  // ends the run. C++ exceptions are caught here because they must not unwind through Unicorn's C
  // code, so their text travels in fault_ instead.
  static void Interrupt(uc_engine* uc, uint32_t number, void* self) {
    Emulator& e = *static_cast<Emulator*>(self);
    bool answered = false;
    try {
      if (number == 0x21) answered = ServeDos(e);
      else if (number == 0x10) answered = ServeVideo(e);
      if (!answered && e.onInterrupt) answered = e.onInterrupt(static_cast<uint8_t>(number));
    } catch (const std::exception& error) {
      e.fault_ = std::string("int ") + std::to_string(number) + ": " + error.what();
      uc_emu_stop(uc);
      return;
    }
    if (!answered) {
      char text[96];
      std::snprintf(text, sizeof text, "interrupt or exception %02Xh (AX = %04Xh) at %04X:%04X", number,
                    e.Reg(UC_X86_REG_AX), e.Reg(UC_X86_REG_CS), e.Reg(UC_X86_REG_IP));
      e.fault_ = text;
      uc_emu_stop(uc);
    }
  }

};

// One engine serves the whole process, so coverage adds up over all tests, while Load renews the
// image, the arena and the two callbacks.
Emulator& Emulator::Get() {
  static Emulator emulator;
  return emulator;
}

Emulator::Emulator() {
  Check(uc_open(UC_ARCH_X86, UC_MODE_16, &uc_), "uc_open");
  // The engine works directly on this array, so it must keep its address as long as the emulator
  // lives. Only A0000h to BFFFFh is left out of the direct mapping, because reads there depend on
  // the adapter's state.
  uint8_t* memory = sim::M().memory.data();
  Check(uc_mem_map_ptr(uc_, 0, kWindowLinear, UC_PROT_ALL, memory), "map conventional memory");
  Check(uc_mmio_map(uc_, kWindowLinear, kWindowBytes, &Hooks::WindowRead, this, &Hooks::WindowWrite, this),
        "map the graphics window");
  Check(uc_mem_map_ptr(uc_, kWindowLinear + kWindowBytes, sim::kMemoryBytes - kWindowLinear - kWindowBytes,
                       UC_PROT_ALL, memory + kWindowLinear + kWindowBytes),
        "map upper memory");
  const Image& image = TheImage();
  returnAddress_ = SymbolAddress(routine::kCheckerReturn);
  if (image.bytes.size() + kImageOrigin > kArenaStart) throw std::logic_error("the image reaches into the arena");
  for (size_t i = 0; i < image.branches.size(); ++i) branchAt_[image.branches[i].at] = static_cast<int32_t>(i);
  SetTracing(true);
  uc_hook hook;
  uint32_t chain = (static_cast<uint32_t>(kChainSegment) << 4) + kChainOffset;
  Check(uc_hook_add(uc_, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&Hooks::Chain), this, chain,
                    chain + kChainSlots - 1),
        "chain hook");
  // A range whose start lies above its end, here 1 and 0, tells Unicorn to call the hook at any
  // address.
  Check(uc_hook_add(uc_, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(&Hooks::Interrupt), this, 1, 0),
        "interrupt hook");
  Check(uc_hook_add(uc_, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(&Hooks::In), this, 1, 0, UC_X86_INS_IN),
        "IN hook");
  Check(uc_hook_add(uc_, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(&Hooks::Out), this, 1, 0, UC_X86_INS_OUT),
        "OUT hook");
}

// Without tracing there is no call per instruction, hence no coverage and no instruction count,
// and Run falls back on a time limit. The early return keeps a second hook from being added, which
// would count each instruction twice.
void Emulator::SetTracing(bool on) {
  if (on == tracing_) return;
  if (on) {
    uc_hook hook;
    Check(uc_hook_add(uc_, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&Hooks::Code), this, kImageLinear,
                      kImageLinear + 0xFFFF),
          "code hook");
    codeHook_ = hook;
  } else {
    Check(uc_hook_del(uc_, codeHook_), "removing the code hook");
  }
  tracing_ = on;
}

// The count starts again at zero only when watching is switched on or off; asking for the present
// state leaves it alone.
void Emulator::WatchVectorTable(bool on) {
  if (on == (vectorHook_ != 0)) return;
  if (on) {
    uc_hook hook;
    Check(uc_hook_add(uc_, &hook, UC_HOOK_MEM_WRITE, reinterpret_cast<void*>(&Hooks::VectorWrite), this, 0, 0x3FF),
          "vector table hook");
    vectorHook_ = hook;
  } else {
    Check(uc_hook_del(uc_, vectorHook_), "removing the vector table hook");
    vectorHook_ = 0;
  }
  vectorWritesWithInterruptsOn = 0;
}

// Clears the whole 64 KB segment before copying the image, so data and stack of an earlier case do
// not leak into the next. Offsets handed out by Reserve or Put, redirections and callbacks from
// before do not outlive this call, so they are set up after it.
void Emulator::Load() {
  const Image& image = TheImage();
  // The whole megabyte counts as written, so that the next sim::Reset puts
  // back whatever the emulated code changed.
  sim::WritableRange(0, sim::kMemoryBytes);
  std::memset(&sim::M().memory[kImageLinear], 0, 0x10000);
  std::memcpy(&sim::M().memory[kImageLinear + kImageOrigin], image.bytes.data(), image.bytes.size());
  uint32_t chain = (static_cast<uint32_t>(kChainSegment) << 4) + kChainOffset;
  std::memset(&sim::M().memory[chain], 0xCF, kChainSlots);  // IRET
  // ASMCHECK_MUTATE=offset (hex): the conditional jump there turned round,
  // to see that the checks notice (tools/mutate_resident.py).
  if (const char* mutate = std::getenv("ASMCHECK_MUTATE")) {
    // Opposite conditions differ in the lowest bit of the opcode: 74h (JZ) becomes 75h (JNZ), and
    // 0Fh 84h becomes 0Fh 85h. The third form has an operand size prefix in front.
    uint8_t* at = &sim::M().memory[kImageLinear + std::strtoul(mutate, nullptr, 16)];
    if (*at >= 0x70 && *at <= 0x7F) *at ^= 1;                                   // short jcc
    else if (at[0] == 0x0F && at[1] >= 0x80 && at[1] <= 0x8F) at[1] ^= 1;       // near jcc
    else if (at[0] == 0x66 && at[1] == 0x0F && at[2] >= 0x80 && at[2] <= 0x8F) at[2] ^= 1;
    else throw std::logic_error(std::string("no conditional jump to turn round at ") + mutate);
  }
  // The translated code of a redirected routine goes with the jump.
  for (uint16_t at : redirected_) Check(uc_ctl_remove_cache(uc_, kImageLinear + at, kImageLinear + at + 3u), "a jump taken out");
  redirected_.clear();
  arenaNext_ = kArenaStart;
  onInterrupt = nullptr;
  onChained = nullptr;
}

// Hands out space from the arena, filled with the given byte, and moves the next start up to a
// multiple of 16: 5 bytes taken at 8000h leave the next block at 8010h. Nothing is given back
// singly; Load frees the whole arena.
uint16_t Emulator::Reserve(uint16_t count, uint8_t fill) {
  if (arenaNext_ + count > kArenaEnd) throw std::logic_error("the checker's arena is full");
  uint16_t at = arenaNext_;
  std::memset(&sim::M().memory[kImageLinear + at], fill, count);
  arenaNext_ = static_cast<uint16_t>((arenaNext_ + count + 15) & ~15);
  return at;
}

// Overwrites the routine's first three bytes with a near jump, whose distance counts from the byte
// after it, modulo 64 KB: from 0200h to 0180h it is 0180h - 0203h = FF7Dh. Unicorn may hold
// translated code for the old bytes, so that is dropped too. The jump stays until the next Load.
void Emulator::Redirect(const std::string& routine, const std::string& to) {
  uint16_t at = SymbolAddress(routine);
  uint16_t distance = static_cast<uint16_t>(SymbolAddress(to) - (at + 3));
  const uint8_t jump[3] = {0xE9, static_cast<uint8_t>(distance), static_cast<uint8_t>(distance >> 8)};
  Check(uc_mem_write(uc_, kImageLinear + at, jump, sizeof jump), "a jump put in");
  Check(uc_ctl_remove_cache(uc_, kImageLinear + at, kImageLinear + at + 3u), "a jump put in");
  redirected_.push_back(at);
}

uint16_t Emulator::Put(const void* bytes, uint16_t count) {
  uint16_t at = Reserve(count);
  Write(at, bytes, count);
  return at;
}

std::string Emulator::Read(uint16_t offset, uint32_t count) const {
  return std::string(reinterpret_cast<const char*>(&sim::M().memory[kImageLinear + offset]), count);
}
void Emulator::Write(uint16_t offset, const void* bytes, uint16_t count) {
  std::memcpy(&sim::M().memory[kImageLinear + offset], bytes, count);
}
uint8_t Emulator::Byte(uint16_t offset) const { return sim::M().memory[kImageLinear + offset]; }
// The high byte's offset wraps within the segment, so a word at FFFFh takes it from offset 0.
uint16_t Emulator::Word(uint16_t offset) const {
  return static_cast<uint16_t>(Byte(offset) | Byte(static_cast<uint16_t>(offset + 1)) << 8);
}

uint32_t Emulator::Reg(int reg) const {
  // Unicorn fills in only as many bytes as the register has, so the zero start makes narrow
  // registers come out zero-extended.
  uint64_t value = 0;
  uc_reg_read(uc_, reg, &value);
  return static_cast<uint32_t>(value);
}
void Emulator::SetReg(int reg, uint32_t value) {
  uint64_t wide = value;
  uc_reg_write(uc_, reg, &wide);
}
// The offset counts from the present stack pointer: 0 is the word on top, 2 the one above it.
uint16_t Emulator::StackWord(uint16_t sp) const {
  uint16_t ss = static_cast<uint16_t>(Reg(UC_X86_REG_SS));
  return sim::Word(ss, static_cast<uint16_t>(Reg(UC_X86_REG_SP) + sp));
}
void Emulator::SetStackWord(uint16_t sp, uint16_t value) {
  uint16_t ss = static_cast<uint16_t>(Reg(UC_X86_REG_SS));
  sim::SetWord(ss, static_cast<uint16_t>(Reg(UC_X86_REG_SP) + sp), value);
}

// Starts at an offset in the image's segment and returns only if the routine came back to
// CheckerReturn; every other end throws. The start address is linear, so CS must already hold the
// image's segment, which both callers see to.
void Emulator::Run(uint16_t ip, const std::string& what) {
  fault_.clear();
  returned_ = false;
  pendingBranch_ = -1;
  lastInstructions = 0;
  // Untraced, the emulator itself stops at the return address.
  uint64_t until = tracing_ ? 0 : kImageLinear + returnAddress_;
  uc_err err = uc_emu_start(uc_, kImageLinear + ip, until, tracing_ ? 0 : kUntracedLimitMicroseconds, 0);
  // Reaching the time limit is no error to Unicorn, so the instruction pointer has to tell a
  // return from a timeout.
  if (!tracing_) returned_ = err == UC_ERR_OK && fault_.empty() && Reg(UC_X86_REG_IP) == returnAddress_;
  // The fault comes first because a callback's stop lets uc_emu_start report success.
  if (!fault_.empty()) throw std::runtime_error(what + ": " + fault_);
  if (err != UC_ERR_OK) {
    char text[64];
    std::snprintf(text, sizeof text, " at %04X:%04X", Reg(UC_X86_REG_CS), Reg(UC_X86_REG_IP));
    throw std::runtime_error(what + ": " + uc_strerror(err) + text + " in " +
                             RoutineAt(static_cast<uint16_t>(Reg(UC_X86_REG_IP))));
  }
  if (!returned_)
    throw std::runtime_error(what + (tracing_ ? ": ran past " + std::to_string(kInstructionLimit) + " instructions"
                                              : ": ran longer than " + std::to_string(kUntracedLimitMicroseconds / 1000) + " ms") +
                             ", at " + RoutineAt(static_cast<uint16_t>(Reg(UC_X86_REG_IP))));
}

// Calls a routine with its first three arguments in EAX, EDX and ECX and the others on the stack
// as 32-bit values, the last pushed first. With five arguments the fifth lies at kStackTop - 4,
// the fourth at kStackTop - 8 and the return address at kStackTop - 12. The stack arguments are
// the caller's to remove, so ESP must come back as kStackTop - 8.
uint32_t Emulator::Call(const std::string& name, const std::vector<uint32_t>& arguments) {
  uint16_t entry = SymbolAddress(name);
  for (int reg : {UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS, UC_X86_REG_FS, UC_X86_REG_GS})
    SetReg(reg, kImageSegment);
  uint16_t sp = kStackTop;
  for (size_t i = arguments.size(); i > 3; --i) {
    sp = static_cast<uint16_t>(sp - 4);
    sim::SetWord(kImageSegment, sp, static_cast<uint16_t>(arguments[i - 1]));
    sim::SetWord(kImageSegment, static_cast<uint16_t>(sp + 2), static_cast<uint16_t>(arguments[i - 1] >> 16));
  }
  sp = static_cast<uint16_t>(sp - 4);  // calll: a 32-bit return address
  sim::SetWord(kImageSegment, sp, SymbolAddress(routine::kCheckerReturn));
  sim::SetWord(kImageSegment, static_cast<uint16_t>(sp + 2), 0);
  const uint16_t spAfter = static_cast<uint16_t>(sp + 4);
  SetReg(UC_X86_REG_ESP, sp);
  // Argument registers the call does not use get a conspicuous value, so the outcome does not hang
  // on what the previous call left in them.
  SetReg(UC_X86_REG_EAX, arguments.size() > 0 ? arguments[0] : 0xDEADBEEF);
  SetReg(UC_X86_REG_EDX, arguments.size() > 1 ? arguments[1] : 0xDEADBEEF);
  SetReg(UC_X86_REG_ECX, arguments.size() > 2 ? arguments[2] : 0xDEADBEEF);
  SetReg(UC_X86_REG_EBX, kKeptEbx);
  SetReg(UC_X86_REG_ESI, kKeptEsi);
  SetReg(UC_X86_REG_EDI, kKeptEdi);
  SetReg(UC_X86_REG_EBP, kKeptEbp);
  // Interrupts on and the direction flag clear; bit 1 is always set on x86.
  SetReg(UC_X86_REG_EFLAGS, 0x0202);
  Run(entry, name);

  // All differences are gathered before throwing, so one message names every register at fault.
  // EAX, ECX and EDX may change freely.
  std::string broken;
  auto kept = [&](const char* reg, uint32_t now, uint32_t was) {
    if (now != was) {
      char text[64];
      std::snprintf(text, sizeof text, " %s %08X (was %08X)", reg, now, was);
      broken += text;
    }
  };
  kept("EBX", Reg(UC_X86_REG_EBX), kKeptEbx);
  kept("ESI", Reg(UC_X86_REG_ESI), kKeptEsi);
  kept("EDI", Reg(UC_X86_REG_EDI), kKeptEdi);
  kept("EBP", Reg(UC_X86_REG_EBP), kKeptEbp);
  kept("ESP", Reg(UC_X86_REG_ESP), spAfter);
  kept("DS", Reg(UC_X86_REG_DS), kImageSegment);
  kept("ES", Reg(UC_X86_REG_ES), kImageSegment);
  kept("SS", Reg(UC_X86_REG_SS), kImageSegment);
  kept("DF", Reg(UC_X86_REG_EFLAGS) & kFlagDirection, 0);
  if (!broken.empty()) throw std::runtime_error(name + " returned with the caller's registers changed:" + broken);
  return Reg(UC_X86_REG_EAX);
}

// Enters a handler as the processor would and returns the registers it leaves, without judging
// them; only the stack is checked here. With flagsLeft the handler is expected to end in a far
// return that leaves the flags word on the stack, and that word is passed back.
Registers Emulator::Interrupt(const std::string& name, const Registers& in, uint16_t sp, uint16_t* flagsLeft) {
  uint16_t entry = SymbolAddress(name);
  SetReg(UC_X86_REG_CS, kImageSegment);
  SetReg(UC_X86_REG_SS, kImageSegment);
  SetReg(UC_X86_REG_DS, in.ds);
  SetReg(UC_X86_REG_ES, in.es);
  SetReg(UC_X86_REG_FS, in.fs);
  SetReg(UC_X86_REG_GS, in.gs);
  sp = static_cast<uint16_t>(sp - 6);  // the interrupt's frame: IP, CS, flags
  sim::SetWord(kImageSegment, sp, SymbolAddress(routine::kCheckerReturn));
  sim::SetWord(kImageSegment, static_cast<uint16_t>(sp + 2), kImageSegment);
  sim::SetWord(kImageSegment, static_cast<uint16_t>(sp + 4), in.flags);
  SetReg(UC_X86_REG_ESP, sp);
  SetReg(UC_X86_REG_EAX, in.eax);
  SetReg(UC_X86_REG_EBX, in.ebx);
  SetReg(UC_X86_REG_ECX, in.ecx);
  SetReg(UC_X86_REG_EDX, in.edx);
  SetReg(UC_X86_REG_ESI, in.esi);
  SetReg(UC_X86_REG_EDI, in.edi);
  SetReg(UC_X86_REG_EBP, in.ebp);
  // The handler starts with interrupts off, while the frame above keeps the caller's flags for
  // IRET to restore.
  SetReg(UC_X86_REG_EFLAGS, in.flags & ~kFlagInterrupt);
  Run(entry, name);
  Registers out;
  out.eax = Reg(UC_X86_REG_EAX);
  out.ebx = Reg(UC_X86_REG_EBX);
  out.ecx = Reg(UC_X86_REG_ECX);
  out.edx = Reg(UC_X86_REG_EDX);
  out.esi = Reg(UC_X86_REG_ESI);
  out.edi = Reg(UC_X86_REG_EDI);
  out.ebp = Reg(UC_X86_REG_EBP);
  out.ds = static_cast<uint16_t>(Reg(UC_X86_REG_DS));
  out.es = static_cast<uint16_t>(Reg(UC_X86_REG_ES));
  out.fs = static_cast<uint16_t>(Reg(UC_X86_REG_FS));
  out.gs = static_cast<uint16_t>(Reg(UC_X86_REG_GS));
  out.flags = static_cast<uint16_t>(Reg(UC_X86_REG_EFLAGS));
  uint16_t spNow = static_cast<uint16_t>(Reg(UC_X86_REG_SP));
  if (flagsLeft) *flagsLeft = sim::Word(kImageSegment, spNow);
  // For a stack pointer of 1000h on entry the frame starts at 0FFAh: IRET must end at 1000h, a far
  // return that leaves the flags at 0FFEh.
  uint16_t expected = static_cast<uint16_t>(sp + 6 + (flagsLeft ? -2 : 0));
  if (spNow != expected)
    throw std::runtime_error(name + " returned with SP " + std::to_string(spNow) + ", not " + std::to_string(expected));
  if (Reg(UC_X86_REG_SS) != kImageSegment) throw std::runtime_error(name + " returned on another stack segment");
  return out;
}

}  // namespace asmcheck
