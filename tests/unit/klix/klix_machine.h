// Shared set-up of the KLIX tests: the simulated PC with KLIX as the
// program, and a second copy loaded above a resident one.
#pragma once
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "klix/record.h"
#include "klix/resident/capture.h"
#include "platform/sim/machine.h"
#include "tests/unit/dos_lines.h"

namespace klixtest {

// What DOS does after keep process: the resident copy's block shrinks to
// the kept paragraphs and the next program loads right above it.
inline void LoadNextCopy() {
  sim::Machine& m = sim::M();
  uint16_t oldMcb = static_cast<uint16_t>(m.psp - 1);
  sim::SetWord(oldMcb, mcb::kSize, m.keptParagraphs);
  sim::Chain chain{static_cast<uint16_t>(m.psp + m.keptParagraphs), oldMcb};
  m.out.clear();
  m.psp = sim::AppendProgram(chain, sim::ProgramImage{.parent = m.shellPsp,
                                                      .programPath = "C:\\KLIX.COM",
                                                      .environment = {"COMSPEC=C:\\COMMAND.COM"}});
}

// What KLIX's timer handler does after a capture: each tick takes one off
// the sounding tone's ticks, and the tone's last tick starts the next.
// Returns the ticks until the speaker is off again.
inline int TicksUntilTheTonesEnd() {
  int ticks = 0;
  for (; Own().toneTicks != 0; ++ticks)
    if (--Own().toneTicks == 0) KlixStepTones();
  return ticks;
}

// What the PC speaker's timer (ports 42h, 43h) was given, in order, once
// the timer has stepped the tones to their end: the tones KLIX sounded.
// Three rising tones confirm a whole file, one low tone says that no file
// was written.
inline std::vector<uint8_t> TimerBytes() {
  TicksUntilTheTonesEnd();
  std::vector<uint8_t> bytes;
  for (const sim::PortWrite& w : sim::M().portWrites)
    if (w.port == 0x42 || w.port == 0x43) bytes.push_back(w.value);
  return bytes;
}
const std::vector<uint8_t> kRisingTones = {0xB6, 0x3E, 0x17, 0xB6, 0x9F, 0x0B, 0xB6, 0xBF, 0x07};
const std::vector<uint8_t> kLowTone = {0xB6, 0x42, 0x2A};

inline dos::FarPointer Vector(uint8_t number) {
  return dos::FarPointer{sim::Word(0, static_cast<uint16_t>(number * 4)),
                         sim::Word(0, static_cast<uint16_t>(number * 4 + 2))};
}

}  // namespace klixtest

namespace dos {
// EXPECT_EQ shows a far pointer as segment:offset.
inline void PrintTo(const FarPointer& pointer, std::ostream* out) {
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", pointer.segment, pointer.offset);
  *out << text;
}
}  // namespace dos
