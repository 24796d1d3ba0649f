// The sixteen colours of the PC text attribute by name, so that a batch
// file reads the same under both builds: each build turns a name into its
// own colour number.
#pragma once
#include <cstdint>

// The PC colour number (0 to 15) of a colour name in any letter case, or
// -1 for a word that is no colour name (a number, say).
int16_t ColorNameNumber(const char* word);
