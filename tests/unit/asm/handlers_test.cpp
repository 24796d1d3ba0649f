// KLIX's interrupt handlers (klix/resident/handlers.S) in the emulator: for
// each state of DOS, the BIOS and the pop-up, whether a hotkey press is
// served, kept waiting or dropped, which saved vector each interrupt
// reaches and how, and that the interrupted program gets every register
// and its flags back.
#include <gtest/gtest.h>

#include <unicorn/unicorn.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "asm_offsets.h"
#include "platform/keyboard.h"
#include "platform/bda.h"
#include "platform/ports.h"
#include "platform/sim/machine.h"
#include "tests/unit/asm/coverage.h"
#include "tests/unit/asm/emulator.h"
#include "tests/unit/asm/image.h"
#include "tests/unit/asm/routines.h"

namespace asmcheck {
namespace {

namespace r = routine;

constexpr uint8_t kHotkeyScan = 0x1F;  // S
constexpr uint16_t kOwnPsp = 0x7FF0;   // KLIX's PSP, as its record names it
constexpr uint8_t kAlt = keyboard::kAlt;
constexpr uint8_t kIret = 0xCF, kFarReturn = 0xCB;
constexpr uint16_t kCarry = 0x0001, kZero = 0x0040;

// The record's bytes, in the handlers' segment.
uint16_t Rec(int field) { return static_cast<uint16_t>(REC_PSP_OFFSET + field); }

struct DosState {
  uint8_t inDos = 0;
  uint8_t criticalError = 0;
  uint8_t consoleIo = 0;  // FFh inside a character function
  uint8_t biosBusy = 0;
  uint8_t poppedUp = 0;
  uint16_t resident = 1;
};

std::string StateText(const DosState& s) {
  return "InDOS " + std::to_string(s.inDos) + ", critical error " + std::to_string(s.criticalError) + ", console " +
         std::to_string(s.consoleIo) + ", BIOS busy " + std::to_string(s.biosBusy) + ", popped up " +
         std::to_string(s.poppedUp) + ", resident " + std::to_string(s.resident);
}

class Handlers : public ::testing::Test {
 protected:
  // Also run again by the tables' tests for each case.
  void SetUp() override {
    chained.clear();
    calledAsInterrupt.clear();
    breaksHandedOn = 0;
    pspInCapture = 0;
    vectorsInCapture.clear();
    breakCheck = 1;  // BREAK ON
    breakCheckInCapture = 0xEE;
    breakDuringCapture = false;
    errorListGiven.clear();
    busyInChain.clear();
    consoleInChain.clear();
    answer = nullptr;
    idleCalls = 0;
    sim::WritableRange(0, sim::kMemoryBytes);
    sim::Reset();
    e.Load();
    // The capture and the tones' step as stand-ins that show the machine
    // as they find it.
    e.Redirect(r::kCaptureScreen, r::kCheckerCaptureScreen);
    e.Redirect(r::kKlixStepTones, r::kCheckerStepTones);
    e.SetTracing(true);
    for (int slot = SLOT_08; slot <= SLOT_28; ++slot) {
      uint16_t offset = static_cast<uint16_t>(kChainOffset + slot);
      e.Write(Rec(REC_VECTORS + 4 * slot), &offset, 2);
      uint16_t segment = kChainSegment;
      e.Write(static_cast<uint16_t>(Rec(REC_VECTORS + 4 * slot) + 2), &segment, 2);
    }
    // Absolute disk read and write return with a far return.
    sim::SetByte(kChainSegment, static_cast<uint16_t>(kChainOffset + SLOT_25), kFarReturn);
    sim::SetByte(kChainSegment, static_cast<uint16_t>(kChainOffset + SLOT_26), kFarReturn);
    const dos::FarPointer inDos = sim::InDosByte();
    uint16_t pointer[2] = {inDos.offset, inDos.segment};
    e.Write(Rec(REC_INDOS), pointer, 4);
    pointer[0] = static_cast<uint16_t>(inDos.offset - 1);  // DOS 3 and later: the byte before InDOS
    e.Write(Rec(REC_ERROR_MODE), pointer, 4);
    uint16_t stackTop = SymbolAddress(r::kPopupStackTop), segment = kImageSegment;
    e.Write(Rec(REC_OWN_STACK_TOP), &stackTop, 2);
    e.Write(Rec(REC_CODE_SEGMENT), &segment, 2);
    uint16_t ownPsp = kOwnPsp;
    e.Write(Rec(REC_OWN_PSP), &ownPsp, 2);
    SetRec(REC_HOTKEY_SCAN, kHotkeyScan);
    SetRec(REC_HOTKEY_SHIFT, kAlt);
    e.onChained = [this](int slot) {
      chained.push_back(slot);
      // Jumped to with the interrupt's own frame, the saved handler returns
      // straight to the interrupted program; called, into the handler.
      calledAsInterrupt.push_back(e.StackWord(0) != SymbolAddress(r::kCheckerReturn));
      busyInChain.push_back(e.Byte(Rec(REC_BIOS_BUSY)));
      consoleInChain.push_back(e.Byte(Rec(REC_CONSOLE_IO)));
      if (answer) answer(slot);
    };
    e.onInterrupt = [this](uint8_t number) {
      if (number == 0x16 && (e.Reg(UC_X86_REG_AH) == 0x02)) {  // our own wrapper, as far as the shift flags go
        e.SetReg(UC_X86_REG_AL, sim::Byte(bda::kSegment, bda::kShiftFlags));
        return true;
      }
      if (number == 0x28) {
        ++idleCalls;
        return true;
      }
      if (number == 0x1B) {  // the program's Ctrl-Break handler, handed a break late
        ++breaksHandedOn;
        return true;
      }
      if (number == 0xFE) {  // the stand-in capture: the machine as the capture finds it
        pspInCapture = sim::M().currentPsp;
        vectorsInCapture = {sim::Word(0, 0x1B * 4), sim::Word(0, 0x1B * 4 + 2), sim::Word(0, 0x23 * 4),
                            sim::Word(0, 0x23 * 4 + 2)};
        breakCheckInCapture = breakCheck;
        if (breakDuringCapture) SetRec(REC_BREAK_SEEN, 0xFF);  // as BreakHandler notes one
        return true;
      }
      if (number != 0x21) return false;
      const uint16_t ax = static_cast<uint16_t>(e.Reg(UC_X86_REG_AX));
      if (ax == 0x3300) e.SetReg(UC_X86_REG_DL, breakCheck);
      else if (ax == 0x3301) breakCheck = static_cast<uint8_t>(e.Reg(UC_X86_REG_DL));
      else if (ax >> 8 == 0x59) {  // the last error's registers, which 5D0Ah must get back
        const int regs[] = {UC_X86_REG_AX, UC_X86_REG_BX, UC_X86_REG_CX, UC_X86_REG_DX,
                            UC_X86_REG_SI, UC_X86_REG_DI, UC_X86_REG_DS, UC_X86_REG_ES};
        for (size_t i = 0; i < 8; ++i) e.SetReg(regs[i], kLastError[i]);
      } else if (ax == 0x5D0A) {
        errorListGiven.clear();
        for (uint16_t i = 0; i < 8; ++i)
          errorListGiven.push_back(sim::Word(static_cast<uint16_t>(e.Reg(UC_X86_REG_DS)),
                                             static_cast<uint16_t>(e.Reg(UC_X86_REG_DX) + 2 * i)));
      } else {
        return false;
      }
      return true;
    };
  }
  void SetRec(int field, uint8_t value) { e.Write(Rec(field), &value, 1); }
  uint8_t GetRec(int field) { return e.Byte(Rec(field)); }
  void SetState(const DosState& s) {
    const dos::FarPointer inDos = sim::InDosByte();
    sim::SetByte(inDos.segment, inDos.offset, s.inDos);
    sim::SetByte(inDos.segment, static_cast<uint16_t>(inDos.offset - 1), s.criticalError);
    SetRec(REC_CONSOLE_IO, s.consoleIo);
    SetRec(REC_BIOS_BUSY, s.biosBusy);
    SetRec(REC_POPPED_UP, s.poppedUp);
    e.Write(Rec(REC_RESIDENT_FLAG), &s.resident, 2);
  }
  uint16_t PopUps() { return e.Word(SymbolAddress(r::kCaptureCalls)); }
  uint16_t ToneSteps() { return e.Word(SymbolAddress(r::kStepToneCalls)); }
  // The interrupted program's registers: each one its own value.
  static Registers Program() {
    Registers in;
    in.eax = 0x0A0B0C0D;
    in.ebx = 0x1A1B1C1D;
    in.ecx = 0x2A2B2C2D;
    in.edx = 0x3A3B3C3D;
    in.esi = 0x4A4B4C4D;
    in.edi = 0x5A5B5C5D;
    in.ebp = 0x6A6B6C6D;
    in.ds = 0x1234;
    in.es = 0x2345;
    in.fs = 0x3456;
    in.gs = 0x4567;
    in.flags = 0x0202;
    return in;
  }
  static void ExpectKept(const Registers& in, const Registers& out, const std::string& what) {
    EXPECT_EQ(out.eax, in.eax) << what;
    EXPECT_EQ(out.ebx, in.ebx) << what;
    EXPECT_EQ(out.ecx, in.ecx) << what;
    EXPECT_EQ(out.edx, in.edx) << what;
    EXPECT_EQ(out.esi, in.esi) << what;
    EXPECT_EQ(out.edi, in.edi) << what;
    EXPECT_EQ(out.ebp, in.ebp) << what;
    EXPECT_EQ(out.ds, in.ds) << what;
    EXPECT_EQ(out.es, in.es) << what;
    EXPECT_EQ(out.fs, in.fs) << what;
    EXPECT_EQ(out.gs, in.gs) << what;
    EXPECT_EQ(out.flags & 0x0FD5, in.flags & 0x0FD5) << what;  // IF, DF and the status flags
  }

