// What a helper shows a test: a note on the text screen, which a capture
// then holds, and a one-line report file.  The note goes straight into
// video memory (page 0 of B800h, grey on black), so writing it never calls
// the BIOS or DOS.
#pragma once
#include <cstdint>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/ports.h"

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

// The name and a line feed on the debug console port, where an emulator
// that has one shows it to the test at once (QEMU's -debugcon); DOSBox
// ignores the port.  A test of a machine whose disk it cannot read while
// the machine runs waits for this instead of the file.
constexpr uint16_t kDebugConsolePort = 0xE9;

inline void Signal(const char* name) {
  for (; *name; ++name) ports::Out(kDebugConsolePort, static_cast<uint8_t>(*name));
  ports::Out(kDebugConsolePort, '\n');
}

// NAME holds TEXT and a line end (an empty TEXT makes a marker file), and
// is signalled once written.
inline void Report(const char* name, const char* text) {
  int16_t handle = dos::Create(name);
  if (handle < 0) return;
  uint16_t length = 0;
  while (text[length]) ++length;
  dos::Write(static_cast<uint16_t>(handle), text, length);
  dos::Write(static_cast<uint16_t>(handle), "\r\n", 2);
  dos::Close(static_cast<uint16_t>(handle));
  Signal(name);
}

// Waits for TICKS timer ticks by reading the BIOS tick count at 40:6C.
inline void WaitTicks(uint16_t ticks) {
  uint16_t start = farmem::PeekWord(bda::kSegment, bda::kTickCount);
  while (static_cast<uint16_t>(farmem::PeekWord(bda::kSegment, bda::kTickCount) - start) < ticks) {
  }
}

}  // namespace note
