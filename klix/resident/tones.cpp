// The capture's only sign to the user: tones on the PC speaker through
// timer channel 2, each lasting until the BIOS tick count changes.
#include "klix/resident/capture.h"
#include "platform/bios.h"
#include "platform/farmem.h"
#include "platform/ports.h"

namespace {

constexpr uint8_t kChannel2SquareWave = 0xB6;  // channel 2, low then high byte, mode 3
constexpr uint8_t kSpeakerBits = 0x03;         // timer 2 gate and speaker data
// 1190000 / 200, 400, 600 Hz: the divisors this program has always used.
constexpr uint16_t kRisingDivisors[] = {5950, 2975, 1983};
constexpr uint16_t kLowDivisor = 10818;  // 1190000 / 110 Hz
constexpr uint8_t kLowToneTicks = 8;     // about 0.4 s: unlike the short rising tones

void WaitForTick() {
  uint8_t start = farmem::PeekByte(bda::kSegment, bda::kTickCount);
  while (farmem::PeekByte(bda::kSegment, bda::kTickCount) == start) {
  }
}

void Tone(uint16_t divisor, uint8_t ticks) {
  ports::Out(ports::kTimerMode, kChannel2SquareWave);
  ports::Out(ports::kTimerChannel2, static_cast<uint8_t>(divisor));
  ports::Out(ports::kTimerChannel2, static_cast<uint8_t>(divisor >> 8));
  ports::Out(ports::kSystemControl, ports::In(ports::kSystemControl) | kSpeakerBits);
  for (uint8_t i = 0; i < ticks; ++i) WaitForTick();
  ports::Out(ports::kSystemControl, ports::In(ports::kSystemControl) & ~kSpeakerBits);
}

}  // namespace

void SoundCaptureDone() {
  for (uint16_t divisor : kRisingDivisors) Tone(divisor, 1);
}

void SoundCaptureFailed() { Tone(kLowDivisor, kLowToneTicks); }
