// The interrupt vector table at 0000:0000, read and written directly: a
// handler that another program installed is never asked for through DOS.
#pragma once
#include <cstdint>

#include "platform/cpu.h"
#include "platform/dos.h"
#include "platform/farmem.h"

namespace vectors {

inline dos::FarPointer Read(uint8_t number) {
  uint16_t entry = static_cast<uint16_t>(number * 4);
  return dos::FarPointer{farmem::PeekWord(0, entry), farmem::PeekWord(0, static_cast<uint16_t>(entry + 2))};
}

// Both words change with interrupts disabled: an interrupt between them
// would jump through half a vector.
inline void Write(uint8_t number, dos::FarPointer handler) {
  uint16_t entry = static_cast<uint16_t>(number * 4);
  cpu::DisableInterrupts();
  farmem::PokeWord(0, entry, handler.offset);
  farmem::PokeWord(0, static_cast<uint16_t>(entry + 2), handler.segment);
  cpu::EnableInterrupts();
}

}  // namespace vectors
