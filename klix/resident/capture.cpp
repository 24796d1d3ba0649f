// CaptureScreen: the next file, the screen into it, the sign to the user.
#include "klix/resident/capture.h"

#include "klix/resident/screen_choice.h"
#include "platform/bda.h"
#include "platform/farmem.h"

void CaptureScreen() {
  ResidentRecord& record = Own();
  record.capturedMode = farmem::PeekByte(bda::kSegment, bda::kVideoMode);
  // The trap covers every DOS call on the capture's files, the look for a
  // free name included: a drive that is not ready must not make DOS ask the
  // user in the middle of another program.
  record.errorNumber = 0;
  TrapCriticalErrors();
  // A mode that is neither a known picture nor a text screen writes
  // nothing: another mode's display type would read its memory as garbage.
  bool written = CaptureDriveAnswers(record) && ChooseCaptureFileName(record) && SaveChosenScreen(record);
  ReleaseCriticalErrors();
  AdvanceCaptureCounter(record);
  // The tones are the user's only sign: rising ones only for a whole file.
  SoundCaptureResult(record, written);
}
