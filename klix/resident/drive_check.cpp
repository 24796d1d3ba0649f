// Whether the forced drive answers to its own letter at capture time.  One
// floppy drive serves A: and B: on a PC with one: a file call on the letter
// it does not answer to now makes DOS ask for the other diskette, and wait
// for a key, in the middle of the interrupted program.  The installation
// refuses such a drive; a program may make it one later (by using the
// other letter), and then the capture writes nothing and says so.
#include "klix/resident/capture.h"

bool ForcedDriveAnswers(const ResidentRecord& record) {
  if (record.forcedDriveSet != 1) return true;
  uint8_t drive = static_cast<uint8_t>(record.forcedDrivePrefix[0] - 'A' + 1);
  uint8_t answered = dos::DriveAnsweredNow(drive);
  return answered == 0 || answered == drive;
}
