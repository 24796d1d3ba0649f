// What the hotkey does: save the screen to the next FRAMEn.PCX file and
// sound the result.
#pragma once
#include <cstdint>

#include "klix/record.h"
#include "pcxkit/capture_modes.h"

constexpr uint8_t kTextImageMark = 0xFD;
constexpr uint16_t kTextImageBytes = 4000;
constexpr uint16_t kTextImageHeaderBytes = 7;
constexpr int16_t kCounterLimit = 1000;  // FRAME0.PCX to FRAME999.PCX
constexpr uint16_t kCriticalErrorNumber = 71;

// Runs inside the pop-up, on KLIX's stack and under its PSP.
void CaptureScreen();

// The record's drive prefix (when forced), "FRAME", the counter, ".PCX".
void BuildCaptureFileName(ResidentRecord& record);
void AdvanceCaptureCounter(ResidentRecord& record);

// Writes the 4007-byte text image of the screen at `segment` under the
// record's file name; true only when the whole file was written.
bool SaveTextScreen(ResidentRecord& record, uint16_t segment);
// Saves the graphics screen of the mode's row as a PCX picture under the
// record's file name, through the PCX kit; true only when the picture and
// its palette were written whole.
bool SaveGraphicsScreen(ResidentRecord& record, const pcxkit::CaptureMode& row);

void SoundCaptureDone();    // three rising tones
void SoundCaptureFailed();  // one long low tone

// Gives the interrupted program its PSP and DTA back after a capture.
void PopDown();
extern "C" void KlixPopUp();

// The critical-error trap around the capture's file writes.
void TrapCriticalErrors();
void ReleaseCriticalErrors();
