// Splitting the DOS command tail into arguments: blanks and tabs separate,
// double quotes switch quoting (and are not copied), backslashes count only
// in front of a double quote, the single quote is an ordinary character.
#pragma once
#include <cstdint>

#include "platform/dos.h"

constexpr uint16_t kCommandTailMax = psp::kTailCapacity;
// Enough for any 127-byte tail: every argument costs its bytes and a NUL.
constexpr uint16_t kArgumentStorage = 2 * kCommandTailMax + 2;
// Slot 0, at most 64 arguments from 127 bytes, and the closing null slot.
constexpr int16_t kArgumentSlots = 66;

// Splits text[0..length) (a CR or a NUL ends it sooner) into storage and
// vector[first..]; returns the index of the null slot that closes the vector.
int16_t SplitCommandLine(const char* text, uint16_t length, char* storage,
                         char** vector, int16_t first);
