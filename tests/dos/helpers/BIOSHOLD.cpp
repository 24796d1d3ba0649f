// BIOSHOLD: a stand-in for a long BIOS service, to show that a hotkey
// pressed while a program is inside a wrapped BIOS service waits for it.
//
// BIOSHOLD /R stays resident with a video BIOS function FEh (unused by the
// BIOS) that keeps its caller inside interrupt 10h until an Alt key press
// has come and gone and two more seconds (36 ticks, twice the life of a
// request meeting a busy DOS) have passed.  Installed before KLIX, it is
// reached through KLIX's int 10h wrapper, so the whole hold is a wrapped
// service in progress.  Its last act inside the service turns the note
// "BIOS BUSY" on row 12 into "BIOS FREE".  AX = 1 when the press was seen,
// 0 after ten seconds without one.
//
// BIOSHOLD alone shows "BIOS BUSY", writes HOLDING.TXT, calls function FEh,
// and half a second (9 ticks) after it returned turns the note into
// "BIOS LATER".  BIOSHOLD /D does the same inside a busy DOS, as DOS's own
// disk functions call the disk BIOS: InDOS is raised before the call and
// lowered only after "BIOS LATER".  Half a second later HELD.TXT says
// "seen", "timeout", or "absent" when nothing answered.
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/program.h"
#include "tests/dos/helpers/alt_watch.h"
#include "tests/dos/helpers/indos.h"
#include "tests/dos/helpers/note.h"
#include "tests/dos/helpers/stay_resident.h"

extern "C" dos::FarPointer PreviousVideo;
dos::FarPointer PreviousVideo;

// The note's "BUSY" lies at row 12, column 5: 12 * 160 + 5 * 2 = 1930.
asm(R"(
        .section .text.HoldVideo, "ax"
        .code16
        .globl  HoldVideo
HoldVideo:
        cmpb    $0xFE, %ah
        je      1f
        ljmpw   *%cs:PreviousVideo
1:      sti
        pushw   %es
        pushw   %bx
        movw    $36, %ax
        call    WatchAltPress
        sbbw    %bx, %bx                # FFFFh after a timeout
        incw    %bx
        movw    $0xB800, %ax
        movw    %ax, %es
        movl    $0x07520746, %es:1930   # "FR"
        movl    $0x07450745, %es:1934   # "EE"
        movw    %bx, %ax
        popw    %bx
        popw    %es
        iretw
        .code16gcc
)");
extern "C" char HoldVideo[];

namespace {

constexpr uint8_t kNoteRow = 12;

bool TailHas(char letter) {
  uint16_t psp = dos::OwnPsp();
  uint8_t length = farmem::PeekByte(psp, psp::kTailLength);
  for (uint16_t i = 0; i < length; ++i)
    if ((farmem::PeekByte(psp, static_cast<uint16_t>(psp::kTail + i)) | 0x20) == letter)
      return true;
  return false;
}

}  // namespace

void ProgramMain() {
  if (TailHas('r')) HookAndStayResident(0x10, HoldVideo, PreviousVideo);
  bool insideDos = TailHas('d');
  note::Show(kNoteRow, 0, "BIOS BUSY");
  note::Report("HOLDING.TXT", "");
  if (insideDos) indos::Raise();
  uint16_t ax = 0xFE00;
  asm volatile("int $0x10" : "+a"(ax) : : "cc", "memory");
  note::WaitTicks(9);
  note::Show(kNoteRow, 5, "LATER");
  if (insideDos) indos::Lower();
  note::WaitTicks(9);
  note::Report("HELD.TXT", ax == 1 ? "seen" : ax == 0 ? "timeout" : "absent");
  dos::Terminate(0);
}
