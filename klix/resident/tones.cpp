// The capture's only sign to the user: tones on the PC speaker through
// timer channel 2.  The pop-up only starts them: the timer handler
// (handlers.S) counts each tone's ticks and calls KlixStepTones for the
// next one, so the interrupted program runs on while they sound.
#include "klix/resident/capture.h"
#include "platform/ports.h"

namespace {

constexpr uint8_t kChannel2SquareWave = 0xB6;  // channel 2, low then high byte, mode 3
constexpr uint8_t kSpeakerBits = 0x03;         // timer 2 gate and speaker data

// A divisor of 1190000 Hz, sounded for whole timer ticks; 0 ends a tune.
struct ToneStep {
  uint16_t divisor;
  uint8_t ticks;
};

// 200, 400, 600 Hz for a tick each: the rising tones this program has
// always used; then 110 Hz for about 0.4 s, unlike them.
constexpr ToneStep kTunes[] = {{5950, 1}, {2975, 1}, {1983, 1}, {0, 0}, {10818, 8}, {0, 0}};
constexpr uint8_t kRisingTune = 0;
constexpr uint8_t kLowTune = 4;

void StartTune(uint8_t first) {
  Own().toneStep = first;
  KlixStepTones();
}

}  // namespace

extern "C" void KlixStepTones() {
  ResidentRecord& record = Own();
  const ToneStep& step = kTunes[record.toneStep];
  record.toneTicks = step.ticks;
  if (step.divisor == 0) {
    ports::Out(ports::kSystemControl, ports::In(ports::kSystemControl) & ~kSpeakerBits);
    return;
  }
  ++record.toneStep;
  ports::Out(ports::kTimerMode, kChannel2SquareWave);
  ports::Out(ports::kTimerChannel2, static_cast<uint8_t>(step.divisor));
  ports::Out(ports::kTimerChannel2, static_cast<uint8_t>(step.divisor >> 8));
  ports::Out(ports::kSystemControl, ports::In(ports::kSystemControl) | kSpeakerBits);
}

void SoundCaptureDone() { StartTune(kRisingTune); }

void SoundCaptureFailed() { StartTune(kLowTune); }
