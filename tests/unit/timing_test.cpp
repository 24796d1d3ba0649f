// delay and wait against a clock that the test drives: each DOS time
// reading advances the simulated clock by timeStep hundredths.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/sim/machine.h"

namespace {

constexpr uint64_t kHundredthsPerDay = 8'640'000;

uint32_t Clock(uint8_t hour, uint8_t minute, uint8_t second = 0) {
  return ((hour * 60u + minute) * 60u + second) * 100u;
}

// Runs the command and returns the hundredths that the clock advanced.
uint64_t Lasted(const std::string& tail) {
  EXPECT_EQ(sim::Run(tail), 0) << tail;
  EXPECT_EQ(sim::M().ending, sim::Ending::Exited) << tail;
  return sim::M().elapsed;
}

TEST(Delay, WaitsWholeSecondsAndNothingForNoPositiveNumber) {
  const struct {
    const char* tail;
    uint64_t atLeast;  // hundredths
  } cases[] = {
      {" delay 2", 200},    {" delay 1.5", 100}, {" delay 0", 0},   {" delay -5", 0},
      {" delay abc", 0},    {" delay", 0},       {" delay 2 3", 0}, {" DELAY 1", 100},
      // x 1000 would wrap these to about 25 days.
      {" delay -2147484", 0}, {" delay -2147483648", 0}, {" delay 2251927552", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    uint64_t lasted = Lasted(c.tail);
    EXPECT_GE(lasted, c.atLeast);
    // The poll ends at the first reading past the mark: a few hundredths.
    EXPECT_LE(lasted, c.atLeast + 8);
  }
}

TEST(Delay, LastsItsFullLengthAcrossMidnight) {
  const struct {
    uint16_t year;
    uint8_t month, day;
    uint16_t nextYear;
    uint8_t nextMonth, nextDay;
  } days[] = {
      {1995, 3, 14, 1995, 3, 15}, {1995, 12, 31, 1996, 1, 1}, {2000, 2, 28, 2000, 2, 29},
      {2000, 2, 29, 2000, 3, 1},  {2100, 2, 28, 2100, 3, 1},  {1996, 4, 30, 1996, 5, 1},
  };
  for (const auto& d : days) {
    sim::Reset();
    sim::SetDate(d.year, d.month, d.day);
    sim::SetTime(23, 59, 58);
    uint64_t lasted = Lasted(" delay 5");
    EXPECT_GE(lasted, 500u) << d.year << "-" << int(d.month) << "-" << int(d.day);
    EXPECT_LE(lasted, 508u);
    EXPECT_EQ(sim::M().date.day, d.nextDay);
    EXPECT_EQ(sim::M().date.month, d.nextMonth);
    EXPECT_EQ(sim::M().date.year, d.nextYear);
  }
}

TEST(Delay, MidnightBetweenTheDateAndTheTimeReadingIsNoDayLost) {
  // Midnight passes between the date and the time reading that start the
  // wait: the old date with the new time, taken as one reading, would put
  // the wait's start a day early, and the next reading would end it at once.
  sim::Reset();
  sim::SetTime(23, 59, 59, 99);
  sim::M().timeStep = 0;
  sim::M().onClockRead = [] {
    // Reads 1 to 3 take the origin (date, time, date); read 4 is the
    // wait's first date.
    if (sim::M().clockReads == 5) {
      sim::AdvanceClock(1);
      sim::M().timeStep = 1;
    }
  };
  EXPECT_GE(Lasted(" delay 1"), 100u);
  EXPECT_EQ(sim::M().date.day, 15);
}

TEST(Delay, CountsTooLargeForMillisecondsStillWaitTheirFullLength) {
  for (int32_t seconds : {2147483, 2147484, 3000000, 2147483647}) {
    sim::Reset();
    constexpr uint64_t kHour = 360000;
    sim::M().timeStep = kHour;  // a reading
    std::string tail = " delay " + std::to_string(seconds);
    uint64_t lasted = Lasted(tail);
    uint64_t wanted = static_cast<uint64_t>(seconds) * 100;
    EXPECT_GE(lasted, wanted) << tail;
    // Each piece of a million seconds may overrun by a reading or two.
    EXPECT_LE(lasted, wanted + (seconds / 1'000'000 + 1) * 2 * kHour) << tail;
  }
}

// ---------------------------------------------------------------------------

TEST(Wait, EndsAtTheGivenTimeOfDayCrossingMidnightIfNeedBe) {
  const struct {
    uint32_t start;
    const char* tail;
    uint32_t end;  // the time of day at which the wait ends
  } cases[] = {
      {Clock(13, 5), " wait 14:30", Clock(14, 30)},
      {Clock(14, 30, 50), " wait 14:30", Clock(14, 30, 50)},  // already that minute
      {Clock(23, 59), " wait 00:00", Clock(0, 0)},
      {Clock(10, 0), " wait 09:30", Clock(9, 30)},  // tomorrow
      {Clock(10, 0), " wait \" 9:30\"", Clock(9, 30)},
      {Clock(10, 0), " wait \"12:5 \"", Clock(12, 5)},
      {Clock(10, 0), " wait ab:cd", Clock(0, 0)},  // no digits read as 0
      {Clock(10, 0), " wait 12:05xyz", Clock(12, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    sim::M().timeOfDay = c.start;
    sim::M().timeStep = 100;  // a second a reading
    uint64_t lasted = Lasted(c.tail);
    uint64_t ahead = (c.end + kHundredthsPerDay - c.start) % kHundredthsPerDay;
    EXPECT_GE(lasted, ahead);
    EXPECT_LE(lasted, ahead + 500);
  }
}

TEST(Wait, ATextThatIsNoValidTimeReturnsAtOnce) {
  for (const char* tail : {" wait 9:30", " wait 24:00", " wait 12:60", " wait 12:300",
                           " wait -1:30", " wait 12.30", " wait 12:5", " wait \"\"",
                           " wait", " wait 10:01 10:02", " wait 99:-1"}) {
    sim::Reset();
    sim::M().timeStep = 100;
    EXPECT_LE(Lasted(tail), 500u) << tail;
  }
}

}  // namespace
