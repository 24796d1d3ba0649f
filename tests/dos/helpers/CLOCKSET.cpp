// CLOCKSET hh:mm:ss: sets the time of day by writing the BIOS tick count at
// 40:6C, from which DOSBox's DOS derives the time of function 2Ch, so that
// a test can start just before midnight or any other moment.  The timer
// runs at 1193180 / 65536 Hz, 18.2065 ticks a second.  Exit code 1 when
// the time is not of that form.
#include <cstdint>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/program.h"

namespace {

// Two digits at the tail's position, or -1.
int32_t TwoDigits(uint16_t psp, uint16_t at) {
  uint8_t high = farmem::PeekByte(psp, at);
  uint8_t low = farmem::PeekByte(psp, static_cast<uint16_t>(at + 1));
  if (high < '0' || high > '9' || low < '0' || low > '9') return -1;
  return (high - '0') * 10 + (low - '0');
}

}  // namespace

void ProgramMain() {
  uint16_t psp = dos::OwnPsp();
  uint16_t at = psp::kTail;
  while (farmem::PeekByte(psp, at) == ' ') ++at;
  int32_t hour = TwoDigits(psp, at);
  int32_t minute = TwoDigits(psp, static_cast<uint16_t>(at + 3));
  int32_t second = TwoDigits(psp, static_cast<uint16_t>(at + 6));
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    dos::Terminate(1);
  uint32_t seconds = static_cast<uint32_t>((hour * 60 + minute) * 60 + second);
  uint32_t ticks = seconds * 18 + seconds * 2065 / 10000;
  farmem::PokeWord(bda::kSegment, bda::kTickCount, static_cast<uint16_t>(ticks));
  farmem::PokeWord(bda::kSegment, bda::kTickCount + 2, static_cast<uint16_t>(ticks >> 16));
  dos::Terminate(0);
}
