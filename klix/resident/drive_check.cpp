// Whether the capture's drive answers to its own letter at capture time.
// One floppy drive serves A: and B: on a PC with one: a file call on the
// letter it does not answer to now makes DOS ask for the other diskette,
// and wait for a key, in the middle of the interrupted program.  The
// installation refuses such a forced drive; a program may make the forced
// drive, or the current one, such a letter later (by using the other
// letter), and then the capture writes nothing and says so.  The DOS build
// has the check in assembly (klix/resident/pc/drive_check.S), as it is
// resident; this is its meaning, for the host build and the unit tests.
#include "klix/resident/capture.h"

bool CaptureDriveAnswers(const ResidentRecord& record) {
  // 0 asks about the current drive.
  uint8_t drive = record.forcedDriveSet == 1 ? static_cast<uint8_t>(record.forcedDrivePrefix[0] - 'A' + 1) : 0;
  return dos::DriveAnswersToItself(drive);
}
