// type and typechar: bytes to the printer on handle 4, in raw mode, exactly
// as listed here, flushed at the end of every command.
#include "platform/stream.h"
#include "zolt/core/command.h"
#include "zolt/core/number.h"
#include "zolt/core/text.h"

// Line feed first, then carriage return: the printer's own order.
constexpr char kLineEnd[] = "\n\r";

void TypeHandler(int16_t count, char** vector) {
  if (count < 3) return;
  OutputStream& printer = stream::Printer();
  int16_t times = count == 4 ? ParseInt(vector[3]) : 1;
  const char* word = vector[2];
  // Only the upper-case words are recognised.
  const char* unit = SameText(word, "LF") ? kLineEnd : SameText(word, "FF") ? "\f" : nullptr;
  if (unit != nullptr) {
    for (; times > 0; --times) stream::PutText(printer, unit);
  } else {
    stream::PutText(printer, word);
    stream::PutText(printer, kLineEnd);
  }
  stream::Flush(printer);
}

void TypecharHandler(int16_t count, char** vector) {
  OutputStream& printer = stream::Printer();
  for (int16_t slot = 2; slot < count; ++slot)
    stream::Put(printer, static_cast<uint8_t>(ParseInt(vector[slot])));
  stream::Flush(printer);
}
