// Shared set-up of the KLIX tests: the simulated PC with KLIX as the
// program, and a second copy loaded above a resident one.
#pragma once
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

inline dos::FarPointer Vector(uint8_t number) {
  return dos::FarPointer{sim::Word(0, static_cast<uint16_t>(number * 4)),
                         sim::Word(0, static_cast<uint16_t>(number * 4 + 2))};
}

inline bool operator==(dos::FarPointer a, dos::FarPointer b) {
  return a.offset == b.offset && a.segment == b.segment;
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

}  // namespace klixtest
