// The PC speaker driven by timer channel 2.
#pragma once
#include <cstdint>

// A tone of frequency hertz for tenths tenths of a second; frequency 0 is
// a silent pause of tenths *milliseconds*, which batch files rely on.
void SoundTone(uint16_t frequency, uint16_t tenths);
