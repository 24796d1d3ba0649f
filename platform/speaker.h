// The PC speaker: a square wave from channel 2 of the 8253/8254 timer,
// gated to the speaker through port 61h.
#pragma once
#include <cstdint>

#include "platform/ports.h"

namespace speaker {

constexpr uint32_t kTimerHertz = 1193180;  // the timer's input clock
constexpr uint8_t kOnBits = ports::kTimer2Gate | ports::kSpeakerData;

// Starts a tone of kTimerHertz / divisor Hz; returns port 61h as it was,
// for Stop.
inline uint8_t Start(uint16_t divisor) {
  ports::Out(ports::kTimerMode, ports::kChannel2SquareWave);
  ports::Out(ports::kTimerChannel2, static_cast<uint8_t>(divisor));
  ports::Out(ports::kTimerChannel2, static_cast<uint8_t>(divisor >> 8));
  uint8_t before = ports::In(ports::kSystemControl);
  ports::Out(ports::kSystemControl, static_cast<uint8_t>(before | kOnBits));
  return before;
}

// Ends the tone: port 61h goes back as Start found it, its other bits
// (keyboard, parity checks) included.
inline void Stop(uint8_t before) { ports::Out(ports::kSystemControl, before); }

// Ends a tone whose start is long past: only the gate and speaker bits go.
inline void Off() {
  ports::Out(ports::kSystemControl, static_cast<uint8_t>(ports::In(ports::kSystemControl) & ~kOnBits));
}

}  // namespace speaker
