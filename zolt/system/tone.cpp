// beep: a tone on the PC speaker for the length asked.
#include "zolt/system/tone.h"

#include "platform/speaker.h"
#include "zolt/core/command.h"
#include "zolt/core/number.h"
#include "zolt/system/timing.h"

namespace {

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
  uint32_t divisor = speaker::kTimerHertz / frequency;
  if (divisor > kLargestDivisor) divisor = kLargestDivisor;
  uint8_t before = speaker::Start(static_cast<uint16_t>(divisor));
  WaitMilliseconds(milliseconds);
  speaker::Stop(before);
}

void BeepHandler(int16_t count, char** vector) {
  if (count != 4) return;
  uint16_t tenths = static_cast<uint16_t>(ParseInt(vector[3]));
  uint16_t frequency = static_cast<uint16_t>(ParseInt(vector[2]));
  SoundTone(frequency, tenths);
}
