// type and typechar: bytes to the printer on handle 4, in raw mode, exactly
// as listed here, flushed at the end of every command.
#include "platform/stream.h"
#include "zolt/core/command.h"
#include "zolt/core/number.h"
#include "zolt/core/text.h"

namespace {

// Line feed first, then carriage return: the printer's own order.
void LineEnd(OutputStream& printer) {
  stream::Put(printer, '\n');
  stream::Put(printer, '\r');
}

}  // namespace

void TypeHandler(int16_t count, char** vector) {
  if (count < 3) return;
  OutputStream& printer = stream::Printer();
  int16_t times = count == 4 ? ParseInt(vector[3]) : 1;
  // Only the upper-case words are recognised.
  if (SameText(vector[2], "LF")) {
    for (; times > 0; --times) LineEnd(printer);
  } else if (SameText(vector[2], "FF")) {
    for (; times > 0; --times) stream::Put(printer, '\f');
  } else {
    stream::PutText(printer, vector[2]);
    LineEnd(printer);
  }
  stream::Flush(printer);
}

void TypecharHandler(int16_t count, char** vector) {
  OutputStream& printer = stream::Printer();
  for (int16_t slot = 2; slot < count; ++slot)
    stream::Put(printer, static_cast<uint8_t>(ParseInt(vector[slot])));
  stream::Flush(printer);
}
