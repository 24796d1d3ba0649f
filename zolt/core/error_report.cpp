// ZOLT's errors in words: a word that is no command, an unknown colour, an
// unusable time-out, a menu off the screen, and a script file that exists
// but cannot be read.  A known command with missing arguments stays
// silent, since batch files pass empty variables on.
#include "platform/dos.h"
#include <cstring>

#include "platform/stream.h"
#include "zolt/core/entry.h"
#include "zolt/screen/screen.h"

namespace {
// Standard error (handle 2) stays on the console when a batch file sends
// standard output to a file.  Each text in one DOS write: fewer bytes than
// a stream of its own, and an error is no hot path.
void PutError(const char* text) { dos::Write(dos::kStderr, text, static_cast<uint16_t>(strlen(text))); }
}  // namespace

void ReportError(const char* before, const char* name, const char* after) {
  // Three texts rather than a format: the general formatter would cost
  // both builds some 330 bytes for this one use.
  PutError(before);
  PutError(name);
  PutError(after);
  PutError("Type ZOLT HELP for help\r\n");  // the banner's own line
  // DOS wrote the line at the cursor and moved it: the next command writes
  // where the line ended, not over it.
  FollowBiosCursor();
  ErrorLevel = kErrorExitCode;
}
