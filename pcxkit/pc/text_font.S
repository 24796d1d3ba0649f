// pcxkit::ReadGlyphLines for the DOS build: one glyph line of each cell of
// a text row (text_font.h), in plain 16-bit code (pcxkit/text_font.cpp is
// the same in C++ for the host), because it runs for every scan line of a
// text picture and compiled 16-bit code is mostly operand-size prefixes.
// Compiled C++ calls it with -mregparm=3 and calll: EAX = the screen,
// EDX = the cells (character, attribute), ECX = their count, then the line
// and the glyphs on the stack in 4-byte slots; EBX, ESI, EDI and EBP are
// the caller's, the direction flag is clear and DS = ES = SS.  It changes
// FS and GS, which the pop-up keeps for the interrupted program.  The
// registers that reach plane 2 are those of kFontRegisters; their values
// wait on the stack (the two index registers first) until they go back.
#include "platform/pc/called_from_cpp.h"

#define ARG_LINE 20(%esp)
#define ARG_GLYPHS 24(%esp)
#define SAVED_BYTES (2 + FONT_REGISTER_COUNT + 1)  /* an even count */

        .code16
        .section .text.ReadGlyphLines, "ax"
        CPP_SIGNATURE(ReadGlyphLines, 44214, 0)
        .globl  ReadGlyphLines
ReadGlyphLines:
        SAVE_CALLER_REGISTERS
        movzwl  %ax, %ebx               // the screen
        movw    %dx, %si                // the cells
        movzbw  ARG_LINE, %bp
        movw    ARG_GLYPHS, %di
        cmpb    $0, TEXT_PLANE_FONT(%bx)
        je      Rom

        pushw   %cx                     // the count
        pushw   %di                     // the glyphs
        subw    $SAVED_BYTES, %sp
        movw    %sp, %di
        movw    $VGA_SEQUENCER_INDEX, %dx
        inb     %dx, %al
        stosb
        movw    $VGA_GRAPHICS_INDEX, %dx
        inb     %dx, %al
        stosb
        pushw   %si
        movw    $kFontRegisters, %si
        movw    $FONT_REGISTER_COUNT, %cx
1:      movw    FONT_REGISTER_PORT(%si), %dx
        movb    FONT_REGISTER_INDEX(%si), %al
        outb    %al, %dx
        incw    %dx
        movb    FONT_REGISTER_TEXT(%si), %al
        cmpb    $0, TEXT_READS_BACK(%bx)
        je      2f
        inb     %dx, %al
2:      stosb
        movb    FONT_REGISTER_FONT(%si), %al
        outb    %al, %dx
        addw    $FONT_REGISTER_BYTES, %si
        loop    1b
        popw    %si

        // Each cell's glyph line: the font of its attribute's bit 3, 32
        // bytes a character.
        movw    $VGA_GRAPHICS_SEGMENT, %ax
        movw    %ax, %fs
        movw    SAVED_BYTES(%esp), %di
        movw    SAVED_BYTES+2(%esp), %cx
        jcxz    4f
3:      lodsw                           // AL = the character, AH = its attribute
        movzbl  %ah, %edx
        shrb    $2, %dl
        andb    $2, %dl
        movzbl  %al, %eax
        shlw    $5, %ax
        addw    %bp, %ax
        addw    TEXT_FONT_OFFSET(%ebx,%edx), %ax
        movb    %fs:(%eax), %al
        stosb
        loop    3b

4:      leaw    2(%esp), %si            // the registers back
        movw    $kFontRegisters, %bp
        movw    $FONT_REGISTER_COUNT, %cx
5:      movw    FONT_REGISTER_PORT(%bp), %dx
        movb    FONT_REGISTER_INDEX(%bp), %al
        outb    %al, %dx
        incw    %dx
        lodsb
        outb    %al, %dx
        addw    $FONT_REGISTER_BYTES, %bp
        loop    5b
        cmpb    $0, TEXT_READS_BACK(%bx)
        je      6f
        movw    %sp, %si
        movw    $VGA_SEQUENCER_INDEX, %dx
        lodsb
        outb    %al, %dx
        movw    $VGA_GRAPHICS_INDEX, %dx
        lodsb
        outb    %al, %dx
6:      addw    $SAVED_BYTES + 4, %sp
        RETURN_TO_CPP

// The CGA: characters 0 to 127 from the BIOS's font in ROM, 128 to 255
// from the table that int 1Fh points to, 8 bytes a character.
Rom:    jcxz    9f
        xorw    %ax, %ax
        movw    %ax, %fs
        movw    %fs:UPPER_FONT_VECTOR, %bx
        movw    %fs:UPPER_FONT_VECTOR+2, %ax
        movw    %ax, %fs
        movw    $ROM_FONT_SEGMENT, %ax
        movw    %ax, %gs
7:      lodsw
        movzbl  %al, %eax
        cmpb    $0x80, %al
        jae     8f
        shlw    $3, %ax
        addw    %bp, %ax
        movb    %gs:ROM_FONT_OFFSET(%eax), %al
        stosb
        loop    7b
        jmp     9f
8:      subb    $0x80, %al
        shlw    $3, %ax
        addw    %bp, %ax
        addw    %bx, %ax
        movb    %fs:(%eax), %al
        stosb
        loop    7b
9:      RETURN_TO_CPP

        .section .note.GNU-stack, "", @progbits
