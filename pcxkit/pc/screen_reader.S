// pcxkit::BeginScreenReads and pcxkit::EndScreenReads for the DOS build in
// plain 16-bit code (pcxkit/screen_reader.cpp is the same in C++ for the
// host), because they are resident and compiled 16-bit code is mostly
// operand-size prefixes.  Compiled C++ calls them with -mregparm=3 and
// calll: the arguments in EAX, EDX, ECX, which they may change, then
// 4-byte stack slots; EBX, ESI, EDI and EBP are the caller's, the direction
// flag is clear and DS = ES = SS.  They call the plane and bank routines,
// which may change EAX, ECX and EDX, and end in them with a jump when
// nothing is left to do.  Only the low halves of BX, SI and DI change
// here, so only those are saved; a pointer to the compiled code is their
// 16-bit address zero-extended.
#include "platform/pc/called_from_cpp.h"

        .code16
        .section .text.BeginScreenReads, "ax"
// EAX = the type, EDX = the window (only its segment counts for the
// table's types), CL = the page, then the reader on the stack.
        CPP_SIGNATURE(BeginScreenReads, 4414, 0)
        .globl  BeginScreenReads
BeginScreenReads:
        pushw   %bx
        pushw   %si
        pushw   %di
        movw    %ax, %bx                // the type
        movw    %dx, %si                // the window
        movw    10(%esp), %di           // the reader
        movl    %eax, READER_TYPE(%di)
        movb    %cl, READER_PAGE(%di)
        movw    WINDOW_SEGMENT(%si), %ax
        movw    %ax, READER_SEGMENT(%di)
        // A VESA mode's own scan line length, or the type's lines without
        // a gap: one byte a pixel (Linear and Banked, the last two kinds
        // of memory) or one bit a pixel in each plane.
        movw    WINDOW_LINE_BYTES(%si), %ax
        testw   %ax, %ax
        jnz     1f
        movw    TYPE_WIDTH(%bx), %ax
        cmpb    $MEMORY_LINEAR, TYPE_MEMORY(%bx)
        jae     1f
        shrw    $3, %ax
1:      movw    %ax, READER_ROW_BYTES(%di)
        movb    TYPE_MEMORY(%bx), %al   // the planar and the unchained types read planes
        cmpb    $MEMORY_PLANAR, %al
        je      4f
        cmpb    $MEMORY_UNCHAINED, %al
        jne     2f
4:      leal    READER_PLANES(%di), %eax
        calll   BeginPlaneReads
2:      movb    TYPE_CHIPSET(%bx), %al
        movzwl  %si, %edx
        leal    READER_BANKS(%di), %ecx
        popw    %di
        popw    %si
        popw    %bx
        testb   %al, %al
        jnz     BeginBankedReads        // AL = the chipset, EDX, ECX
        retl

        .section .text.EndScreenReads, "ax"
// EAX = the reader.  In the reverse order of BeginScreenReads: each gives
// back the index registers as the one before it found them.
        CPP_SIGNATURE(EndScreenReads, 4, 0)
        .globl  EndScreenReads
EndScreenReads:
        pushw   %bx
        pushw   %si
        movw    %ax, %si                // the reader
        movw    READER_TYPE(%si), %bx
        cmpb    $0, TYPE_CHIPSET(%bx)
        je      1f
        leal    READER_BANKS(%si), %eax
        calll   EndBankedReads
1:      movb    TYPE_MEMORY(%bx), %dl
        leal    READER_PLANES(%si), %eax
        popw    %si
        popw    %bx
        cmpb    $MEMORY_PLANAR, %dl
        je      3f
        cmpb    $MEMORY_UNCHAINED, %dl
        jne     2f
3:      jmp     EndPlaneReads
2:      retl

        .section .note.GNU-stack, "", @progbits
