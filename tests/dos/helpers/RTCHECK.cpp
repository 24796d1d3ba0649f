// RTCHECK: exercises the DOS runtime and the platform services of the DOS
// build and writes what it observed to standard output, one "name values"
// line per check; test_runtime.py knows what each line must say.  It
// expects DATA.BIN, TEXT.TXT and a directory SUBDIR on the current drive,
// one key waiting, and writes to the screen at row 5, column 10.
#include <cstdint>
#include <cstring>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/ports.h"
#include "platform/program.h"
#include "platform/runtime.h"
#include "platform/stream.h"
#include "platform/textfile.h"

namespace {

constexpr uint16_t kBlockSize = 1000;
constexpr uint16_t kMaxBlocks = 70;
uint8_t* blocks[kMaxBlocks];

OutputStream& Out() { return stream::StandardOutput(); }
const char* YesNo(bool value) { return value ? "yes" : "no"; }
uint16_t Near(const void* pointer) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer));
}

void CheckHeap() {
  uint16_t count = 0;
  while (count < kMaxBlocks &&
         (blocks[count] = static_cast<uint8_t*>(runtime::Allocate(kBlockSize))))
    ++count;
  stream::Print(Out(), "heap-count %u\r\n", count);
  for (uint16_t i = 0; i < count; ++i) memset(blocks[i], i, kBlockSize);
  bool intact = true;
  for (uint16_t i = 0; i < count; ++i)
    for (uint16_t j = 0; j < kBlockSize; ++j)
      if (blocks[i][j] != static_cast<uint8_t>(i)) intact = false;
  stream::Print(Out(), "heap-intact %s\r\n", YesNo(intact));
  // Above the image, below the stack that start-up found.
  uint16_t stackPointer;
  asm("movw %%sp, %w0" : "=r"(stackPointer));
  bool between = count > 0 && Near(blocks[0]) > Near(&blocks) &&
                 Near(blocks[count - 1]) + kBlockSize < stackPointer;
  stream::Print(Out(), "heap-between %s\r\n", YesNo(between));

  uint8_t* first = blocks[0];
  for (uint16_t i = 1; i < count; i += 2) runtime::Release(blocks[i]);
  // First fit: a smaller block goes into the lowest freed one.
  uint8_t* gap = static_cast<uint8_t*>(runtime::Allocate(kBlockSize / 2));
  stream::Print(Out(), "heap-reuse %s\r\n", YesNo(gap == blocks[1]));
  runtime::Release(gap);
  for (uint16_t i = (count - 1) & ~1u; count > 0; i -= 2) {
    runtime::Release(blocks[i]);
    if (i == 0) break;
  }
  runtime::Release(nullptr);
  uint16_t wholeSize = static_cast<uint16_t>(count * kBlockSize);
  uint8_t* whole = static_cast<uint8_t*>(runtime::Allocate(wholeSize));
  stream::Print(Out(), "heap-whole %s\r\n", YesNo(whole != nullptr && whole == first));
  runtime::Release(whole);
  stream::Print(Out(), "heap-huge %s\r\n",
                YesNo(runtime::Allocate(0xFF00) == nullptr));
}

void CheckMemoryFunctions() {
  char up[] = "0123456789", down[] = "0123456789", filled[] = "0123456789";
  memmove(up + 2, up, 5);
  memmove(down, down + 2, 5);
  memset(filled + 3, '-', 4);
  int less = memcmp("abc", "abd", 3), same = memcmp("abc", "abc", 3);
  int more = memcmp("b", "a", 1);
  stream::Print(Out(), "memmove %s %s\r\n", up, down);
  stream::Print(Out(), "memset %s\r\n", filled);
  stream::Print(Out(), "memcmp %d %d %d\r\n", less < 0 ? -1 : less, same,
                more > 0 ? 1 : more);
  stream::Print(Out(), "strlen %u\r\n", static_cast<unsigned>(strlen("twelve chars")));
}

void PrintFind(const char* name) {
  uint32_t size = 0xFFFF;
  bool found = dos::FindFirst(
      name, dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory, &size);
  if (found)
    stream::Print(Out(), "find %s %u\r\n", name, static_cast<unsigned>(size));
  else
    stream::Print(Out(), "find %s none\r\n", name);
}

void CheckFiles() {
  PrintFind("DATA.BIN");
  PrintFind("NOSUCH.BIN");
  PrintFind("SUBDIR");
  // Find-first must leave the command tail at PSP:80h alone.
  uint16_t psp = dos::OwnPsp();
  stream::PutText(Out(), "tail [");
  uint8_t length = farmem::PeekByte(psp, psp::kTailLength);
  for (uint8_t i = 0; i < length; ++i)
    stream::Put(Out(), farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + i)));
  stream::PutText(Out(), "]\r\n");

  stream::Print(Out(), "open-missing %d\r\n", dos::Open("NOSUCH.BIN"));
  int16_t handle = dos::Open("DATA.BIN");
  uint8_t buffer[600];
  uint32_t sum = 0;
  uint16_t total = 0;
  for (int16_t got; handle >= 0 && (got = dos::Read(handle, buffer, sizeof buffer)) > 0;) {
    for (int16_t i = 0; i < got; ++i) sum = sum * 31 + buffer[i];
    total = static_cast<uint16_t>(total + got);
  }
  if (handle >= 0) dos::Close(handle);
  stream::Print(Out(), "read %u %u\r\n", total, static_cast<unsigned>(sum));

  TextFile text;
  char piece[16];
  stream::PutText(Out(), "text");
  if (textfile::Open(text, "TEXT.TXT")) {
    while (uint16_t n = textfile::ReadPiece(text, piece, sizeof piece)) {
      stream::Print(Out(), " %u:", n);
      for (uint16_t i = 0; i < n; ++i)
        stream::Put(Out(), piece[i] == '\n' ? '/' : piece[i] == '\r' ? '|' : piece[i]);
    }
    textfile::Close(text);
  }
  stream::PutText(Out(), "\r\n");

  handle = dos::Create("MADE.TXT");
  int16_t written = handle >= 0 ? dos::Write(handle, "made by RTCHECK", 15) : -1;
  if (handle >= 0) dos::Close(handle);
  stream::Print(Out(), "create %s %d\r\n", YesNo(handle >= 0), written);

  stream::Print(Out(), "device %u %u\r\n", dos::GetDeviceInfo(dos::kStdout) & 0x80,
                dos::GetDeviceInfo(dos::kPrinter) & 0x80);
}

