// Script files: one command per line, "#" comments, words split by white
// space, single or double quotes at the start of a word.
#pragma once
#include <cstdint>

constexpr uint16_t kScriptLineSize = 80;  // 79 characters and a NUL
constexpr int16_t kScriptSlots = 50;      // slot 0 and at most 49 words

// Runs every line of the file; when the file cannot be opened, says so on
// standard error and ends with exit code 255.
void RunScriptFile(const char* name);
// Trims the line in place, then tokenizes and dispatches it.
void ProcessScriptLine(char* line);
// With a line: starts tokenizing a private copy of it (its first 255
// characters).  With nullptr: goes on with the current line.  Returns the
// next word, inside the copy, valid until the next line starts; nullptr at
// the end.
char* NextToken(const char* line);
// Ends the current line when words are left unread.
void StopTokenizing();
