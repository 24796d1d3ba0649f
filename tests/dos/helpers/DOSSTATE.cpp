// DOSSTATE N [B]: shows what DOS state a program finds after a capture.  It
// makes a DOS call fail (opening a file in a directory that does not
// exist: error 3, "path not found"); with B it sets the BIOS's Ctrl-Break
// flag, as the BIOS does when Ctrl-Break is pressed; it signals READY, and
// then waits, reading
// only the BIOS data area, until the keyboard buffer holds N keys (1 when
// the tail has no number).  It reads those keys through the BIOS, notes and
// clears the BIOS's Ctrl-Break flag (40:71 bit 7), and only then asks DOS
// for its extended error (59h) and its break state (3300h).  STATE.TXT
// gets one line: the keys as four hex digits each (scan code, character),
// "CB" and 1 when the Ctrl-Break flag was set, "ERR" and the error in hex,
// "BREAK" and 0 or 1, for example "2E03 2D78 CB 0 ERR 0003 BREAK 1".  A
// Ctrl-C or Ctrl-Break typed before the capture is thus seen, where DOS's
// own break check would have taken it.
#include <cstdint>

#include "platform/bda.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/program.h"
#include "tests/dos/helpers/keyboard_buffer.h"
#include "tests/dos/helpers/note.h"
#include "tests/dos/helpers/tail_number.h"

namespace {

constexpr uint16_t kBufferHead = 0x1A;  // 40:1A next key to read (word)
constexpr uint16_t kBufferTail = 0x1C;  // 40:1C where the next key goes (word)
constexpr uint16_t kBufferBytes = 32;   // 16 two-byte slots
using bda::kBreakFlag;
using bda::kBreakPressed;

char line[80];
uint16_t used;

void Put(const char* text) {
  while (*text) line[used++] = *text++;
}

void PutHex(uint16_t value, uint8_t digits) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  for (int8_t shift = static_cast<int8_t>((digits - 1) * 4); shift >= 0; shift -= 4)
    line[used++] = kDigits[(value >> shift) & 15];
}

uint16_t KeysWaiting() {
  uint16_t head = farmem::PeekWord(bda::kSegment, kBufferHead);
  uint16_t tail = farmem::PeekWord(bda::kSegment, kBufferTail);
  return static_cast<uint16_t>(((tail - head) & (kBufferBytes - 1)) / 2);
}

// 59h with BX = 0: the error in AX; it changes BX, CX, DX, SI, DI, DS, ES.
uint16_t ExtendedError() {
  uint16_t ax;
  asm volatile(
      "pushw %%ds\n\tpushw %%es\n\tpushl %%ebp\n\tpushl %%esi\n\tpushl %%edi\n\t"
      "movw $0x5900, %%ax\n\txorw %%bx, %%bx\n\tint $0x21\n\t"
      "popl %%edi\n\tpopl %%esi\n\tpopl %%ebp\n\tpopw %%es\n\tpopw %%ds"
      : "=a"(ax)
      :
      : "bx", "cx", "dx", "cc", "memory");
  return ax;
}

uint8_t BreakState() {
  uint16_t ax = 0x3300, dx = 0;
  asm volatile("int $0x21" : "+a"(ax), "+d"(dx) : : "cc");
  return static_cast<uint8_t>(dx);
}

bool TailHasB() {
  uint16_t psp = dos::OwnPsp();
  uint8_t length = farmem::PeekByte(psp, psp::kTailLength);
  for (uint16_t i = 0; i < length; ++i)
    if ((farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + i)) & ~0x20) == 'B') return true;
  return false;
}

}  // namespace

void ProgramMain() {
  uint16_t keys = TailNumber();
  if (keys == 0) keys = 1;
  bool ctrlBreak = TailHasB();
  dos::Open("\\NODIR\\NOFILE.X");
  if (ctrlBreak)
    farmem::PokeByte(bda::kSegment, kBreakFlag,
                     static_cast<uint8_t>(farmem::PeekByte(bda::kSegment, kBreakFlag) | kBreakPressed));
  note::Signal("READY");
  while (KeysWaiting() < keys) {
  }
  for (uint16_t i = 0; i < keys; ++i) {
    PutHex(testkeys::WaitKey(), 4);
    Put(" ");
  }
  uint8_t breakFlag = farmem::PeekByte(bda::kSegment, kBreakFlag);
  farmem::PokeByte(bda::kSegment, kBreakFlag, static_cast<uint8_t>(breakFlag & ~kBreakPressed));
  Put("CB ");
  PutHex((breakFlag & kBreakPressed) ? 1 : 0, 1);
  Put(" ERR ");
  PutHex(ExtendedError(), 4);
  Put(" BREAK ");
  PutHex(BreakState(), 1);
  line[used] = '\0';
  note::Report("STATE.TXT", line);
  dos::Terminate(0);
}
