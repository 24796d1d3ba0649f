// SLOWMAKE: a resident stand-in for a slow disk, to make a capture last
// long enough for a second hotkey press.  Installed before KLIX, it sees
// the capture's DOS calls after KLIX's own int 21h wrapper.  The first
// creation (3Ch) of a file whose name starts with FRAME is held, with
// interrupts enabled, until an Alt key press has come and gone and two more
// ticks have passed; then "HELD" is written on row 20, where the capture
// still copies it, and the call goes on to DOS.  After ten seconds without a
// press the call goes on without the note.  Every other call passes at once.
#include <cstdint>

#include "platform/dos.h"
#include "platform/program.h"
#include "tests/dos/helpers/alt_watch.h"
#include "tests/dos/helpers/stay_resident.h"

extern "C" dos::FarPointer PreviousDos;
dos::FarPointer PreviousDos;

// "HELD" at row 20, column 0: 20 * 160 = 3200.
asm(R"(
        .section .text.SlowCreate, "ax"
        .code16
        .globl  SlowCreate
SlowCreate:
        cmpb    $0x3C, %ah
        jne     9f
        cmpb    $0, %cs:CreateHeld
        jne     9f
        pushw   %bx
        movw    %dx, %bx
        cmpl    $0x4D415246, (%bx)      # "FRAM" at DS:DX
        jne     8f
        cmpb    $0x45, 4(%bx)           # "E"
        jne     8f
        movb    $1, %cs:CreateHeld
        pushw   %ax
        pushw   %es
        sti
        movw    $2, %ax
        call    WatchAltPress
        jc      7f
        movw    $0xB800, %ax
        movw    %ax, %es
        movl    $0x07450748, %es:3200   # "HE"
        movl    $0x0744074C, %es:3204   # "LD"
7:      popw    %es
        popw    %ax
8:      popw    %bx
9:      ljmpw   *%cs:PreviousDos

        .section .data.SlowCreate, "aw"
CreateHeld:
        .byte   0
        .code16gcc
)");
extern "C" char SlowCreate[];

void ProgramMain() {
  HookAndStayResident(0x21, SlowCreate, PreviousDos);
}
