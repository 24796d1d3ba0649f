// beep: a square wave from channel 2 of the 8253/8254 timer, gated to the
// speaker through port 61h for the length of the tone.
#include "zolt/system/tone.h"

#include "platform/ports.h"
#include "zolt/core/command.h"
#include "zolt/core/number.h"
#include "zolt/system/timing.h"

namespace {

constexpr uint32_t kTimerInputHertz = 1193180;
// Channel 2, low byte then high byte, mode 3 (square wave), binary count.
constexpr uint8_t kChannel2SquareWave = 0xB6;
constexpr uint8_t kGateAndSpeaker = 0x03;  // 61h bit 0 gates channel 2, bit 1 drives the speaker
// The counter holds 16 bits: below 19 Hz the divisor (66287 and more) does
// not fit, and its low 16 bits alone would give some higher tone.  Those
// frequencies sound the lowest tone the timer makes instead, about 18.2 Hz.
constexpr uint32_t kLargestDivisor = 0xFFFF;

}  // namespace

void SoundTone(uint16_t frequency, uint16_t tenths) {
  if (frequency == 0) {
    WaitMilliseconds(tenths);
    return;
  }
  int32_t milliseconds = static_cast<int32_t>(tenths) * 100;  // at most 6553500
  ports::Out(ports::kTimerMode, kChannel2SquareWave);
  uint32_t divisor = kTimerInputHertz / frequency;
  if (divisor > kLargestDivisor) divisor = kLargestDivisor;
  ports::Out(ports::kTimerChannel2, static_cast<uint8_t>(divisor));
  ports::Out(ports::kTimerChannel2, static_cast<uint8_t>(divisor >> 8));
  uint8_t saved = ports::In(ports::kSystemControl);
  ports::Out(ports::kSystemControl, static_cast<uint8_t>(saved | kGateAndSpeaker));
  WaitMilliseconds(milliseconds);
  // The other bits of 61h (keyboard, parity checks) go back as they were.
  ports::Out(ports::kSystemControl, saved);
}

void BeepHandler(int16_t count, char** vector) {
  if (count != 4) return;
  uint16_t tenths = static_cast<uint16_t>(ParseInt(vector[3]));
  uint16_t frequency = static_cast<uint16_t>(ParseInt(vector[2]));
  SoundTone(frequency, tenths);
}
