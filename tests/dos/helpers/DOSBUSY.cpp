// DOSBUSY n: holds DOS busy in a function of its own, as a long DOS call
// outside the character functions would, to show a hotkey request
// expiring.  It shows "DOS BUSY" on row 12, writes HOLDING.TXT and raises
// the InDOS byte; waits, by reading the BIOS data area only, until an Alt
// key press has come and gone and n more ticks have passed; turns the note
// into "DOS FREE" and only then lowers InDOS; and waits one second more, so
// that a request still pending would be served while it runs.  BUSY.TXT
// then says "seen", or "timeout" when no press came within ten seconds.
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/program.h"
#include "tests/dos/helpers/alt_watch.h"
#include "tests/dos/helpers/indos.h"
#include "tests/dos/helpers/note.h"
#include "tests/dos/helpers/tail_number.h"

namespace {

constexpr uint8_t kNoteRow = 12;
}  // namespace

void ProgramMain() {
  uint16_t ticks = TailNumber();
  note::Show(kNoteRow, 0, "DOS BUSY");
  note::Report("HOLDING.TXT", "");
  indos::Raise();
  bool seen = WatchAltPressThen(ticks);
  note::Show(kNoteRow, 4, "FREE");
  indos::Lower();
  note::WaitTicks(18);
  note::Report("BUSY.TXT", seen ? "seen" : "timeout");
  dos::Terminate(0);
}
