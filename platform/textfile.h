// Reading a file in text mode, as the C library's text streams do on DOS:
// CR LF reads as LF, a lone CR stays, Ctrl-Z ends the file.
#pragma once
#include <cstdint>

struct TextFile {
  int16_t handle;
  uint16_t position;
  uint16_t length;
  bool ended;  // Ctrl-Z, end of file or a read error
  uint8_t buffer[128];
};

namespace textfile {

bool Open(TextFile& file, const char* name);
// Reads up to and including the next LF, or capacity - 1 characters, or to
// the end, and terminates the piece with NUL.  Returns the number of
// characters read; 0 at the end.
uint16_t ReadPiece(TextFile& file, char* piece, uint16_t capacity);
void Close(TextFile& file);

}  // namespace textfile