  Emulator& e = Emulator::Get();
  std::vector<int> chained;
  std::vector<bool> calledAsInterrupt;
  std::vector<uint8_t> busyInChain, consoleInChain;
  std::function<void(int)> answer;
  int idleCalls = 0;
  // The DOS state around the capture.
  static constexpr uint16_t kLastError[8] = {0x0002, 0x0701, 0x0203, 0x1234, 0x5678, 0x9ABC, 0x4321, 0x8765};
  int breaksHandedOn = 0;
  uint16_t pspInCapture = 0;
  std::vector<uint16_t> vectorsInCapture;
  uint8_t breakCheck = 1, breakCheckInCapture = 0;
  bool breakDuringCapture = false;
  std::vector<uint16_t> errorListGiven;
};

// ---------------------------------------------------------------------------
// Keyboard (09h)

struct KeyCase {
  const char* what;
  uint8_t scan;
  uint8_t shifts;       // 40:17
  uint8_t held;         // REC_HOTKEY_HELD before
  uint8_t request;      // REC_POPUP_REQUEST after
  uint8_t heldAfter;
  bool passedOn;        // reaches the BIOS's handler
};

TEST_F(Handlers, TheHotkeyBecomesOneRequestAndEveryOtherKeyReachesTheBios) {
  const KeyCase cases[] = {
      {"a press of the hotkey", kHotkeyScan, kAlt, 0, POPUP_REQUEST_TICKS, 0xFF, false},
      {"the hotkey with Caps Lock on too", kHotkeyScan, kAlt | 0x40, 0, POPUP_REQUEST_TICKS, 0xFF, false},
      {"its repeat while held", kHotkeyScan, kAlt, 0xFF, 0, 0xFF, false},
      {"the key without Alt", kHotkeyScan, 0, 0, 0, 0, true},
      {"the key with Alt and Shift", kHotkeyScan, kAlt | 0x01, 0, 0, 0, true},
      {"its release", kHotkeyScan | SCAN_BREAK, kAlt, 0xFF, 0, 0, true},
      {"another key", 0x1E, kAlt, 0xFF, 0, 0xFF, true},
      {"another key's release", 0x9E, kAlt, 0, 0, 0, true},
  };
  for (const KeyCase& kc : cases) {
    const std::string label = std::string("KlixInt09, ") + kc.what;
    KeyCase c = kc;
    c.what = label.c_str();
    SetUp();
    sim::M().portValues[ports::kKeyboardData] = c.scan;
    sim::M().portValues[ports::kSystemControl] = 0x30;
    sim::SetByte(bda::kSegment, bda::kShiftFlags, c.shifts);
    SetRec(REC_HOTKEY_HELD, c.held);
    Registers in = Program();
    Registers out = e.Interrupt(r::kInt09, in);
    EXPECT_EQ(GetRec(REC_POPUP_REQUEST), c.request) << c.what;
    EXPECT_EQ(GetRec(REC_HOTKEY_HELD), c.heldAfter) << c.what;
    EXPECT_EQ(chained, c.passedOn ? std::vector<int>{SLOT_09} : std::vector<int>{}) << c.what;
    EXPECT_EQ(calledAsInterrupt, c.passedOn ? std::vector<bool>{false} : std::vector<bool>{}) << c.what;
    if (!c.passedOn) {
      // Acknowledged to the keyboard (bit 7 of 61h pulsed) and the
      // interrupt controller, as the BIOS would have.
      std::vector<std::pair<uint16_t, uint8_t>> writes;
      for (const sim::PortWrite& w : sim::M().portWrites) writes.emplace_back(w.port, w.value);
      EXPECT_EQ(writes, (std::vector<std::pair<uint16_t, uint8_t>>{{ports::kSystemControl, 0x30 | ports::kKeyboardAck},
                                                                          {ports::kSystemControl, 0x30},
                                                                          {ports::kPicCommand, ports::kEndOfInterrupt}})) << c.what;
    }
    ExpectKept(in, out, c.what);
    EXPECT_EQ(PopUps(), 0) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Timer (08h) and idle (28h): a pending request served, waiting or dropped.

// Waits: the request stays for a later call (a tick wears it out by one);
// Held: it stays whole (inside a wrapped BIOS service, which ends soon).
enum class Fate { Served, Waits, Held, Dropped, Nothing };

struct RequestCase {
  const char* what;
  DosState state;
  uint8_t request;
  Fate timer;     // at a tick
  Fate idle;      // at an idle call
};

TEST_F(Handlers, ARequestIsServedOnlyWhereDosMayBeEntered) {
  const RequestCase cases[] = {
      {"no request", {}, 0, Fate::Nothing, Fate::Nothing},
      {"DOS idle", {}, 5, Fate::Served, Fate::Served},
      {"DOS idle, the last tick of the request", {}, 1, Fate::Served, Fate::Served},
      {"inside a character function", {1, 0, 0xFF}, 5, Fate::Served, Fate::Served},
      {"inside another DOS function", {1, 0, 0}, 5, Fate::Waits, Fate::Waits},
      {"inside a nested DOS call", {2, 0, 0xFF}, 5, Fate::Waits, Fate::Waits},
      {"during a critical error", {0, 1, 0}, 5, Fate::Waits, Fate::Waits},
      {"during a critical error in a character function", {1, 1, 0xFF}, 5, Fate::Waits, Fate::Waits},
      {"inside a wrapped BIOS service", {0, 0, 0, 1}, 5, Fate::Held, Fate::Held},
      {"during a capture", {0, 0, 0, 0, 0xFF}, 5, Fate::Dropped, Fate::Waits},
      {"armed, not yet resident", {0, 0, 0, 0, 0, 0}, 5, Fate::Served, Fate::Served},
  };
  for (const RequestCase& c : cases) {
    for (bool timer : {true, false}) {
      const std::string what = std::string(timer ? "KlixInt08, a tick, " : "KlixInt28, an idle call, ") + c.what + " (" + StateText(c.state) +
                               ", request " + std::to_string(c.request) + ")";
      SetUp();
      SetState(c.state);
      SetRec(REC_POPUP_REQUEST, c.request);
      Registers in = Program();
      Registers out = e.Interrupt(timer ? r::kInt08 : r::kInt28, in);
      const int slot = timer ? SLOT_08 : SLOT_28;
      const Fate fate = timer ? c.timer : c.idle;
      EXPECT_EQ(chained, std::vector<int>{slot}) << what;  // the saved handler runs in every case
      // Served: the saved handler first, called as an interrupt, then the
      // pop-up; else the interrupt passed on as it came.
      EXPECT_EQ(calledAsInterrupt, std::vector<bool>{fate == Fate::Served}) << what;
      switch (fate) {
        case Fate::Served:
          EXPECT_EQ(GetRec(REC_POPUP_REQUEST), 0) << what;
          EXPECT_EQ(PopUps(), c.state.resident ? 1 : 0) << what;
          EXPECT_EQ(GetRec(REC_POPPED_UP), 0) << what;
          if (c.state.resident) {
            // On KLIX's own stack, below its top.
            EXPECT_EQ(e.Word(SymbolAddress("CalledOnStack")), kImageSegment) << what;
            EXPECT_LT(e.Word(static_cast<uint16_t>(SymbolAddress("CalledOnStack") + 2)), SymbolAddress(r::kPopupStackTop))
                << what;
          }
          break;
        case Fate::Waits:
          // A tick wears the request out; an idle call leaves it.
          EXPECT_EQ(GetRec(REC_POPUP_REQUEST), timer ? c.request - 1 : c.request) << what;
          EXPECT_EQ(PopUps(), 0) << what;
          break;
        case Fate::Held:
          EXPECT_EQ(GetRec(REC_POPUP_REQUEST), c.request) << what;
          EXPECT_EQ(PopUps(), 0) << what;
          break;
        case Fate::Dropped:
          EXPECT_EQ(GetRec(REC_POPUP_REQUEST), 0) << what;
          EXPECT_EQ(PopUps(), 0) << what;
          break;
        case Fate::Nothing:
          EXPECT_EQ(GetRec(REC_POPUP_REQUEST), 0) << what;
          EXPECT_EQ(PopUps(), 0) << what;
          break;
      }
      EXPECT_EQ(GetRec(REC_CONSOLE_IO), c.state.consoleIo) << what;
      ExpectKept(in, out, what);
    }
  }
}

TEST_F(Handlers, AToneStepsOnItsLastTickAfterTheSavedHandlerAndNotDuringAPopUp) {
  struct ToneCase {
    const char* what;
    uint8_t ticks, poppedUp, request;
    uint8_t ticksAfter;
    uint16_t steps, popUps;
  } cases[] = {
      {"the tone's last tick", 1, 0, 0, 0, 1, 0},
      {"the tone's last tick with a request waiting: the request waits a tick", 1, 0, 5, 0, 1, 0},
      {"a tone with ticks to go", 3, 0, 0, 2, 0, 0},
      {"a tone with ticks to go and a request", 3, 0, 5, 2, 0, 1},
      {"the last tick during a capture", 1, 0xFF, 0, 1, 0, 0},
  };
  for (const ToneCase& tc : cases) {
    const std::string label = std::string("KlixInt08, ") + tc.what;
    ToneCase c = tc;
    c.what = label.c_str();
    SetUp();
    SetState(DosState{});
    SetRec(REC_TONE_TICKS, c.ticks);
    SetRec(REC_POPPED_UP, c.poppedUp);
    SetRec(REC_POPUP_REQUEST, c.request);
    Registers in = Program();
    Registers out = e.Interrupt(r::kInt08, in);
    EXPECT_EQ(GetRec(REC_TONE_TICKS), c.ticksAfter) << c.what;
    EXPECT_EQ(ToneSteps(), c.steps) << c.what;
    EXPECT_EQ(PopUps(), c.popUps) << c.what;
    EXPECT_EQ(chained, std::vector<int>{SLOT_08}) << c.what;
    ExpectKept(in, out, c.what);
  }
}

// ---------------------------------------------------------------------------
// The wrappers: BIOS services counted busy, their result flags passed back.

TEST_F(Handlers, BiosWrappersCountThemselvesBusyAndGiveTheServicesFlagsBack) {
  const std::pair<const char*, int> wrappers[] = {
      {r::kInt10, SLOT_10}, {r::kInt13, SLOT_13}, {r::kInt14, SLOT_14}, {r::kInt17, SLOT_17}};
  for (const auto& [handler, slot] : wrappers) {
    for (bool carry : {false, true}) {
      const std::string what = std::string(handler) + (carry ? ", the service failing" : ", the service done");
      SetUp();
      answer = [&](int) {
        e.SetReg(UC_X86_REG_EAX, 0x00001234);  // the service's result
        e.SetStackWord(4, static_cast<uint16_t>(carry ? e.StackWord(4) | kCarry : e.StackWord(4) & ~kCarry));
      };
      Registers in = Program();
      in.flags = static_cast<uint16_t>(0x0202 | (carry ? 0 : kCarry));
      Registers out = e.Interrupt(handler, in);
      EXPECT_EQ(chained, std::vector<int>{slot}) << what;
      EXPECT_EQ(calledAsInterrupt, std::vector<bool>{true}) << what;
      EXPECT_EQ(busyInChain, std::vector<uint8_t>{1}) << what;
      EXPECT_EQ(GetRec(REC_BIOS_BUSY), 0) << what;
      EXPECT_EQ(out.eax, 0x00001234u) << what;
      EXPECT_EQ(out.flags & kCarry, carry ? kCarry : 0) << what;
      EXPECT_TRUE(out.flags & 0x0200) << what << ": interrupts back on";
      out.eax = in.eax;
      out.flags = in.flags;
      ExpectKept(in, out, what);
    }
  }
}

TEST_F(Handlers, ABlockingKeyReadWaitsInIdleCallsUntilAKeyComes) {
  for (uint8_t function : {0x00, 0x10}) {
    SetUp();
    int polls = 0;
    answer = [&](int slot) {
      ASSERT_EQ(slot, SLOT_16);
      uint8_t ah = static_cast<uint8_t>(e.Reg(UC_X86_REG_AH));
      if (ah == function + 1) {  // status: no key the first three times
        bool key = ++polls > 3;
        e.SetStackWord(4, static_cast<uint16_t>(key ? e.StackWord(4) & ~kZero : e.StackWord(4) | kZero));
      } else {
        EXPECT_EQ(ah, function);
        e.SetReg(UC_X86_REG_AX, 0x1F73);
      }
    };
    Registers in = Program();
    in.eax = static_cast<uint32_t>(function) << 8;
    Registers out = e.Interrupt(r::kInt16, in);
    EXPECT_EQ(idleCalls, 4) << "function " << int(function);
    EXPECT_EQ(chained.size(), 5u) << "function " << int(function);  // four polls and the read
    EXPECT_EQ(out.eax & 0xFFFF, 0x1F73u);
    EXPECT_EQ(GetRec(REC_BIOS_BUSY), 0);
    EXPECT_EQ(busyInChain, std::vector<uint8_t>(5, 1));
  }
  // Any other function goes straight to the BIOS.
  SetUp();
  Registers in = Program();
  in.eax = 0x0200;
  answer = [&](int) { e.SetReg(UC_X86_REG_AL, 0x08); };
  Registers out = e.Interrupt(r::kInt16, in);
  EXPECT_EQ(idleCalls, 0);
  EXPECT_EQ(chained, std::vector<int>{SLOT_16});
  EXPECT_EQ(out.eax & 0xFFFF, 0x0208u);
}

TEST_F(Handlers, DosCallsNoteTheCharacterFunctionsAndFunctionZeroBecomesExit) {
  struct DosCase {
    uint8_t function;
    uint8_t functionSeen;   // AH as DOS sees it
    uint8_t consoleInDos;   // REC_CONSOLE_IO while DOS runs it
  } cases[] = {{0x00, 0x4C, 0}, {0x01, 0x01, 0xFF}, {0x09, 0x09, 0xFF}, {0x0C, 0x0C, 0xFF},
               {0x0D, 0x0D, 0},  {0x3D, 0x3D, 0},    {0x4C, 0x4C, 0}};
  for (const DosCase& c : cases) {
    for (bool carry : {false, true}) {
      const std::string what = "function " + std::to_string(c.function) + (carry ? ", failing" : "");
      SetUp();
      SetRec(REC_CONSOLE_IO, 0xFF);  // left over: each call sets it anew
      uint8_t seen = 0;
      answer = [&](int) {
        seen = static_cast<uint8_t>(e.Reg(UC_X86_REG_AH));
        e.SetStackWord(4, static_cast<uint16_t>(carry ? e.StackWord(4) | kCarry : e.StackWord(4) & ~kCarry));
      };
      Registers in = Program();
      in.eax = static_cast<uint32_t>(c.function) << 8;
      Registers out = e.Interrupt(r::kInt21, in);
      EXPECT_EQ(chained, std::vector<int>{SLOT_21}) << what;
      // A character function is called, to clear the flag after it; any
      // other goes on with its own frame.
      EXPECT_EQ(calledAsInterrupt, std::vector<bool>{c.consoleInDos == 0xFF}) << what;
      EXPECT_EQ(seen, c.functionSeen) << what;
      EXPECT_EQ(consoleInChain, std::vector<uint8_t>{c.consoleInDos}) << what;
      EXPECT_EQ(GetRec(REC_CONSOLE_IO), 0) << what;
      EXPECT_EQ(out.flags & kCarry, carry ? kCarry : 0) << what;
    }
  }
}

TEST_F(Handlers, AbsoluteDiskCallsLeaveTheirFlagsOnTheStackAsDosDoes) {
  for (const auto& [handler, slot] : {std::pair{r::kInt25, SLOT_25}, std::pair{r::kInt26, SLOT_26}}) {
    for (bool carry : {false, true}) {
      const std::string what = std::string(handler) + (carry ? ", failing" : "");
      SetUp();
      answer = [&](int) {
        uint32_t flags = e.Reg(UC_X86_REG_EFLAGS);
        e.SetReg(UC_X86_REG_EFLAGS, carry ? flags | kCarry : flags & ~kCarry);
      };
      Registers in = Program();
      uint16_t left = 0;
      Registers out = e.Interrupt(handler, in, kStackTop, &left);
      EXPECT_EQ(chained, std::vector<int>{slot}) << what;
      EXPECT_EQ(busyInChain, std::vector<uint8_t>{1}) << what;
      EXPECT_EQ(GetRec(REC_BIOS_BUSY), 0) << what;
      EXPECT_EQ(out.flags & kCarry, carry ? kCarry : 0) << what;
      EXPECT_EQ(left, in.flags) << what << ": the word the caller pops is the one its int pushed";
    }
  }
}

TEST_F(Handlers, ACriticalErrorIsIgnoredAndNoted) {
  Registers in = Program();
  in.eax = 0x0000;
  Registers out = e.Interrupt(r::kCriticalErrorHandler, in);
  EXPECT_EQ(out.eax & 0xFF, 0u);  // ignore
  EXPECT_EQ(e.Word(Rec(REC_ERROR_NUMBER)), CRITICAL_ERROR_NUMBER);
  EXPECT_TRUE(chained.empty());
}

TEST_F(Handlers, ThePopUpCapturesUnderItsOwnPspAndGivesDosStateBack) {
  for (bool breakDuring : {false, true}) {
    const std::string what = breakDuring ? "a Ctrl-Break during the capture" : "no break";
    SetUp();
    SetState(DosState{});
    SetRec(REC_POPUP_REQUEST, 5);
    breakDuringCapture = breakDuring;
    const uint16_t programPsp = sim::M().currentPsp;
    const dos::FarPointer programDta{0x0080, 0x2345};
    sim::M().dta = programDta;
    const std::vector<uint16_t> vectors = {sim::Word(0, 0x1B * 4), sim::Word(0, 0x1B * 4 + 2), sim::Word(0, 0x23 * 4),
                                           sim::Word(0, 0x23 * 4 + 2)};
    Registers in = Program();
    Registers out = e.Interrupt(r::kInt08, in);
    EXPECT_EQ(PopUps(), 1) << what;
    // During the capture: KLIX's PSP, breaks to KLIX's own handler, DOS's
    // break check off.
    EXPECT_EQ(pspInCapture, kOwnPsp) << what;
    const uint16_t breakHandler = SymbolAddress(r::kBreakHandler);
    EXPECT_EQ(vectorsInCapture, (std::vector<uint16_t>{breakHandler, kImageSegment, breakHandler, kImageSegment})) << what;
    EXPECT_EQ(breakCheckInCapture, 0) << what;
    // Afterwards: the program's PSP, DTA, vectors, break check and last
    // error, and a break that came handed to its own handler.
    EXPECT_EQ(sim::M().currentPsp, programPsp) << what;
    EXPECT_EQ(sim::M().dta.segment, programDta.segment) << what;
    EXPECT_EQ(sim::M().dta.offset, programDta.offset) << what;
    EXPECT_EQ((std::vector<uint16_t>{sim::Word(0, 0x1B * 4), sim::Word(0, 0x1B * 4 + 2), sim::Word(0, 0x23 * 4),
                                     sim::Word(0, 0x23 * 4 + 2)}),
              vectors)
        << what;
    EXPECT_EQ(breakCheck, 1) << what;
    EXPECT_EQ(errorListGiven, std::vector<uint16_t>(kLastError, kLastError + 8)) << what;
    EXPECT_EQ(breaksHandedOn, breakDuring ? 1 : 0) << what;
    EXPECT_EQ(sim::Byte(bda::kSegment, BDA_BREAK_FLAG) & BDA_BREAK_PRESSED, breakDuring ? BDA_BREAK_PRESSED : 0) << what;
    ExpectKept(in, out, what);
  }
}

TEST_F(Handlers, ABreakDuringACaptureIsNotedAndIgnored) {
  Registers in = Program();
  Registers out = e.Interrupt(r::kBreakHandler, in);
  EXPECT_EQ(GetRec(REC_BREAK_SEEN), 0xFF);
  EXPECT_TRUE(chained.empty());
  ExpectKept(in, out, "BreakHandler");
}

TEST_F(Handlers, TheHandlerTableListsEachHandlerAtItsSlot) {
  const std::pair<int, const char*> slots[] = {{SLOT_08, r::kInt08}, {SLOT_09, r::kInt09}, {SLOT_10, r::kInt10},
                                               {SLOT_13, r::kInt13}, {SLOT_14, r::kInt14}, {SLOT_16, r::kInt16},
                                               {SLOT_17, r::kInt17}, {SLOT_21, r::kInt21}, {SLOT_25, r::kInt25},
                                               {SLOT_26, r::kInt26}, {SLOT_28, r::kInt28}};
  const uint16_t table = SymbolAddress("ResidentHandlerTable");
  for (const auto& [slot, handler] : slots)
    EXPECT_EQ(e.Word(static_cast<uint16_t>(table + 2 * slot)), SymbolAddress(handler)) << handler;
}

// Run as one process (ctest's asm.HandlerBranches), the handlers' tests
// must drive every conditional jump of the handlers both ways.
class HandlerBranchCheck : public ::testing::Environment {
 public:
  void TearDown() override {
    if (!std::getenv("ASMCHECK_HANDLER_BRANCHES")) return;
    // The request found gone at the claim: a tick that served it between
    // the tests and the claim, an interrupt inside the handler, which no
    // single entry gives.
    const std::set<std::string> notDriven = {"KlixInt08+5Fh", "KlixInt28+25h"};
    BranchReport report = HandlerBranches();
    std::set<std::string> stillHalf;
    for (const std::string& branch : report.halfReached) {
      stillHalf.insert(branch.substr(0, branch.find(' ')));
      if (!notDriven.count(branch.substr(0, branch.find(' ')))) ADD_FAILURE() << "not reached both ways: " << branch;
    }
    for (const std::string& listed : notDriven)
      EXPECT_TRUE(stillHalf.count(listed)) << listed << " goes both ways now (or moved): take it off the list";
    for (const std::string& at : report.neverRun) ADD_FAILURE() << "never run: " << at;
    for (const auto& [routine, counts] : report.byRoutine)
      std::printf("  %-26s %2zu of %2zu both ways\n", routine.c_str(), counts.second, counts.first);
    std::printf("%zu of %zu conditional jumps of the handlers reached both ways; %zu instructions never run\n",
                report.bothWays, report.branches, report.neverRun.size());
  }
};
const auto* const kHandlerBranchCheck = ::testing::AddGlobalTestEnvironment(new HandlerBranchCheck);

}  // namespace
}  // namespace asmcheck
