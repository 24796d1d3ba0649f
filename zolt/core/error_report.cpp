// ZOLT's two errors in words: a word that is no command, and a script file
// that exists but cannot be read.  A known command with missing or unusable
// arguments stays silent, since batch files pass empty variables on.
#include "platform/dos.h"
#include "platform/stream.h"
#include "zolt/core/entry.h"
#include "zolt/screen/screen.h"

void ReportError(const char* before, const char* name, const char* after) {
  // Standard error (handle 2) stays on the console when a batch file sends
  // standard output to a file.
  // Fields set one by one: an initializer would be a 134-byte constant.
  OutputStream error;
  error.handle = dos::kStderr;
  error.used = 0;
  error.isConsole = false;
  // Three texts rather than a format: the general formatter would cost
  // both builds some 330 bytes for this one use.
  stream::PutText(error, before);
  stream::PutText(error, name);
  stream::PutText(error, after);
  stream::PutText(error, "Type ZOLT HELP for help");  // the banner's own line
  stream::PutText(error, "\r\n");
  stream::Flush(error);
  // DOS wrote the line at the cursor and moved it: the next command writes
  // where the line ended, not over it.
  FollowBiosCursor();
  ErrorLevel = kErrorExitCode;
}
