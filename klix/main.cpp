// KLIX's main level: one of four roads, chosen from the command tail, each
// ending with an exit code of its own (klix/texts.h).
#include "klix/options.h"
#include "klix/record.h"
#include "klix/resident/capture.h"
#include "klix/resident_copy.h"
#include "klix/texts.h"
#include "klix/viewer.h"
#include "pcxkit/chipset_id.h"
#include "platform/dos.h"
#include "platform/program.h"
#include "platform/stream.h"

extern "C" const char CpuRefusalMessage[] = "KLIX needs a 386 or later processor\r\n$";

namespace {

// A mistyped switch would install a KLIX the user did not ask for, or
// remove one when the user meant something else: nothing is done.
void RefuseUnknownSwitch(const CommandTail& tail, bool inVariable) {
  uint16_t unknown = FindUnknownSwitch(tail);
  if (unknown == tail.length) return;
  ReportUnknownSwitch(tail.text + unknown, inVariable);
  ExitProgram(kErrorExitCode);
}

// The forced drive must be a local drive that answers to its own letter:
// a network drive may be gone at capture time, and a floppy drive that
// serves two letters makes DOS ask for the other diskette.
void RefuseUnfitDrive(const InstallOptions& options) {
  if (!options.forcedDriveSet) return;
  char letter = options.forcedDrivePrefix[0];
  uint8_t drive = static_cast<uint8_t>(letter - 'A' + 1);
  if (!dos::IsLocalDrive(drive)) {
    ReportRefusedDrive(letter, 0);
    ExitProgram(kDriveRefusedExitCode);
  }
  uint8_t answered = dos::DriveAnsweredNow(drive);
  if (answered != 0 && answered != drive) {
    ReportRefusedDrive(letter, static_cast<char>('A' + answered - 1));
    ExitProgram(kDriveRefusedExitCode);
  }
}

}  // namespace

void ProgramMain() {
  stream::Init();
  // The record is built over the command tail in the PSP: the tail is read
  // first.
  CommandTail tail = ReadCommandTail(dos::OwnPsp());
  InitRecord();
  uint16_t residentCopySegment = FindResidentCopy();
  OutputStream& out = stream::StandardOutput();

  if (TailContains(tail, "?")) {
    ShowHelp();
    ExitProgram(kDoneExitCode);
  }
  RefuseUnknownSwitch(tail, false);
  uint16_t view = FindViewSwitch(tail);
  if (view != tail.length) ExitProgram(ViewTextCapture(tail, view));
  if (TailContains(tail, "/U") || TailContains(tail, "/u")) {
    if (residentCopySegment == 0) {
      stream::PutText(out, kNotResidentMessage);
      ExitProgram(kNotResidentExitCode);
    }
    bool removed = RemoveResidentCopy(residentCopySegment) == kRemoved;
    stream::PutText(out, removed ? kRemovedMessage : kNotRemovedMessage);
    ExitProgram(removed ? kDoneExitCode : kCannotRemoveExitCode);
  }
  if (residentCopySegment != 0) {
    stream::PutText(out, kAlreadyInstalledMessage);
    ExitProgram(kAlreadyInstalledExitCode);
  }

  // SET KLIX=... gives the defaults; the command line's switches win.
  CommandTail variable = ReadEnvironmentTail(dos::OwnPsp());
  RefuseUnknownSwitch(variable, true);
  InstallOptions options = DefaultInstallOptions();
  ReadInstallOptions(variable, options);
  ReadInstallOptions(tail, options);
  RefuseUnfitDrive(options);

  ResidentRecord& record = Own();
  record.captureCounter = 0;
  for (uint8_t i = 0; i < 4; ++i) record.forcedDrivePrefix[i] = options.forcedDrivePrefix[i];
  record.forcedDriveSet = options.forcedDriveSet;
  record.nextFreeName = options.nextFreeName;
  record.quietTunes = options.quiet ? kQuietTunes : 0;
  record.textPictures = options.textPictures;
  record.chipsets = pcxkit::IdentifyChipsets();
  ShowBanner(options);
  ArmHotkey(options.hotkeyCode);
  StayResident();
}
