// What a helper shows a test: a note on the text screen, which a capture
// then holds, and a one-line report file.  The note goes straight into
// video memory (page 0 of B800h, grey on black), so writing it never calls
// the BIOS or DOS.
#pragma once
#include <cstdint>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/farmem.h"

namespace note {

constexpr uint16_t kRowBytes = 160;
constexpr uint8_t kGrey = 0x07;

inline void Show(uint8_t row, uint8_t column, const char* text) {
  uint16_t at = static_cast<uint16_t>(row * kRowBytes + column * 2);
  for (; *text; ++text, at = static_cast<uint16_t>(at + 2)) {
    farmem::PokeByte(video::kColorTextSegment, at, static_cast<uint8_t>(*text));
    farmem::PokeByte(video::kColorTextSegment, static_cast<uint16_t>(at + 1), kGrey);
  }
}

// NAME holds TEXT and a line end (an empty TEXT makes a marker file).
inline void Report(const char* name, const char* text) {
  int16_t handle = dos::Create(name);
  if (handle < 0) return;
  uint16_t length = 0;
  while (text[length]) ++length;
  dos::Write(static_cast<uint16_t>(handle), text, length);
  dos::Write(static_cast<uint16_t>(handle), "\r\n", 2);
  dos::Close(static_cast<uint16_t>(handle));
}

// Waits for TICKS timer ticks by reading the BIOS tick count at 40:6C.
inline void WaitTicks(uint16_t ticks) {
  uint16_t start = farmem::PeekWord(bda::kSegment, bda::kTickCount);
  while (static_cast<uint16_t>(farmem::PeekWord(bda::kSegment, bda::kTickCount) - start) < ticks) {
  }
}

}  // namespace note
