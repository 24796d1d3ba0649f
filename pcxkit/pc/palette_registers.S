// pcxkit::ReadDac and pcxkit::ReadVgaAttributeColors for the DOS build:
// the VGA palette reads of palette_registers.h in plain 16-bit code
// (pcxkit/palette_registers.cpp is the same in C++ for the host), because
// they are resident and compiled 16-bit code is mostly operand-size
// prefixes.  Compiled C++ calls them with -mregparm=3 and calll; EBX, ESI,
// EDI and EBP are the caller's, the direction flag is clear and
// DS = ES = SS.
#include "platform/pc/called_from_cpp.h"


        .code16
        .section .text.ReadDac, "ax"
// AL = the first register, DX = the count, ECX = the 8-bit red, green,
// blue triples.  A DAC of 6 bits a colour (as every VGA starts): 0..63
// spreads over 0..255 exactly as bits 5-0 then 5-4.  One a VESA BIOS
// switched to 8 bits holds them as they are.
        CPP_SIGNATURE(ReadDac, 124, 0)
        .globl  ReadDac
ReadDac:
        pushw   %di                     // only DI's low half changes
        pushw   %es
        pushw   %ds
        popw    %es
        movw    %cx, %di
        imulw   $3, %dx, %cx
        movw    $VGA_DAC_READ_INDEX, %dx
        outb    %al, %dx
        movb    $VGA_DAC_DATA & 0xFF, %dl
        jcxz    2f
1:      inb     %dx, %al
        cmpb    $0, kitShown+SHOWN_DAC_EIGHT_BITS
        jne     3f
        andb    $0x3F, %al
        movb    %al, %ah
        shlb    $2, %al
        shrb    $4, %ah
        orb     %ah, %al
3:      stosb
        loop    1b
2:      popw    %es
        popw    %di
        retl

        .section .text.ReadVgaAttributeColors, "ax"
// EAX = the display type, EDX = the palette.  Each pixel value picks a
// palette register, which with the colour select register picks a DAC
// register.  Reading a palette register needs the palette address source
// bit clear, which blanks the screen for the moment; it is set again
// afterwards, as the BIOS's own palette reads do.  Only the low halves of
// BX, SI, DI and BP change, so only those are saved.
        CPP_SIGNATURE(ReadVgaAttributeColors, 44, 0)
        .globl  ReadVgaAttributeColors
ReadVgaAttributeColors:
        pushw   %bx
        pushw   %si
        pushw   %di
        pushw   %bp
        movw    %dx, %di                // the palette
        movw    %ax, %bx
        movb    TYPE_BITS_PER_PIXEL(%bx), %al
        mulb    TYPE_PLANES(%bx)
        movb    %al, %cl
        movw    $1, %si
        shlw    %cl, %si                // the colours: 2, 4 or 16
        pushw   %ds
        movw    $BDA_SEGMENT, %ax
        movw    %ax, %ds
        movw    BDA_CRTC_PORT, %bx
        popw    %ds
        addw    $VGA_STATUS_FROM_CRTC, %bx  // input status 1
        movb    $VGA_MODE_CONTROL, %al
        call    ReadAttribute
        movb    %al, %ch
        movb    $VGA_COLOR_SELECT, %al
        call    ReadAttribute
        movb    %al, %cl
        movb    $0x3F, %ah              // 6 bits from the palette register,
        andb    $0x0C, %cl              // bits 7-6 from the colour select
        testb   $0x80, %ch
        jz      1f
        movb    $0x0F, %ah              // or 4 bits, and bits 7-4
        movb    %al, %cl
        andb    $0x0F, %cl
1:      shlb    $4, %cl
        movb    %ah, %ch                // CH: the mask, CL: the high bits
        subw    $16, %sp                // the DAC register of each value
        movw    %sp, %bp
        xorb    %ah, %ah                // the palette register
2:      movb    %ah, %al
        call    ReadAttribute
        andb    %ch, %al
        orb     %cl, %al
        movb    %al, (%bp)
        incw    %bp
        incb    %ah
        decw    %si
        jnz     2b
        movw    %bx, %dx
        inb     %dx, %al                // the flip-flop back to "index"
        movw    $VGA_ATTRIBUTE, %dx
        movb    $VGA_PALETTE_SOURCE, %al
        outb    %al, %dx
        // The interrupted program may be loading the DAC: give its write
        // index back.
        movw    $VGA_DAC_WRITE_INDEX, %dx
        inb     %dx, %al
        movb    %al, %bl
        movw    %bp, %si                // the end of the DAC registers
        movw    %sp, %bp
3:      movb    (%bp), %al
        movw    $1, %dx
        movw    %di, %cx
        calll   ReadDac
        addw    $3, %di
        incw    %bp
        cmpw    %si, %bp
        jb      3b
        movw    $VGA_DAC_WRITE_INDEX, %dx
        movb    %bl, %al
        outb    %al, %dx
        addw    $16, %sp
        popw    %bp
        popw    %di
        popw    %si
        popw    %bx
        retl

// AL = the index, BX = input status 1: the palette register's value in AL.
// Changes DX.
ReadAttribute:
        pushw   %ax
        movw    %bx, %dx
        inb     %dx, %al                // the flip-flop back to "index"
        popw    %ax
        movw    $VGA_ATTRIBUTE, %dx
        outb    %al, %dx
        incw    %dx
        inb     %dx, %al
        ret

        .section .note.GNU-stack, "", @progbits
