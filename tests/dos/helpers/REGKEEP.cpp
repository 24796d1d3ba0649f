// REGKEEP: shows that a capture leaves the interrupted program's 32-bit
// registers alone.  It loads known values into EBX, ECX, EDX, ESI, EDI,
// EBP, FS, GS, the high halves of EAX and ESP, and sets the direction flag;
// then waits, by reading the BIOS data area only, until an Alt key press
// has come and gone and half a second (9 ticks) has passed, which gives
// KLIX's timer path its chance to pop up; and then compares.  The note
// "IN THE LOOP" on row 12 stands while the values are held and becomes
// "LOOP IS OVER" afterwards.  HOLDING.TXT is written before the loop;
// REGS.TXT says "OK", "changed" and the names of the registers that
// changed, or "timeout" when no press came within ten seconds.
#include <cstdint>

#include "platform/dos.h"
#include "platform/program.h"
#include "tests/dos/helpers/alt_watch.h"
#include "tests/dos/helpers/note.h"

struct [[gnu::packed]] HeldRegisters {
  uint32_t eax, ebx, ecx, edx, esi, edi, ebp, eflags;
  uint16_t fs, gs;
  uint32_t esp;
  uint16_t ds;
};
extern "C" HeldRegisters Seen;
HeldRegisters Seen;

// Called with calll from compiled code, so it returns with retl, and gives
// compiled code back every register and a clear high half of ESP.
asm(R"(
        .section .text.HoldRegisters, "ax"
        .code16
        .globl  HoldRegisters
HoldRegisters:
        pushal
        pushw   %fs
        pushw   %gs
        pushfl
        movw    $0xF5F5, %ax
        movw    %ax, %fs
        movw    $0x6565, %ax
        movw    %ax, %gs
        movl    $0x8BADF00D, %ebx
        movl    $0xC0FFEE11, %ecx
        movl    $0xD00DFEED, %edx
        movl    $0x51DE5EED, %esi
        movl    $0xD1DEA200, %edi
        movl    $0xB0BACAFE, %ebp
        orl     $0x5A5A0000, %esp
        std
        movl    $0xA5A50009, %eax       # AX: the ticks after the press
        call    WatchAltPress
        pushfl
        popl    %cs:Seen+28
        movl    %eax, %cs:Seen+0
        movl    %ebx, %cs:Seen+4
        movl    %ecx, %cs:Seen+8
        movl    %edx, %cs:Seen+12
        movl    %esi, %cs:Seen+16
        movl    %edi, %cs:Seen+20
        movl    %ebp, %cs:Seen+24
        movw    %fs, %cs:Seen+32
        movw    %gs, %cs:Seen+34
        movl    %esp, %cs:Seen+36
        movw    %ds, %cs:Seen+40
        movzwl  %sp, %esp
        popfl
        popw    %gs
        popw    %fs
        popal
        retl
        .code16gcc
)");
extern "C" void HoldRegisters();

namespace {

constexpr uint8_t kNoteRow = 12;
constexpr uint32_t kCarry = 0x0001;
constexpr uint32_t kDirection = 0x0400;

struct Expected {
  const char* name;
  uint32_t seen;
  uint32_t value;
  uint32_t mask;  // the bits the loop itself leaves alone
};

}  // namespace

void ProgramMain() {
  note::Show(kNoteRow, 0, "IN THE LOOP");
  note::Report("HOLDING.TXT", "");
  HoldRegisters();
  note::Show(kNoteRow, 0, "LOOP IS OVER");
  if (Seen.eflags & kCarry) {
    note::Report("REGS.TXT", "timeout");
    dos::Terminate(0);
  }
  const Expected expected[] = {
      {"EAX", Seen.eax, 0xA5A50000, 0xFFFF0000}, {"EBX", Seen.ebx, 0x8BADF00D, ~0u},
      {"ECX", Seen.ecx, 0xC0FFEE11, ~0u},        {"EDX", Seen.edx, 0xD00DFEED, ~0u},
      {"ESI", Seen.esi, 0x51DE5EED, ~0u},        {"EDI", Seen.edi, 0xD1DEA200, ~0u},
      {"EBP", Seen.ebp, 0xB0BACAFE, ~0u},        {"ESP", Seen.esp, 0x5A5A0000, 0xFFFF0000},
      {"FS", Seen.fs, 0xF5F5, ~0u},              {"GS", Seen.gs, 0x6565, ~0u},
      {"DS", Seen.ds, dos::OwnPsp(), ~0u},       {"DF", Seen.eflags, kDirection, kDirection},
  };
  char line[80] = "changed";
  uint16_t length = 7;
  for (const Expected& e : expected) {
    if ((e.seen & e.mask) == (e.value & e.mask)) continue;
    line[length++] = ' ';
    for (const char* c = e.name; *c; ++c) line[length++] = *c;
  }
  line[length] = 0;
  note::Report("REGS.TXT", length == 7 ? "OK" : line);
  dos::Terminate(0);
}
