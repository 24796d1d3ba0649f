#include "platform/textfile.h"

#include "platform/dos.h"

namespace {
constexpr int kEnd = -1;
constexpr uint8_t kCtrlZ = 26;

int PeekRaw(TextFile& file) {
  if (file.ended) return kEnd;
  if (file.position == file.length) {
    int16_t count = dos::Read(static_cast<uint16_t>(file.handle), file.buffer,
                              sizeof file.buffer);
    if (count <= 0) {
      file.ended = true;
      return kEnd;
    }
    file.position = 0;
    file.length = static_cast<uint16_t>(count);
  }
  if (file.buffer[file.position] == kCtrlZ) {
    file.ended = true;
    return kEnd;
  }
  return file.buffer[file.position];
}

int GetText(TextFile& file) {
  int c = PeekRaw(file);
  if (c == kEnd) return kEnd;
  ++file.position;
  if (c == '\r' && PeekRaw(file) == '\n') {
    ++file.position;
    return '\n';
  }
  return c;
}
}  // namespace

namespace textfile {

bool Open(TextFile& file, const char* name) {
  file.handle = dos::Open(name);
  file.position = file.length = 0;
  file.ended = false;
  return file.handle >= 0;
}

uint16_t ReadPiece(TextFile& file, char* piece, uint16_t capacity) {
  uint16_t count = 0;
  while (count + 1 < capacity) {
    int c = GetText(file);
    if (c == kEnd) break;
    piece[count++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  piece[count] = '\0';
  return count;
}

void Close(TextFile& file) {
  if (file.handle >= 0) dos::Close(static_cast<uint16_t>(file.handle));
  file.handle = -1;
}

}  // namespace textfile
