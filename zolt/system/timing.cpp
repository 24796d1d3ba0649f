// delay and wait: busy polls of the DOS clock, with no idle call in
// between, as exact as the clock's hundredths.
#include "zolt/system/timing.h"

#include <bit>

#include "platform/dos.h"
#include "zolt/core/command.h"
#include "zolt/core/number.h"

namespace {

constexpr uint32_t kSecondsPerDay = 86400;
// n x 1000 fits a signed 32-bit count only up to 2147483 seconds; longer
// delays are waited in pieces of this many seconds (about 11.6 days), well
// inside the span that one wait can measure.
constexpr int32_t kDelayPieceSeconds = 1000000;

struct ClockReading {
  uint32_t seconds;       // running count that includes the date
  uint16_t milliseconds;  // hundredths of the time of day x 10
};

ClockReading origin;

// Days since 1 March of year 0 of the Gregorian calendar: a count that
// rises by one every midnight, leap years and centuries included.  Only
// differences of it matter.
uint32_t DayNumber(const dos::Date& date) {
  uint32_t year = date.year;
  uint32_t month = date.month;
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  return 365 * year + year / 4 - year / 100 + year / 400 + (153 * (month - 3) + 2) / 5 +
         date.day;
}

// DOS keeps the date and the time of day apart: when midnight passes
// between the two calls, the old date and the new time make a reading a
// whole day early, and a wait that began with such a reading would end at
// its next one.  Reading the date again catches that; the time read after
// a changed date belongs to the new date.
ClockReading ReadClock() {
  dos::Date date = dos::GetDate();
  dos::Time time = dos::GetTime();
  dos::Date after = dos::GetDate();
  if (std::bit_cast<uint32_t>(after) != std::bit_cast<uint32_t>(date)) {
    date = after;
    time = dos::GetTime();
  }
  uint32_t secondOfDay = (time.hour * 60u + time.minute) * 60u + time.second;
  return ClockReading{DayNumber(date) * kSecondsPerDay + secondOfDay,
                      static_cast<uint16_t>(time.hundredths * 10u)};
}

}  // namespace

void StartElapsedClock() { origin = ReadClock(); }

int32_t ElapsedMilliseconds() {
  ClockReading now = ReadClock();
  // Unsigned arithmetic wraps where signed would overflow; the count is
  // good for about 24 days after the origin.
  uint32_t milliseconds = (now.seconds - origin.seconds) * 1000u + now.milliseconds -
                          origin.milliseconds;
  return static_cast<int32_t>(milliseconds);
}

// Measured from the wait's own start rather than against start + d, so
// that a late start in ZOLT's run cannot make the target overflow.
void WaitMilliseconds(int32_t milliseconds) {
  uint32_t start = static_cast<uint32_t>(ElapsedMilliseconds());
  while (static_cast<int32_t>(static_cast<uint32_t>(ElapsedMilliseconds()) - start) <
         milliseconds) {
  }
}

void WaitUntilTime(const char* text) {
  // The hour takes exactly two characters: "09:30" or " 9:30", not "9:30".
  for (int i = 0; i < 5; ++i)
    if (text[i] == '\0') return;
  if (text[2] != ':') return;
  int16_t hour = ParseInt(text);
  int16_t minute = ParseInt(text + 3);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return;
  for (;;) {
    dos::Time now = dos::GetTime();
    // DOSBox 0.74 never turns its clock over at midnight: its hours go on
    // to 24, 25 ...  Counting them modulo 24 lets a wait for a time after
    // midnight end there too; a PC's DOS never reports such hours.
    if (now.hour % 24 == hour && now.minute == minute) return;
  }
}

void DelayHandler(int16_t count, char** vector) {
  if (count != 3) return;
  int32_t seconds = ParseLong(vector[2]);
  // A delay too long for one wait is waited in pieces, so that it lasts
  // its full length (up to 68 years) instead of a wrapped, shorter time.
  while (seconds > kDelayPieceSeconds) {
    WaitMilliseconds(kDelayPieceSeconds * 1000);
    seconds -= kDelayPieceSeconds;
  }
  // Below -2147483 the product would wrap to a long positive wait: a count
  // of 0 or less (a typed count that wraps negative too) returns at once.
  if (seconds > 0) WaitMilliseconds(seconds * 1000);
}

void WaitHandler(int16_t count, char** vector) {
  if (count != 3) return;
  WaitUntilTime(vector[2]);
}
