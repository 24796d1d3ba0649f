// cls of the ANSI build: the console driver clears its screen (and, as
// ANSI.SYS does, homes its cursor); no BIOS clear, and the recorded
// position stays as it was.
#include "platform/stream.h"
#include "zolt/core/command.h"
#include "zolt/screen/screen.h"

void ClsHandler(int16_t count, char** vector) {
  if (count - 2 == 2 && !SetColorWords(vector[2], vector[3])) return;
  OutputStream& out = stream::StandardOutput();
  stream::PutText(out, "\x1b[2J");
  if (out.isConsole) stream::Flush(out);
}
