// pcxkit::DrawPlaneLine for the DOS build: one plane of one scan line of a
// text picture (text_picture.h), in plain 16-bit code (pcxkit/text_draw.cpp
// is the same in C++ for the host), because it runs for every plane of
// every scan line and compiled 16-bit code is mostly operand-size
// prefixes.  Compiled C++ calls it with -mregparm=3 and calll: EAX = the
// screen, EDX = the cells (character, attribute), ECX = the glyph lines,
// then the plane, bytesPerLine and out on the stack in 4-byte slots; EBX,
// ESI, EDI and EBP are the caller's, the direction flag is clear and
// DS = ES = SS.  QEMU without KVM makes every store into a page that holds
// code slow: the loop keeps its state in registers (the columns left in
// the high half of ECX, the bits held in CH) and stores only the picture's
// bytes; the line's constants are read from the stack.
#include "platform/pc/called_from_cpp.h"

#define ARG_PLANE 20(%esp)
#define ARG_BYTES_PER_LINE 24(%esp)
#define ARG_OUT 28(%esp)
// The line's constants, pushed below the saved registers.
#define CELL_WIDTH (%esp)
#define UNUSED_DOTS 1(%esp)
#define LINE_GRAPHICS 2(%esp)
#define PLANE 4(%esp)
#define BACKGROUND_MASK 5(%esp)
#define CONSTANT_BYTES 6

        .code16
        .section .text.DrawPlaneLine, "ax"
        CPP_SIGNATURE(DrawPlaneLine, 444124, 0)
        .globl  DrawPlaneLine
DrawPlaneLine:
        SAVE_CALLER_REGISTERS
        movw    %ax, %bx                // the screen
        movw    %dx, %si                // the cells
        movw    %cx, %bp                // the glyph lines
        movw    ARG_OUT, %di
        movb    ARG_PLANE, %dl
        movb    $0x0F, %dh              // the background: 4 bits, or 3 where bit 7 blinks
        cmpb    $0, TEXT_BLINK(%bx)
        je      1f
        movb    $0x07, %dh
1:      pushw   %dx
        movb    TEXT_LINE_GRAPHICS(%bx), %al
        pushw   %ax
        movb    TEXT_CELL_WIDTH(%bx), %al
        movb    $9, %ah
        subb    %al, %ah
        pushw   %ax
        movzwl  TEXT_COLUMNS(%bx), %ecx
        shll    $16, %ecx               // CH = 0 bits held
        xorw    %dx, %dx                // the bits not stored yet, the newest lowest

Column: cmpl    $0x10000, %ecx
        jb      Last
        lodsw                           // AL = the character, AH = its attribute
        movzbw  (%bp), %bx              // the glyph line's 8 dots, then the ninth
        incw    %bp
        shlw    $1, %bx
        cmpb    $9, CELL_WIDTH
        jne     2f
        cmpb    $0, LINE_GRAPHICS
        je      2f
        movb    %al, %cl                // C0h-DFh repeat their eighth dot
        subb    $0xC0, %cl
        cmpb    $0x1F, %cl
        ja      2f
        testb   $2, %bl
        jz      2f
        orb     $1, %bl
2:      movb    PLANE, %cl              // this plane's bit of the foreground and background
        movb    %ah, %al
        shrb    $4, %ah
        andb    BACKGROUND_MASK, %ah
        shrb    %cl, %al
        shrb    %cl, %ah
        andw    $0x0101, %ax
        xorb    %ah, %al                // shown = background ^ ((foreground ^ background) & dots)
        negb    %ah
        movb    %ah, %cl
        negb    %al
        cbw
        andw    %ax, %bx
        movb    %cl, %al
        cbw
        xorw    %ax, %bx
        andw    $0x1FF, %bx
        movb    UNUSED_DOTS, %cl
        shrw    %cl, %bx
        movb    CELL_WIDTH, %cl
        shlw    %cl, %dx
        orw     %bx, %dx
        addb    %cl, %ch
3:      cmpb    $8, %ch
        jb      4f
        subb    $8, %ch
        movb    %ch, %cl
        movw    %dx, %ax
        shrw    %cl, %ax
        stosb
        jmp     3b
4:      subl    $0x10000, %ecx
        jmp     Column

Last:   testb   %ch, %ch                // the last bits, to the left of a byte
        jz      5f
        movb    $8, %cl
        subb    %ch, %cl
        shlw    %cl, %dx
        movb    %dl, %al
        stosb
5:      addw    $CONSTANT_BYTES, %sp
        movw    ARG_OUT, %cx            // zeros to the end of the line
        addw    ARG_BYTES_PER_LINE, %cx
        subw    %di, %cx
        jle     6f
        xorb    %al, %al
        rep     stosb
6:      RETURN_TO_CPP

        .section .note.GNU-stack, "", @progbits
