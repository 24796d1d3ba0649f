// pcxkit::ShownTextSegment for the DOS build, in plain 16-bit code because
// it is resident in KLIX (pcxkit/adapter.cpp is the same in C++ for the
// host).  Compiled C++ calls it with calll; the result goes back in AX,
// EBX, ESI, EDI and EBP are the caller's (only BX changes here).  It calls
// the graphics controller's routines the same way, with the arguments in
// the low parts of EAX and EDX that they take; they may change EAX, ECX
// and EDX.
#include "platform/pc/called_from_cpp.h"

        .code16
        .section .text.ShownTextSegment, "ax"
        CPP_SIGNATURE(ShownTextSegment, 0, 2)
        .globl  ShownTextSegment
ShownTextSegment:
        pushw   %bx
        calll   GraphicsRegistersReadBack
        testb   %al, %al
        jz      NoText                  // an EGA cannot tell
        pushw   %ax                     // AH: the index the program left
        movb    $VGA_MISCELLANEOUS, %al
        calll   ReadGraphics
        movb    %al, %bl
        popw    %ax
        movb    %ah, %al
        movw    $VGA_GRAPHICS_INDEX, %dx
        outb    %al, %dx
        xorw    %ax, %ax                // the BIOS data area through segment 0
        movw    %ax, %fs
        movw    %fs:(BDA_SEGMENT << 4) + BDA_CRTC_PORT, %ax
        addw    $VGA_STATUS_FROM_CRTC, %ax
        movb    $VGA_MODE_CONTROL, %dl
        calll   ReadAttributeControl
        testb   $ATTRIBUTE_GRAPHICS, %al
        jnz     NoText
        testb   $MISC_GRAPHICS, %bl
        jnz     NoText
        testb   $MAP_ABOVE_A000, %bl    // text at A000h is no screen a DOS program shows
        jz      NoText
        movzbw  %bl, %ax
        andb    $MEMORY_MAP, %al
        shlw    $9, %ax
        addw    $VGA_GRAPHICS_SEGMENT, %ax
        popw    %bx
        retl
NoText: xorw    %ax, %ax
        popw    %bx
        retl

        .section .note.GNU-stack, "", @progbits
