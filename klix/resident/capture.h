// What the hotkey does: save the screen to the next FRAMEn.PCX file and
// sound the result.
#pragma once
#include <cstdint>

#include "klix/record.h"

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

// The text screen's segment for a BIOS mode byte, or 0 for a graphics mode.
uint16_t TextScreenSegment(int16_t mode);
// Writes the 4007-byte text image of the screen at `segment` under the
// record's file name; true only when the whole file was written.
bool SaveTextScreen(ResidentRecord& record, uint16_t segment);

void SoundCaptureDone();    // three rising tones
void SoundCaptureFailed();  // one long low tone

// Gives the interrupted program its PSP and DTA back after a capture.
void PopDown();
extern "C" void KlixPopUp();

// The critical-error trap around the capture's file writes.
void TrapCriticalErrors();
void ReleaseCriticalErrors();
