// The clock of the simulated PC: DOS date and time of day (21h/2Ah, 2Ch),
// driven by the test.  The BIOS tick count at 40:6C follows it.
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/sim/internal.h"

namespace sim {
namespace {

// The timer runs at 1193180 / 65536 Hz: 1573040 (1800B0h) ticks a day.
constexpr uint64_t kTicksPerDay = 0x1800B0;

bool IsLeapYear(uint16_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

uint8_t DaysInMonth(uint16_t year, uint8_t month) {
  constexpr uint8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[(month - 1) % 12];
}

void NextDay(dos::Date& date) {
  if (++date.day <= DaysInMonth(date.year, date.month)) return;
  date.day = 1;
  if (++date.month <= 12) return;
  date.month = 1;
  ++date.year;
}

void UpdateTickCount() {
  uint32_t ticks = static_cast<uint32_t>(M().timeOfDay * kTicksPerDay / kHundredthsPerDay);
  SetWord(bda::kSegment, bda::kTickCount, static_cast<uint16_t>(ticks));
  SetWord(bda::kSegment, bda::kTickCount + 2, static_cast<uint16_t>(ticks >> 16));
}

void NoteClockRead() {
  Machine& m = M();
  if (++m.clockReads > m.clockReadLimit) EndRun(Ending::ClockStalled);
  if (m.onClockRead) m.onClockRead();
}

}  // namespace

void SetDate(uint16_t year, uint8_t month, uint8_t day) { M().date = dos::Date{year, month, day}; }

void SetTime(uint8_t hour, uint8_t minute, uint8_t second, uint8_t hundredths) {
  M().timeOfDay = ((hour * 60u + minute) * 60u + second) * 100u + hundredths;
  UpdateTickCount();
}

void AdvanceClock(uint32_t hundredths) {
  Machine& m = M();
  m.elapsed += hundredths;
  uint64_t time = static_cast<uint64_t>(m.timeOfDay) + hundredths;
  while (time >= kHundredthsPerDay) {
    time -= kHundredthsPerDay;
    NextDay(m.date);
    SetByte(bda::kSegment, bda::kMidnight, 1);
  }
  m.timeOfDay = static_cast<uint32_t>(time);
  UpdateTickCount();
}

uint16_t PackedDate() {
  const dos::Date& date = M().date;
  return static_cast<uint16_t>((date.year - 1980) << 9 | date.month << 5 | date.day);
}

uint16_t PackedTime() {
  uint32_t seconds = M().timeOfDay / 100;
  return static_cast<uint16_t>((seconds / 3600) << 11 | (seconds / 60 % 60) << 5 | (seconds % 60) / 2);
}

}  // namespace sim

namespace dos {

Date GetDate() {
  sim::NoteClockRead();
  Date date = sim::M().date;
  sim::AdvanceClock(sim::M().dateStep);
  return date;
}

Time GetTime() {
  sim::NoteClockRead();
  uint32_t t = sim::M().timeOfDay;
  Time time{static_cast<uint8_t>(t / 360000), static_cast<uint8_t>(t / 6000 % 60),
            static_cast<uint8_t>(t / 100 % 60), static_cast<uint8_t>(t % 100)};
  sim::AdvanceClock(sim::M().timeStep);
  return time;
}

}  // namespace dos
