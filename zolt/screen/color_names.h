// The sixteen colours of the PC text attribute by name, so that a batch
// file reads the same under both builds: each build turns a name into its
// own colour number.
#pragma once
#include <cstdint>

// The PC colour number (0 to 15) of a colour name in any letter case, or
// -1 for a word that is no colour name (a number, say).
int16_t ColorNameNumber(const char* word);

constexpr int16_t kColorIsNumber = -1;
constexpr int16_t kColorUnknown = -2;
// A colour argument: the PC colour number of a name, kColorIsNumber for a
// word that reads as a number (one that begins with anything but a letter:
// a digit, a sign, a blank; an empty word reads as 0), kColorUnknown for a
// word that begins with a letter and names no colour.  An
// unknown word is an error, named on standard error with ERRORLEVEL 255,
// and the command does nothing: read as 0, a misspelt name would give
// black, most often black on black, and the text would vanish unexplained.
int16_t ColorWordNumber(const char* word);
