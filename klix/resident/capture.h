// What the hotkey does: save the screen to the next FRAMEn.PCX file and
// sound the result.
#pragma once
#include <cstdint>

#include "klix/record.h"
#include "pcxkit/capture_modes.h"

constexpr uint8_t kTextImageMark = 0xFD;
constexpr uint16_t kTextImageHeaderBytes = 7;
// A BIOS data area without a row count (a CGA's, an MDA's): 25 rows.
constexpr uint8_t kRowsWithoutCount = 25;
// The colour text buffer is 32 KB; a count of DOS's write must stay below
// 8000h to read as a byte count and not as a failure.
constexpr uint16_t kLongestImage = 0x7FFE;
constexpr int16_t kCounterLimit = 1000;  // FRAME0.PCX to FRAME999.PCX
constexpr uint16_t kCriticalErrorNumber = 71;
// Where the quiet tunes (/Q) start in the tones' table: the record keeps
// this, or 0 for the loud ones.
constexpr uint8_t kQuietTunes = 6;

// Runs inside the pop-up, on KLIX's stack and under its PSP; the pop-up's
// assembly calls it (handlers.S, KlixDosState).
extern "C" void CaptureScreen();

// The capture's steps have C names: the DOS build has them in assembly
// (klix/resident/pc), which compiled code and assembly call alike.

// The record's drive prefix (when forced), "FRAME", the counter, ".PCX".
extern "C" void BuildCaptureFileName(ResidentRecord& record);
// The name of this capture: the counter's, or with /N the first free one
// from the counter on (the counter moves to it).  False when all 1000 names
// are taken.
extern "C" bool ChooseCaptureFileName(ResidentRecord& record);
extern "C" void AdvanceCaptureCounter(ResidentRecord& record);
// False when the disk drive of the capture's drive (the forced one, else
// the current one) answers to another letter now (440Eh), where DOS would
// ask for a diskette.
extern "C" bool CaptureDriveAnswers(const ResidentRecord& record);

// The functions below write under the record's file name, inside the
// critical-error trap, and return true only when the whole file was
// written; a file they created but could not finish is deleted.
// The text image of the screen in the text buffer at `segment`.
extern "C" bool SaveTextScreen(ResidentRecord& record, uint16_t segment);
// With /P: the colour text screen as a 16-colour PCX picture drawn in the
// adapter's font (pcxkit/text_picture.h); false, and no file, for a screen
// the kit cannot draw as it shows.
extern "C" bool SaveTextPicture(ResidentRecord& record);
// The graphics screen as a PCX picture of the kit's display type and
// window, through the PCX kit.
extern "C" bool SaveGraphicsScreen(ResidentRecord& record, const pcxkit::CaptureMode& picture);

// Starts the tones, which the timer handler then steps: three rising ones
// for a whole file, one long low one for none.
extern "C" void SoundCaptureResult(ResidentRecord& record, bool whole);
// The next tone of the tune, or the speaker off after the last: from the
// timer handler, when the tone's ticks are over.
extern "C" void KlixStepTones();

// The pop-up: CaptureScreen under KLIX's PSP, then PopDown gives the
// interrupted program its PSP and DTA back.
extern "C" void KlixPopUp();

// The critical-error trap around the capture's file writes.
extern "C" void TrapCriticalErrors();
extern "C" void ReleaseCriticalErrors();
