// The clock of the helpers that measure how long a pop-up holds the
// program it interrupts: the BIOS tick count with timer 0's counter below
// it, to the microsecond, and a polling loop that notes its longest step.
// A pop-up inside the timer interrupt freezes the loop for as long as it
// runs, so the longest step between two of the loop's turns is the time
// the program stood still.
#pragma once
#include <cstdint>

#include "platform/cpu.h"
#include "platform/farmem.h"
#include "platform/ports.h"

namespace holdclock {

constexpr uint16_t kBufferHead = 0x1A;  // 40:1A, 40:1C: equal when no key waits
constexpr uint16_t kBufferTail = 0x1C;
constexpr uint16_t kTickLow = 0x6C;     // 40:6C, read as one word: no torn reads
constexpr uint16_t kTimer0 = 0x40;
constexpr uint8_t kLatchTimer0 = 0x00;
constexpr uint8_t kTimer0RateGenerator = 0x34;  // mode 2: counts down by one, 65536 to 1
constexpr uint8_t kTimer0SquareWave = 0x36;     // mode 3, the BIOS's
constexpr uint8_t kReadRequests = 0x0A;         // OCW3: the PIC's request register next
constexpr uint8_t kSpeakerBits = 0x03;

inline void SetTimer0(uint8_t mode) {
  ports::Out(ports::kTimerMode, mode);
  ports::Out(kTimer0, 0);  // 65536: the BIOS's 18.2 ticks a second
  ports::Out(kTimer0, 0);
}

// Timer 0 in mode 2 counts every clock by one (mode 3, the BIOS's, by two).
inline void BeginTiming() { SetTimer0(kTimer0RateGenerator); }
inline void EndTiming() { SetTimer0(kTimer0SquareWave); }

// Timer 0 clocks (1.193182 MHz) since midnight, in 32 bits.  A counter that
// has just wrapped while interrupts are off has a tick waiting at the PIC
// that the count does not hold yet.
inline uint32_t Now() {
  cpu::DisableInterrupts();
  ports::Out(ports::kTimerMode, kLatchTimer0);
  uint16_t counter = ports::In(kTimer0);
  counter = static_cast<uint16_t>(counter | ports::In(kTimer0) << 8);
  uint32_t ticks = farmem::PeekWord(0x40, kTickLow);
  ports::Out(ports::kPicCommand, kReadRequests);
  bool tickWaiting = ports::In(ports::kPicCommand) & 1;
  cpu::EnableInterrupts();
  uint32_t inTick = static_cast<uint16_t>(-counter);  // 0 stands for 65536
  if (tickWaiting && inTick < 0x8000) ++ticks;
  return ticks << 16 | inTick;
}

// The clocks since start: a reading that comes back one tick behind (see
// WatchTheClock) is read again.
inline uint32_t ClocksSince(uint32_t start) {
  uint32_t now;
  do now = Now();
  while (now - start >= 0x80000000u);
  return now - start;
}

// 0.838 microseconds a clock, in 32 bits up to about 4 s.
inline uint32_t Microseconds(uint32_t clocks) { return clocks < 5000000 ? clocks * 838 / 1000 : clocks / 1193 * 1000; }

inline bool KeyWaiting() { return farmem::PeekWord(0x40, kBufferHead) != farmem::PeekWord(0x40, kBufferTail); }

struct Watch {
  uint32_t longestStep;  // microseconds
  uint32_t speakerOn;    // microseconds
};

// Polls until a key waits and the speaker is off.  The clock is read after
// every look at the keyboard buffer, so a pop-up that a key ends is still
// measured; the speaker counts for the steps it was on at both ends of,
// which leaves out the pop-up that turned it on.  A reading that goes
// backwards is dropped: a tick count read just as the counter wraps can
// come back one tick behind it (DOSBox's does), and the step after it
// would count that tick twice.
inline Watch WatchTheClock() {
  BeginTiming();
  uint32_t last = Now();
  uint32_t longest = 0, speakerOn = 0;
  bool keyWaiting, speaker = false;
  do {
    keyWaiting = KeyWaiting();
    bool wasOn = speaker;
    speaker = (ports::In(ports::kSystemControl) & kSpeakerBits) == kSpeakerBits;
    uint32_t now = Now();
    uint32_t step = now - last;
    if (step >= 0x80000000u && step < 0xFFF00000u) step = 0;  // across midnight: a new start
    if (step >= 0x80000000u) continue;                         // backwards: dropped
    if (step > longest) longest = step;
    if (wasOn && speaker) speakerOn += step;
    last = now;
  } while (!keyWaiting || speaker);  // the key may come while the tones still sound
  EndTiming();
  return Watch{Microseconds(longest), Microseconds(speakerOn)};
}

}  // namespace holdclock
