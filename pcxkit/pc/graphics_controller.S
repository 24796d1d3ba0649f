// The graphics controller routines of graphics_controller.h for the DOS
// build in plain 16-bit code (pcxkit/graphics_controller.cpp is the same in
// C++ for the host), because they are resident and compiled 16-bit code is
// mostly operand-size prefixes.  Compiled C++ and the assembly row reader
// call them with -mregparm=3 and calll: the arguments in EAX, EDX, ECX,
// which they may change; EBX, ESI, EDI and EBP are the caller's (only BX
// changes here, so only it is saved), the direction flag is clear and
// DS = ES = SS.
#include "platform/pc/called_from_cpp.h"


        .code16
        .section .text.GraphicsRegistersReadBack, "ax"
// AL = 1 on a VGA, whose index reads back (given back as it was); 0 on an
// EGA, whose registers are write-only.  Leaves DX = VGA_GRAPHICS_INDEX, which
// BeginPlaneReads relies on.
        CPP_SIGNATURE(GraphicsRegistersReadBack, 0, 1)
        .globl  GraphicsRegistersReadBack
GraphicsRegistersReadBack:
        movw    $VGA_GRAPHICS_INDEX, %dx
        inb     %dx, %al
        movb    %al, %ah                // the index the program left
        movb    $VGA_READ_MAP_SELECT, %al
        outb    %al, %dx
        inb     %dx, %al
        andb    $0x0F, %al
        cmpb    $VGA_READ_MAP_SELECT, %al
        jne     1f
        movb    %ah, %al
        outb    %al, %dx
1:      sete    %al
        retl

        .section .text.ReadGraphics, "ax"
// AL = the index: its register's value in AL.
        CPP_SIGNATURE(ReadGraphics, 1, 1)
        .globl  ReadGraphics
ReadGraphics:
        movw    $VGA_GRAPHICS_INDEX, %dx
        outb    %al, %dx
        incw    %dx
        inb     %dx, %al
        retl

        .section .text.WriteGraphics, "ax"
// AL = the plane (0 to 3) that reads at A000h from now on.
        CPP_SIGNATURE(SelectPlane, 1, 0)
        .globl  SelectPlane
SelectPlane:
        movb    %al, %dl
        movb    $VGA_READ_MAP_SELECT, %al
        // fall through
// AL = the index, DL = the value.
        CPP_SIGNATURE(WriteGraphics, 11, 0)
        .globl  WriteGraphics
WriteGraphics:
        movb    %dl, %ah
        movw    $VGA_GRAPHICS_INDEX, %dx
        outb    %al, %dx
        incw    %dx
        movb    %ah, %al
        outb    %al, %dx
        retl

        .section .text.ReadAttributeControl, "ax"
// AX = input status 1, DL = the index: its register's value in AL.
// Reading input status 1 sets the attribute flip-flop to "index" before
// the index goes out, and again afterwards, as the BIOS expects to find it.
        CPP_SIGNATURE(ReadAttributeControl, 21, 1)
        .globl  ReadAttributeControl
ReadAttributeControl:
        xchgw   %ax, %dx                // DX: input status 1, AL: the index
        movw    %dx, %cx
        orb     $VGA_PALETTE_SOURCE, %al
        movb    %al, %ah
        inb     %dx, %al
        movw    $VGA_ATTRIBUTE, %dx
        movb    %ah, %al
        outb    %al, %dx
        incw    %dx                     // the data reads
        inb     %dx, %al
        movb    %al, %ah
        movw    %cx, %dx
        inb     %dx, %al
        movb    %ah, %al
        retl

        .section .text.BeginPlaneReads, "ax"
// EAX = the state.  On a VGA the index, the read map and the mode register
// are saved and read mode 0 is chosen; on an EGA only the read map is
// known (0, as the BIOS leaves it) and the mode register is not touched.
        CPP_SIGNATURE(BeginPlaneReads, 4, 0)
        .globl  BeginPlaneReads
BeginPlaneReads:
        pushw   %bx
        movw    %ax, %bx
        movw    $VGA_GRAPHICS_INDEX, %dx
        inb     %dx, %al
        movb    %al, PLANES_INDEX(%bx)
        calll   GraphicsRegistersReadBack
        movb    %al, PLANES_READS_BACK(%bx)
        movb    $0, PLANES_READ_MAP(%bx)
        testb   %al, %al
        jz      1f
        movb    $VGA_READ_MAP_SELECT, %al
        outb    %al, %dx
        incw    %dx
        inb     %dx, %al
        movb    %al, PLANES_READ_MAP(%bx)
        decw    %dx
        movb    $VGA_GRAPHICS_MODE, %al
        outb    %al, %dx
        incw    %dx
        inb     %dx, %al
        movb    %al, PLANES_MODE(%bx)
        andb    $~VGA_READ_MODE_COMPARE, %al
        outb    %al, %dx                // the index is still the mode's
1:      popw    %bx
        retl

        .section .text.EndPlaneReads, "ax"
// EAX = the state: the mode, the read map and the index as the program
// left them, in the reverse order of BeginPlaneReads.
        CPP_SIGNATURE(EndPlaneReads, 4, 0)
        .globl  EndPlaneReads
EndPlaneReads:
        pushw   %bx
        movw    %ax, %bx
        movw    $VGA_GRAPHICS_INDEX, %dx
        cmpb    $0, PLANES_READS_BACK(%bx)
        je      1f
        movb    $VGA_GRAPHICS_MODE, %al
        outb    %al, %dx
        incw    %dx
        movb    PLANES_MODE(%bx), %al
        outb    %al, %dx
        decw    %dx
1:      movb    $VGA_READ_MAP_SELECT, %al
        outb    %al, %dx
        incw    %dx
        movb    PLANES_READ_MAP(%bx), %al
        andb    $3, %al
        outb    %al, %dx
        decw    %dx
        cmpb    $0, PLANES_READS_BACK(%bx)
        je      2f
        movb    PLANES_INDEX(%bx), %al
        outb    %al, %dx
2:      popw    %bx
        retl

        .section .note.GNU-stack, "", @progbits
