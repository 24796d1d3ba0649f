// The decimal number in a test program's command tail: its digits, read in
// order wherever they stand; 0 without any.
#pragma once
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"

inline uint16_t TailNumber() {
  uint16_t psp = dos::OwnPsp();
  uint8_t length = farmem::PeekByte(psp, psp::kTailLength);
  uint16_t value = 0;
  for (uint16_t i = 0; i < length; ++i) {
    uint8_t c = farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + i));
    if (c >= '0' && c <= '9') value = static_cast<uint16_t>(value * 10 + (c - '0'));
  }
  return value;
}