void CheckFarMemory() {
  uint16_t psp = dos::OwnPsp();
  // Every PSP starts with int 20h.
  stream::Print(Out(), "psp %u %u\r\n", farmem::PeekByte(psp, 0), farmem::PeekByte(psp, 1));
  static volatile uint16_t word = 0x1234;
  static volatile uint8_t byte = 0x56;
  uint16_t seen = farmem::PeekWord(psp, Near(const_cast<uint16_t*>(&word)));
  farmem::PokeWord(psp, Near(const_cast<uint16_t*>(&word)), 0xBEEF);
  farmem::PokeByte(psp, Near(const_cast<uint8_t*>(&byte)), 0x9A);
  stream::Print(Out(), "far %u %u %u %u\r\n", seen,
                farmem::PeekByte(psp, Near(const_cast<uint8_t*>(&byte))), word, byte);

  // Scans for two zero bytes in a row: found at once, after a lone zero,
  // none within the count (the pair's second byte beyond it), none at all;
  // and ES kept for memcpy.
  static const char text[] = "\0a\0b\0\0";
  uint16_t at = Near(text);
  char kept[4] = "---";
  uint16_t results[] = {static_cast<uint16_t>(farmem::FindZeroWord(psp, static_cast<uint16_t>(at + 4), 3) - at),
                        static_cast<uint16_t>(farmem::FindZeroWord(psp, at, 8) - at),
                        static_cast<uint16_t>(farmem::FindZeroWord(psp, at, 5) - at),
                        static_cast<uint16_t>(farmem::FindZeroWord(psp, at, 0) - at)};
  memcpy(kept, "yes", 3);
  stream::Print(Out(), "scan %u %u %u %u %s\r\n", results[0], results[1], results[2], results[3], kept);

  // 52h answers in ES; compiled code (rep movsb here) needs ES back.
  dos::FarPointer lists = dos::ListOfLists();
  uint16_t firstMcb = farmem::PeekWord(lists.segment, static_cast<uint16_t>(lists.offset - 2));
  char copy[6] = "-----";
  memcpy(copy, "after", 5);
  stream::Print(Out(), "mcb %c %s\r\n", farmem::PeekByte(firstMcb, mcb::kType), copy);
}

void CheckBios() {
  bios::VideoMode mode = bios::GetVideoMode();
  stream::Print(Out(), "mode %u %u %u\r\n", mode.mode, mode.columns, mode.page);
  bios::SetCursor(mode.page, 5, 10);
  bios::WriteCharAttr(mode.page, 'Z', 0x1E);
  bios::CursorPosition cursor = bios::ReadCursor(mode.page);
  uint16_t cell = static_cast<uint16_t>(
      farmem::PeekWord(bda::kSegment, bda::kPageOffset) + (5 * mode.columns + 10) * 2);
  stream::Print(Out(), "write %c %u %u %u\r\n", farmem::PeekByte(video::kColorTextSegment, cell),
                farmem::PeekByte(video::kColorTextSegment, static_cast<uint16_t>(cell + 1)),
                cursor.row, cursor.column);
  bios::ScrollUp(0, 0x4F, 5, 10, 5, 10);
  stream::Print(Out(), "scroll %u %u\r\n", farmem::PeekByte(video::kColorTextSegment, cell),
                farmem::PeekByte(video::kColorTextSegment, static_cast<uint16_t>(cell + 1)));
}

void CheckPortsAndClock() {
  // The interrupt mask register of the 8259 reads back what was written;
  // the timer interrupt is masked only for these few instructions.
  uint8_t mask = ports::In(ports::kPicCommand + 1);
  ports::Out(ports::kPicCommand + 1, mask | 0x01);
  uint8_t masked = ports::In(ports::kPicCommand + 1);
  ports::Out(ports::kPicCommand + 1, mask);
  stream::Print(Out(), "port %s %s\r\n", YesNo(masked == (mask | 0x01)),
                YesNo(ports::In(ports::kPicCommand + 1) == mask));

  dos::Date date = dos::GetDate();
  dos::Time time = dos::GetTime();
  stream::Print(Out(), "date %u %u %u\r\n", date.year, date.month, date.day);
  stream::Print(Out(), "time %u %u %u %u\r\n", time.hour, time.minute, time.second,
                time.hundredths);
}

void CheckConsole() {
  uint8_t key = dos::ReadKeyNoEcho();
  stream::Print(Out(), "key %u\r\ndirect ", key);
  stream::Flush(Out());
  dos::DirectConsoleOut('Q');
  stream::PutText(Out(), "\r\n");
}

}  // namespace

void ProgramMain() {
  stream::Init();
  CheckFiles();  // first: it looks at the command tail
  CheckHeap();
  CheckMemoryFunctions();
  CheckFarMemory();
  CheckBios();
  CheckPortsAndClock();
  CheckConsole();
  ExitProgram(7);
}
