// DOS's memory arena: the first MCB, and what makes a paragraph one.
#pragma once
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"

namespace mcb {

inline bool IsBlock(uint8_t type) { return type == kMiddle || type == kLast; }

// The first MCB's segment: the word just below DOS's list of lists (52h).
inline uint16_t First() {
  dos::FarPointer list = dos::ListOfLists();
  return farmem::PeekWord(list.segment, static_cast<uint16_t>(list.offset - 2));
}

}  // namespace mcb
