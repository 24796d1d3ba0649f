// Buffered output streams on DOS handles: standard output (handle 1) and
// the printer (handle 4).  Shared by both builds over dos::Write.
#pragma once
#include <cstdint>

struct OutputStream {
  uint16_t handle;
  uint16_t used;
  bool isConsole;  // flushed after every formatted write
  uint8_t buffer[128];
};

namespace stream {

OutputStream& StandardOutput();
OutputStream& Printer();

// Resets both streams; standard output is checked for being the console,
// the printer handle is switched to raw mode.
void Init();

void Put(OutputStream& out, uint8_t byte);
void Write(OutputStream& out, const char* text, uint16_t count);
void PutText(OutputStream& out, const char* text);
// A formatted write: %d (int), %u (unsigned), %s (text), %c (character), %%.
void Print(OutputStream& out, const char* format, ...);
void Flush(OutputStream& out);

}  // namespace stream

// Flushes the streams and ends the process with the exit code.
[[noreturn]] void ExitProgram(uint8_t exitCode);
