// Console services of DOS: character input without echo (08h) and direct
// console I/O (06h).  Keys come from the machine's queue; a program that
// wants a key when none is left ends its run, as a real one would hang
// (at once from the console, after kReadsPastEndLimit reads from a file).
#include "platform/dos.h"
#include "platform/sim/internal.h"

namespace sim {

void PushKeys(std::string_view keys) {
  for (char c : keys) M().keys.push_back(static_cast<uint8_t>(c));
}

}  // namespace sim

namespace dos {
namespace {
constexpr uint8_t kCtrlC = 0x03;
constexpr uint8_t kReadRequest = 0xFF;
}  // namespace

uint8_t ReadKeyNoEcho() {
  sim::Machine& m = sim::M();
  ++m.keyReads;
  if (m.keys.empty()) {
    if (!m.stdinIsFile || ++m.readsPastEnd > sim::kReadsPastEndLimit) sim::EndRun(sim::Ending::InputExhausted);
    return m.lastKey;
  }
  uint8_t key = m.keys.front();
  m.keys.pop_front();
  m.lastKey = key;
  // DOS checks 08h input for Ctrl-C: it echoes ^C and runs INT 23h, whose
  // default handler ends the program.
  if (key == kCtrlC && m.ctrlCBreaks) {
    if (m.stdoutIsConsole) m.out += "^C\r\n";
    if (m.breakHandler != nullptr) m.breakHandler();
    sim::EndRun(sim::Ending::Break, 0);
  }
  return key;
}

void SetBreakHandler(BreakHandler handler) { sim::M().breakHandler = handler; }

// Keys up to the CR, echoed; a backspace takes back the last character, a
// key past the room beeps, as DOS does.  Ctrl-C and a queue that runs out
// end as they do for 08h.
void BufferedInput(uint8_t* buffer) {
  sim::Machine& m = sim::M();
  uint8_t count = 0;
  for (;;) {
    uint8_t key = ReadKeyNoEcho();
    if (key == '\r') break;
    if (key == '\b') {
      if (count > 0) --count, m.out += "\b \b";
    } else if (count + 1 < buffer[0]) {
      buffer[2 + count++] = key;
      m.out += static_cast<char>(key);
    } else {
      m.out += '\a';
    }
  }
  buffer[1] = count;
  buffer[2 + count] = '\r';
  m.out += '\r';
}

void DirectConsoleOut(uint8_t character) {
  sim::Machine& m = sim::M();
  // DL = FFh is the input half of 06h: a waiting key is taken (and lost to
  // this caller), nothing is written.
  if (character == kReadRequest) {
    ++m.directConsoleReads;
    if (!m.keys.empty()) m.keys.pop_front();
    return;
  }
  ++m.directConsoleWrites;
  m.out += static_cast<char>(character);
  if (m.onConsoleWrite) m.onConsoleWrite(character);
}

}  // namespace dos

namespace bios {

// No Ctrl-C check: the BIOS hands 03h over as any other key.
uint16_t ReadKey() {
  sim::Machine& m = sim::M();
  ++m.keyReads;
  if (m.keys.empty()) sim::EndRun(sim::Ending::InputExhausted);
  uint8_t key = m.keys.front();
  m.keys.pop_front();
  if (key != 0 || m.keys.empty()) return key;
  uint8_t scan = m.keys.front();
  m.keys.pop_front();
  return static_cast<uint16_t>(scan << 8);
}

}  // namespace bios
