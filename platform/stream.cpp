#include "platform/stream.h"

#include <cstdarg>

#include "platform/dos.h"

namespace {
OutputStream standardOutput;
OutputStream printer;

void PutUnsigned(OutputStream& out, uint32_t value) {
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) stream::Put(out, static_cast<uint8_t>(digits[--count]));
}
}  // namespace

namespace stream {

OutputStream& StandardOutput() { return standardOutput; }
OutputStream& Printer() { return printer; }

void Init() {
  standardOutput = OutputStream{dos::kStdout, 0, false, {}};
  printer = OutputStream{dos::kPrinter, 0, false, {}};
  uint16_t info = dos::GetDeviceInfo(dos::kStdout);
  standardOutput.isConsole =
      (info & dos::kDeviceIsDevice) && (info & dos::kDeviceIsConsoleOut);
  // PRN is a device; raw mode keeps DOS from touching any byte.
  uint16_t printerInfo = dos::GetDeviceInfo(dos::kPrinter);
  if (printerInfo & dos::kDeviceIsDevice)
    dos::SetDeviceInfo(dos::kPrinter, (printerInfo & 0xFF) | dos::kDeviceRaw);
}

void Put(OutputStream& out, uint8_t byte) {
  if (out.used == sizeof out.buffer) Flush(out);
  out.buffer[out.used++] = byte;
}

void Write(OutputStream& out, const char* text, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) Put(out, static_cast<uint8_t>(text[i]));
}

void PutText(OutputStream& out, const char* text) {
  while (*text) Put(out, static_cast<uint8_t>(*text++));
}

void Print(OutputStream& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  for (const char* p = format; *p; ++p) {
    if (*p != '%' || p[1] == '\0') {
      Put(out, static_cast<uint8_t>(*p));
      continue;
    }
    switch (*++p) {
      case 'd': {
        int value = va_arg(args, int);
        uint32_t magnitude = static_cast<uint32_t>(value);
        if (value < 0) {
          Put(out, '-');
          magnitude = 0u - magnitude;
        }
        PutUnsigned(out, magnitude);
        break;
      }
      case 'u': PutUnsigned(out, va_arg(args, unsigned)); break;
      case 's': PutText(out, va_arg(args, const char*)); break;
      case 'c': Put(out, static_cast<uint8_t>(va_arg(args, int))); break;
      default: Put(out, static_cast<uint8_t>(*p)); break;
    }
  }
  va_end(args);
  if (out.isConsole) Flush(out);
}

void Flush(OutputStream& out) {
  if (out.used != 0) dos::Write(out.handle, out.buffer, out.used);
  out.used = 0;
}

}  // namespace stream

void ExitProgram(uint8_t exitCode) {
  stream::Flush(standardOutput);
  stream::Flush(printer);
  dos::Terminate(exitCode);
}
