// What a capture saves of the screen: KLIX's rules over the PCX kit's mode
// table, its VESA reading and the adapter's own word on text or graphics.
#pragma once
#include <cstdint>

#include "klix/record.h"

constexpr uint8_t kMonoTextMarker = 99;  // the mode value that stands for the B000h text buffer

// Saves the screen of the record's captured mode under its file name, in
// this order of rules:
// - modes 0 to 3 are text screens at B800h; 07h, the monochrome text
//   mode, and the value 99 are the text screen at B000h; with /P a text
//   screen at B800h is saved as a picture (SaveTextPicture);
// - while a VESA BIOS reports a mode of 100h or above in force, its mode
//   information decides (vesa.h): a picture of display type 25, a text
//   screen, or nothing;
// - a mode with a row of CaptureModeTable is that row's picture when the
//   row's chipset is among the record's chipsets (chipset_id.h);
// - any other mode is a text screen when the adapter says it shows text,
//   and nothing otherwise: a picture read with another mode's layout would
//   not be the screen.
// Each way goes straight to its saver (capture.h): true only for a whole
// file; "nothing" writes no file and is false.
extern "C" bool SaveChosenScreen(ResidentRecord& record);
