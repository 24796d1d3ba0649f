// ZOLT's millisecond clock and its busy waits, built on the DOS date and
// time of day.
#pragma once
#include <cstdint>

// Takes the clock's origin; called once at start-up, before any command.
void StartElapsedClock();
// Milliseconds since StartElapsedClock, to the resolution of the DOS clock
// (hundredths); it keeps rising across midnight.
int32_t ElapsedMilliseconds();
// Returns once ElapsedMilliseconds has advanced by at least the duration;
// 0 or less returns after one reading of the clock.
void WaitMilliseconds(int32_t milliseconds);
// "hh:mm": returns when that time of day comes (at once within that
// minute); a text that is no valid time returns at once.
void WaitUntilTime(const char* text);
