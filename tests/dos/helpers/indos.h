// Marks DOS busy the way DOS itself does while one of its functions runs:
// the InDOS byte (its address from DOS 34h) raised by one, and lowered
// again afterwards.  DOSBox's DOS never raises it itself.
#pragma once
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"

namespace indos {

inline void Step(int8_t by) {
  dos::FarPointer flag = dos::InDosAddress();
  uint8_t value = farmem::PeekByte(flag.segment, flag.offset);
  farmem::PokeByte(flag.segment, flag.offset, static_cast<uint8_t>(value + by));
}

inline void Raise() { Step(1); }
inline void Lower() { Step(-1); }

}  // namespace indos
