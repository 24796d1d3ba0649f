// The capture's only sign to the user: tones on the PC speaker, each
// lasting until the BIOS tick count changes.
#include "klix/resident/capture.h"
#include "platform/bda.h"
#include "platform/farmem.h"
#include "platform/speaker.h"

namespace {

// About 200, 400 and 600 Hz (1190000 / divisor).
constexpr uint16_t kRisingDivisors[] = {5950, 2975, 1983};
constexpr uint16_t kLowDivisor = 10818;  // 1190000 / 110 Hz
constexpr uint8_t kLowToneTicks = 8;     // about 0.4 s: unlike the short rising tones

void WaitForTick() {
  uint8_t start = farmem::PeekByte(bda::kSegment, bda::kTickCount);
  while (farmem::PeekByte(bda::kSegment, bda::kTickCount) == start) {
  }
}

void Tone(uint16_t divisor, uint8_t ticks) {
  uint8_t before = speaker::Start(divisor);
  for (uint8_t i = 0; i < ticks; ++i) WaitForTick();
  speaker::Stop(before);
}

}  // namespace

void SoundCaptureDone() {
  for (uint16_t divisor : kRisingDivisors) Tone(divisor, 1);
}

void SoundCaptureFailed() { Tone(kLowDivisor, kLowToneTicks); }
