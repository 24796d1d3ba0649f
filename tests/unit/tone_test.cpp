// beep: the port writes that program timer channel 2 and the speaker, and
// how long the speaker stays on, from the simulated PC's port log.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/sim/machine.h"

namespace {

using Writes = std::vector<std::pair<uint16_t, uint8_t>>;  // port, value

Writes PortLog() {
  Writes log;
  for (const sim::PortWrite& write : sim::M().portWrites) log.emplace_back(write.port, write.value);
  return log;
}

// Mode B6h, the divisor low then high, the speaker on, the byte restored.
Writes Tone(uint16_t divisor, uint8_t control) {
  return {{0x43, 0xB6},
          {0x42, static_cast<uint8_t>(divisor)},
          {0x42, static_cast<uint8_t>(divisor >> 8)},
          {0x61, static_cast<uint8_t>(control | 0x03)},
          {0x61, control}};
}

TEST(Beep, ProgramsTheTimerAndRestoresTheSpeakerPort) {
  const struct {
    const char* tail;
    uint16_t divisor;
    uint32_t hundredthsOn;
    uint8_t control;  // port 61h before the tone
  } cases[] = {
      {" beep 440 10", 2711, 100, 0x30},
      {" beep 1000 0", 1193, 0, 0x30},
      {" beep 440 1000", 2711, 10000, 0x30},
      {" beep 440 -1", 2711, 655350, 0x30},  // 65535 tenths
      {" beep -1 1", 18, 10, 0x30},           // 65535 Hz
      {" beep 19 1", 62798, 10, 0x30},
      {" beep 18 1", 0xFFFF, 10, 0x30},  // too low for the counter: the lowest tone
      {" beep 1 1", 0xFFFF, 10, 0x30},
      {" beep 440 1", 2711, 10, 0xCD},  // other bits of 61h come back as they were
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    sim::M().portValues[0x61] = c.control;
    EXPECT_EQ(sim::Run(c.tail), 0);
    EXPECT_EQ(PortLog(), Tone(c.divisor, c.control));
    const std::vector<sim::PortWrite>& writes = sim::M().portWrites;
    ASSERT_EQ(writes.size(), 5u);
    uint64_t on = writes[4].at - writes[3].at;
    EXPECT_GE(on, c.hundredthsOn);
    EXPECT_LE(on, c.hundredthsOn + 3);
    EXPECT_EQ(sim::M().portValues[0x61], c.control);
    EXPECT_FALSE(sim::SpeakerOn());
  }
}

TEST(Beep, FrequencyZeroIsASilentPauseOfMilliseconds) {
  const struct {
    const char* tail;
    uint32_t hundredths;
  } cases[] = {
      {" beep 0 10", 1}, {" beep 0 5000", 500}, {" beep abc 200", 20}, {" beep 0 0", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    EXPECT_EQ(sim::Run(c.tail), 0);
    EXPECT_TRUE(sim::M().portWrites.empty());
    EXPECT_TRUE(sim::M().portReads.empty());
    EXPECT_GE(sim::M().elapsed, c.hundredths);
    EXPECT_LE(sim::M().elapsed, c.hundredths + 6);
  }
}

TEST(Beep, AnyOtherArgumentCountDoesNothing) {
  for (const char* tail : {" beep", " beep 440", " beep 440 10 5"}) {
    SCOPED_TRACE(tail);
    sim::Reset();
    EXPECT_EQ(sim::Run(tail), 0);
    EXPECT_TRUE(sim::M().portWrites.empty());
    EXPECT_LE(sim::M().elapsed, 2u);
  }
}

}  // namespace
