// KLIX's main level: one of four roads, chosen from the command tail.
#include "klix/options.h"
#include "klix/record.h"
#include "klix/resident_copy.h"
#include "klix/texts.h"
#include "klix/viewer.h"
#include "pcxkit/chipset_id.h"
#include "platform/dos.h"
#include "platform/program.h"
#include "platform/stream.h"

extern "C" const char CpuRefusalMessage[] = "KLIX needs a 386 or later processor\r\n$";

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
    ExitProgram(0);
  }
  uint16_t view = FindViewSwitch(tail);
  if (view != tail.length) ExitProgram(ViewTextCapture(tail, view));
  if (TailContains(tail, "/U") || TailContains(tail, "/u")) {
    if (residentCopySegment == 0)
      stream::PutText(out, kNotResidentMessage);
    else
      stream::PutText(out, RemoveResidentCopy(residentCopySegment) == kRemoved ? kRemovedMessage
                                                                             : kNotRemovedMessage);
    ExitProgram(0);
  }
  if (residentCopySegment != 0) {
    stream::PutText(out, kAlreadyInstalledMessage);
    ExitProgram(0);
  }

  // A mistyped switch would install a KLIX the user did not ask for.
  uint16_t unknown = FindUnknownSwitch(tail);
  if (unknown != tail.length) {
    ReportUnknownSwitch(tail.text + unknown);
    ExitProgram(kErrorExitCode);
  }

  ResidentRecord& record = Own();
  record.captureCounter = 0;
  InstallOptions options = ReadInstallOptions(tail);
  for (uint8_t i = 0; i < 4; ++i) record.forcedDrivePrefix[i] = options.forcedDrivePrefix[i];
  record.forcedDriveSet = options.forcedDriveSet;
  record.nextFreeName = options.nextFreeName;
  record.textPictures = options.textPictures;
  record.chipsets = pcxkit::IdentifyChipsets();
  ShowBanner(options.hotkeyLabel);
  ArmHotkey(options.hotkeyCode);
  StayResident();
}
