// ZOLT's one record of the text screen and the seven operations through
// which every command reaches it.  All positions are 0-based.
#pragma once
#include <cstdint>

struct TextScreen {
  int16_t videoMode;
  int16_t activePage;
  int16_t columns;
  int16_t rows;
  uint16_t videoSegment;  // only to read the start-up attribute
  uint16_t pageOffset;    // likewise
  int16_t attribute;      // low 8 bits: background high nibble, foreground low
  int16_t cursorRow;
  // May equal columns: the row-full state, in which the last cell of the
  // row has been written and the next row not yet begun.
  int16_t cursorColumn;
};

extern TextScreen ScreenState;

// Shared by both backends.
void InitScreen();
// Takes the BIOS cursor as the recorded position again, after DOS itself
// has written to the screen (the echo of a line typed through DOS 0Ah).
void FollowBiosCursor();
void PutString(const char* text, int16_t newline);
void ScrollUp();

// Each backend has its own.
void SetCursor(int16_t column, int16_t row);  // off-screen: nothing at all
void SetColor(int16_t foreground, int16_t background);
// The colour pair of a command: each word a number or a colour name (see
// color_names.h), which each build turns into its own colour.  False, with
// nothing changed and the word reported, for a word that is neither: the
// command then does nothing.
bool SetColorWords(const char* foreground, const char* background);
// The colours as a PC attribute, whatever a build's colour numbers mean:
// the attribute of the record (in the ANSI build, what the console shows).
void SetPcAttribute(int16_t attribute);
int16_t PcAttribute();
// The end of a run: the ANSI build takes back the brightness a colour name
// turned on, which the console would otherwise keep for every later
// program, DOS's own output included.
void EndScreen();
// One key from the keyboard as the BIOS gives it: scan code high,
// character low, 0 for an extended key.
uint16_t ReadConsoleKey();
// Whether the menu reads the keyboard through ReadConsoleKey (the BIOS
// build) rather than through DOS (the ANSI build, whose ReadConsoleKey is
// DOS's anyway): a constant, so that the build without it drops the call.
extern const bool kConsoleKeysOwnReader;
void PutChar(int16_t code);     // interprets line feed (and tab in the BIOS build)
void PutRawChar(int16_t code);  // one cell, cursor advanced
