// The command tail DOS gives a program: its length at PSP:80h, at most
// 127 bytes from PSP:81h on.
#pragma once
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"

namespace dos {

// Copies the tail of the program at `psp` into text, which holds
// psp::kTailCapacity + 1 bytes, and ends it with a NUL; its length.
inline uint16_t ReadCommandTail(uint16_t psp, char* text) {
  uint16_t length = farmem::PeekByte(psp, psp::kTailLength);
  if (length > psp::kTailCapacity) length = psp::kTailCapacity;
  farmem::CopyIn(psp, psp::kTail, text, length);
  text[length] = '\0';
  return length;
}

}  // namespace dos
