// I/O ports of the simulated PC: every write is logged with the clock, and
// reads return what the test set.  Port 61h (system control) is a latch on
// a PC, so what was written is what reads back.
#include "platform/ports.h"
#include "platform/sim/machine.h"

namespace sim {

bool SpeakerOn() {
  auto found = M().portValues.find(ports::kSystemControl);
  return found != M().portValues.end() && (found->second & 0x03) == 0x03;
}

}  // namespace sim

namespace ports {

uint8_t In(uint16_t port) {
  sim::Machine& m = sim::M();
  m.portReads.push_back(port);
  if (std::optional<uint8_t> answered = sim::GraphicsPortIn(port)) return *answered;
  auto found = m.portValues.find(port);
  return found == m.portValues.end() ? 0xFF : found->second;  // nothing drives the bus
}

void Out(uint16_t port, uint8_t value) {
  sim::Machine& m = sim::M();
  m.portWrites.push_back(sim::PortWrite{port, value, m.elapsed});
  if (port == kSystemControl) m.portValues[port] = value;
  sim::GraphicsPortOut(port, value);
}

}  // namespace ports
