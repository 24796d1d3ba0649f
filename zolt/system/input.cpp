// input: a line typed at a prompt becomes the value of a variable in the
// master environment (the root command interpreter's block, as for inc and
// dec), so that later lines of the batch file see it.  This works under
// every shell, also DOSBox's, which has no SET /P.
//
// The entry NAME=text replaces the variable's old entry where it stands, or
// is added after the last entry; the entries behind it move up or down,
// with the program name that DOS keeps behind the entries (a count of 1
// and a NUL-terminated path), and nothing else in the block changes.  The
// line may be as long as the block has room for, at most 254 characters
// (DOS 0Ah's limit).  ERRORLEVEL 0 only when the variable holds the whole
// line typed; 1 when nothing changed: no environment is found, the name is
// empty or holds "=", the block has no room for even one character, the
// line is empty or holds a NUL, redirected input has nothing to give (NUL,
// or the end of the file), or Ctrl-C was typed; 2 when the line was
// longer than the room: rather than keep a line cut short, which a batch
// file could not tell from the whole one, nothing changes either.  DOS 0Ah
// is given one character more than the room, so that a line too long can
// be seen.  Without room the prompt is not shown, since no typed line
// could be kept.
//
// The line is read through DOS 0Ah, with DOS's editing keys and its echo
// in DOS's own colours; the optional colours are the prompt's.  Ctrl-C
// that DOS notices there runs ZOLT's break handler, which ends ZOLT with
// ERRORLEVEL 1 before anything is written, and the batch file goes on.
// Where DOS hands Ctrl-C over as the byte 03h instead (DOSBox's 0Ah shows
// it as a heart and reads on until Enter; redirected input), a line
// holding 03h ends ZOLT the same way.
#include <cstring>

#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/stream.h"
#include "zolt/core/command.h"
#include "zolt/core/entry.h"
#include "zolt/core/input_source.h"
#include "zolt/core/text.h"
#include "zolt/screen/screen.h"
#include "zolt/system/environment.h"

namespace {

constexpr uint16_t kLongestLine = 254;
constexpr uint8_t kCtrlC = 0x03;
// The count DOS 3 and later put after the entries: one string follows.
constexpr char kProgramNameCount = 1;
uint8_t line[2 + kLongestLine + 1];

// Redirected input is read byte by byte up to a CR or LF (a LF that ends
// the line before is passed over) or the end of the file, which 4406h
// tells: FreeDOS's NUL device answers every read without an end.
void ReadRedirectedLine() {
  unsigned count = 0;
  char c;
  while (!InputEnded() && dos::Read(dos::kStdin, &c, 1) == 1 && c != '\r' &&
         (c != '\n' || count == 0)) {
    if (c != '\n' && count + 1 < line[0]) line[2 + count++] = static_cast<uint8_t>(c);
  }
  line[1] = count;
}

char* PastText(char* text) { return text + strlen(text) + 1; }

void Fail() { ErrorLevel = 1; }

void Input(char* name, const char* prompt) {
  char* c = name;
  for (; *c; ++c)
    if ((*c = UpperAscii(*c)) == '=') return Fail();
  size_t nameLength = c - name;
  uint16_t segment = FindMasterEnvironment();
  if (nameLength == 0 || segment == 0) return Fail();
  uint16_t value;
  bool found = FindVariable(segment, name, &value);
  char* limit = EnvironmentCopy + EnvironmentCapacity(segment);

  // The entries end at the empty one, inside the block.
  char* end = EnvironmentCopy;
  while (*end) end = PastText(end);
  if (end >= limit) return Fail();
  char* entry = found ? EnvironmentCopy + value - nameLength - 1 : end;
  char* tail = found ? PastText(entry) : entry;
  char* used = end + 1;
  if (used[0] == kProgramNameCount && used[1] == 0 && PastText(used + 2) <= limit)
    used = PastText(used + 2);
  // Room for the value: what is free and the old entry, less "NAME=" and NUL.
  int room = static_cast<int>((limit - used) + (tail - entry) - nameLength) - 2;
  if (room < 1) return Fail();

  PutString(prompt, 0);
  EndOnCtrlC(1);
  // One more than the room, the CR included.
  line[0] = static_cast<uint8_t>((room < kLongestLine ? room + 1 : kLongestLine) + 1);
  if (InputCanEnd())
    ReadRedirectedLine();
  else
    dos::BufferedInput(line);
  KeepDosBreak();
  FollowBiosCursor();
  PutChar('\n');
  size_t length = line[1];
  char* typed = reinterpret_cast<char*>(line + 2);
  for (size_t i = 0; i < length; ++i) {
    if (typed[i] == kCtrlC) EndRun(1);
    if (typed[i] == '\0') return Fail();
  }
  if (length == 0) return Fail();
  if (length > static_cast<size_t>(room)) {
    ErrorLevel = 2;
    return;
  }

  char* newTail = entry + nameLength + 1 + length + 1;
  memmove(newTail, tail, used - tail);
  char* newUsed = used + (newTail - tail);
  memcpy(entry, name, nameLength);
  entry[nameLength] = '=';
  memcpy(entry + nameLength + 1, typed, length);
  newTail[-1] = '\0';
  // Bytes that a shorter entry gave up read as NULs, not as old text.
  if (newUsed < used) memset(newUsed, 0, used - newUsed);
  // From the entry to the end of the block: past the list that is the
  // block's own bytes again, or the NULs that a shorter entry left.
  farmem::CopyOut(segment, static_cast<uint16_t>(entry - EnvironmentCopy), entry,
                  static_cast<uint16_t>(limit - entry));
  ErrorLevel = 0;
}

}  // namespace

// Here n is the number of words after the keyword, as for the screen
// commands: name, prompt, and the prompt's colours.
void InputHandler(int16_t count, char** vector) {
  int16_t n = count - 2;
  if (n == 4 && !SetColorWords(vector[4], vector[5])) return;
  if (n >= 2) Input(vector[2], vector[3]);
}
