#include "zolt/core/script.h"

#include "platform/stream.h"
#include "platform/textfile.h"
#include "zolt/core/command.h"
#include "zolt/core/entry.h"

namespace {

// White space is the blank and 9 to 13; control characters are 0 to 31
// and 127.  Bytes from 128 up are neither.
bool IsWhite(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }
bool IsControl(unsigned char c) { return c < 32 || c == 127; }

uint16_t Length(const char* text) {
  uint16_t n = 0;
  while (text[n]) ++n;
  return n;
}

// The tokenizer's working copy of the current line, which its words are
// cut out of, and its scan position; no position when no line is being
// tokenized.  The words stay in the copy until the next line starts: one
// line's words at a time is all a command needs, and a fixed copy spares
// ZOLT a heap of its own.  A file's piece is at most 79 characters; the
// copy takes longer lines too, up to 255, which can hold more words than a
// command is given.
constexpr uint16_t kWorkingCopySize = 256;
char workingCopy[kWorkingCopySize];
char* position;

}  // namespace

void StopTokenizing() { position = nullptr; }

char* NextToken(const char* line) {
  if (line != nullptr) {
    uint16_t i = 0;
    for (; i + 1 < kWorkingCopySize && line[i]; ++i) workingCopy[i] = line[i];
    workingCopy[i] = '\0';
    position = workingCopy;
  }
  if (position == nullptr) return nullptr;
  while (IsWhite(static_cast<unsigned char>(*position))) ++position;
  if (*position == '\0') {
    StopTokenizing();
    return nullptr;
  }
  char* word = position;
  char* end;
  if (*word == '"' || *word == '\'') {
    char quote = *word++;
    end = word;
    while (*end && *end != quote) ++end;
  } else {
    end = word;
    while (*end && !IsWhite(static_cast<unsigned char>(*end))) ++end;
  }
  if (*end != '\0') *end++ = '\0';
  position = end;
  return word;
}

void ProcessScriptLine(char* line) {
  uint16_t length = Length(line);
  while (length > 0 && IsControl(static_cast<unsigned char>(line[length - 1])))
    line[--length] = '\0';
  while (length > 0 && IsWhite(static_cast<unsigned char>(line[length - 1])))
    line[--length] = '\0';
  while (IsWhite(static_cast<unsigned char>(*line))) ++line;
  if (*line == '#' || *line == '\0') return;

  char* vector[kScriptSlots];
  vector[0] = nullptr;
  int16_t count = 1;
  for (char* word = NextToken(line); word != nullptr && count < kScriptSlots;
       word = NextToken(nullptr))
    vector[count++] = word;
  StopTokenizing();
  if (count > 1) DispatchCommand(count, vector);
}

void RunScriptFile(const char* name) {
  TextFile file;
  // The name passed the script-file test, so the file exists: a failed
  // open means it cannot be read (a directory, a locked or damaged file).
  if (!textfile::Open(file, name)) {
    ReportError("Cannot read the script file ", name, ". ");
    EndRun(kErrorExitCode);
  }
  char line[kScriptLineSize];
  while (textfile::ReadPiece(file, line, sizeof line) > 0) ProcessScriptLine(line);
  textfile::Close(file);
}
