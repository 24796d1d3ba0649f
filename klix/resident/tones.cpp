// The capture's only sign to the user: tones on the PC speaker.  The pop-up
// only starts them: the timer handler (handlers.S) counts each tone's
// ticks and calls KlixStepTones for the next one, so the interrupted
// program runs on while they sound.  The DOS build has the same steps in
// assembly (klix/resident/pc/tones.S), as they are resident; this is their
// meaning, for the host build and the unit tests.
#include "klix/resident/capture.h"
#include "platform/speaker.h"

namespace {

// A divisor of 1190000 Hz, sounded for whole timer ticks; 0 ends a tune.
// Packed: three bytes a step.
struct [[gnu::packed]] ToneStep {
  uint16_t divisor;
  uint8_t ticks;
};

// Low: 110 Hz for about 0.4 s.  Rising: 200, 400, 600 Hz for a tick each,
// unlike it.  The low tune comes first, so that choosing between them is a
// doubling of the result.  Quiet (/Q): nothing for a whole file, and for
// none a click of 1 kHz for two ticks (the first one partial: 55 to 110
// ms), short enough to disturb no one and still tell the user that the
// snap failed.
// The quiet tunes lie kQuietTunes steps after the loud ones.
constexpr ToneStep kTunes[] = {{10818, 8}, {0, 0},    {5950, 1}, {2975, 1}, {1983, 1},
                               {0, 0},     {1190, 2}, {0, 0},    {0, 0}};
constexpr uint8_t kRisingTune = 2;
static_assert(kTunes[kQuietTunes].ticks == 2 && kTunes[kQuietTunes + kRisingTune].divisor == 0);

}  // namespace

// Port 61h is read once for both ends of a step: the gate and speaker
// bits go off after the last tone and on for the next, the other bits
// (keyboard, parity checks) stay as they are.
extern "C" void KlixStepTones() {
  ResidentRecord& record = Own();
  const ToneStep& step = kTunes[record.toneStep];
  record.toneTicks = step.ticks;
  uint8_t control = static_cast<uint8_t>(ports::In(ports::kSystemControl) & ~speaker::kOnBits);
  if (step.divisor != 0) {
    ++record.toneStep;
    ports::Out(ports::kTimerMode, ports::kChannel2SquareWave);
    ports::Out(ports::kTimerChannel2, static_cast<uint8_t>(step.divisor));
    ports::Out(ports::kTimerChannel2, static_cast<uint8_t>(step.divisor >> 8));
    control |= speaker::kOnBits;
  }
  ports::Out(ports::kSystemControl, control);
}

void SoundCaptureResult(ResidentRecord& record, bool whole) {
  record.toneStep = static_cast<uint8_t>((whole ? kRisingTune : 0) + record.quietTunes);
  KlixStepTones();
}
