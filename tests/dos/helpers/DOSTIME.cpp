// DOSTIME: writes DOS's date and time of day (21h/2Ah, 2Ch) to standard
// output as "YYYY-MM-DD HH:MM:SS.CC" and a line end, so that a batch file
// can record when something happened by the DOS clock.
#include "platform/dos.h"
#include "platform/program.h"
#include "platform/stream.h"

namespace {

void TwoDigits(OutputStream& out, uint8_t value) {
  stream::Put(out, static_cast<uint8_t>('0' + value / 10 % 10));
  stream::Put(out, static_cast<uint8_t>('0' + value % 10));
}

}  // namespace

void ProgramMain() {
  stream::Init();
  OutputStream& out = stream::StandardOutput();
  dos::Date date = dos::GetDate();
  dos::Time time = dos::GetTime();
  stream::Print(out, "%u-", date.year);
  TwoDigits(out, date.month);
  stream::Put(out, '-');
  TwoDigits(out, date.day);
  stream::Put(out, ' ');
  TwoDigits(out, time.hour);
  stream::Put(out, ':');
  TwoDigits(out, time.minute);
  stream::Put(out, ':');
  TwoDigits(out, time.second);
  stream::Put(out, '.');
  TwoDigits(out, time.hundredths);
  stream::PutText(out, "\r\n");
  ExitProgram(0);
}
