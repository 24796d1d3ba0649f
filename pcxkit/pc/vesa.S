// pcxkit::ReadVesaScreen for the DOS build: the VESA mode reader of vesa.h
// in plain 16-bit code (pcxkit/vesa.cpp is the same in C++ for the host),
// because it is resident and compiled 16-bit code is mostly operand-size
// prefixes.  It returns a VesaScreen, which compiled C++ (-mregparm=3,
// calll) hands in as a hidden pointer: EAX = the screen to fill, EDX =
// the 256-byte buffer for the mode information block; EAX comes back as it
// was.  A direct-colour mode is described in kitDirect.  EBX, ESI, EDI and
// EBP are the caller's, the direction flag is clear and DS = ES = SS.  The VESA BIOS keeps every register but AX and
// those it returns (4F03h: BX), so SI and DI live across its calls.
#include "platform/pc/called_from_cpp.h"


// A field of the screen's DisplayType; planes is the byte above
// bitsPerPixel.
#define TYPE_FIELD(field) SCREEN_TYPE+field(%si)

        .code16
        .section .text.ReadVesaScreen, "ax"
        CPP_SIGNATURE(ReadVesaScreen, 4, 9)
        .globl  ReadVesaScreen
ReadVesaScreen:
        SAVE_CALLER_REGISTERS
        pushl   %eax
        movw    %ax, %si                // the screen
        movw    %ax, %di                // value-initialised: NoVesaMode, all zero
        xorw    %ax, %ax
        movw    $VESA_SCREEN_SIZE / 2, %cx
        rep     stosw
        movw    %dx, %di                // the mode information block

        movw    $VBE_CURRENT_MODE, %ax
        int     $0x10
        cmpw    $VBE_DONE, %ax
        jne     Done                    // no VESA BIOS
        andb    $MODE_NUMBER_HIGH_BITS, %bh
        jz      Done                    // below 100h: the BIOS mode byte tells
        movb    $KIND_UNUSABLE, SCREEN_KIND(%si)
        movw    %bx, %cx
        movw    $VBE_MODE_INFORMATION, %ax    // ES:DI = the block
        int     $0x10
        cmpw    $VBE_DONE, %ax
        jne     Done
        movb    MODE_ATTRIBUTES(%di), %al
        testb   $MODE_SUPPORTED, %al
        jz      Done
        testb   $MODE_GRAPHICS, %al
        jnz     1f
        movb    $KIND_TEXT, SCREEN_KIND(%si)
        jmp     Done
1:      andb    $MODE_RESOLUTION_GIVEN | MODE_NO_WINDOWS, %al
        cmpb    $MODE_RESOLUTION_GIVEN, %al
        jne     Done

        // The window read through: A if it is readable, else B.  BL = its
        // number, BP = its segment.
        xorw    %bx, %bx
        movw    MODE_WINDOW_A_SEGMENT(%di), %bp
        movb    MODE_WINDOW_A(%di), %al
        notb    %al
        testb   $MODE_WINDOW_READABLE, %al
        jz      2f
        incw    %bx
        movw    MODE_WINDOW_B_SEGMENT(%di), %bp
        movb    MODE_WINDOW_B(%di), %al
        notb    %al
        testb   $MODE_WINDOW_READABLE, %al
        jnz     Done
2:      cmpw    $WHOLE_BANK_KB, MODE_WINDOW_KB(%di)
        jb      Done
        // The window moves in steps of the granularity: 1 to 64 KB and a
        // divisor of 64 KB, or a bank would start inside a step.
        movw    MODE_GRANULARITY_KB(%di), %cx
        jcxz    Done
        cmpw    $WHOLE_BANK_KB, %cx
        ja      Done
        movw    $WHOLE_BANK_KB, %ax
        xorw    %dx, %dx
        divw    %cx
        testw   %dx, %dx
        jz      3f

// Mid-way, so that every check reaches it with a short jump.
Done:
        popl    %eax
        RETURN_TO_CPP

3:      movb    %al, %bh                // the steps in 64 KB, above the number

        movw    MODE_WIDTH(%di), %ax
        movw    %ax, TYPE_FIELD(TYPE_WIDTH)
        movw    MODE_HEIGHT(%di), %dx
        movw    %dx, TYPE_FIELD(TYPE_HEIGHT)
        movb    $CHIPSET_VESA, TYPE_FIELD(TYPE_CHIPSET)
        movb    $1, TYPE_FIELD(TYPE_PAGES)
        cmpw    $WIDEST_SCREEN, %ax
        ja      Done
        movw    MODE_PLANES(%di), %dx   // DL = planes, DH = bits per pixel
        cmpb    $MODEL_PACKED, MODE_MEMORY_MODEL(%di)
        jne     4f
        cmpb    $8, %dh
        jne     Done
        movw    $0x0108, TYPE_FIELD(TYPE_BITS_PER_PIXEL)  // 8 bits a pixel, 1 plane
        movb    $MEMORY_BANKED, TYPE_FIELD(TYPE_MEMORY)
        movb    $PALETTE_DAC, TYPE_FIELD(TYPE_PALETTE)
        jmp     5f                      // a row of one byte a pixel: AX = the width
4:      cmpb    $MODEL_PLANAR, MODE_MEMORY_MODEL(%di)
        jne     Direct
        cmpw    $0x0404, %dx            // 4 bits a pixel in 4 planes
        jne     Done
        movw    $0x0401, TYPE_FIELD(TYPE_BITS_PER_PIXEL)  // 1 bit a pixel, 4 planes
        movb    $MEMORY_PLANAR, TYPE_FIELD(TYPE_MEMORY)
        movb    $PALETTE_ATTRIBUTE, TYPE_FIELD(TYPE_PALETTE)
        shrw    $3, %ax                 // a plane's row: one bit a pixel
        // A scan line the BIOS says is shorter than its pixels is not believed.
5:      movw    MODE_BYTES_PER_LINE(%di), %dx
        cmpw    %ax, %dx
        jb      Done
        movw    %bp, SCREEN_WINDOW+WINDOW_SEGMENT(%si)
        movw    %bx, SCREEN_WINDOW+WINDOW_NUMBER(%si)
        movw    %dx, SCREEN_WINDOW+WINDOW_LINE_BYTES(%si)
        movb    $KIND_PICTURE, SCREEN_KIND(%si)
        jmp     Done

// Direct colour: 9 to 32 bits a pixel (DH), three fields of 1 to 8 bits
// that lie inside them, copied into kitDirect as they are checked.
Direct: cmpb    $MODEL_DIRECT, MODE_MEMORY_MODEL(%di)
        jne     Done
        cmpb    $8, %dh
        jbe     Done
        cmpb    $32, %dh
        ja      Done
        pushw   %ax
        pushw   %si
        pushw   %di
        leaw    MODE_RED_SIZE(%di), %si
        movw    $kitDirect+DIRECT_FIELDS, %di
        movw    $3, %cx
7:      lodsw                           // AL = the size, AH = the position
        stosw
        decb    %al
        cmpb    $7, %al
        ja      8f
        addb    %al, %ah                // the field's top bit
        jc      8f
        cmpb    %dh, %ah
        jae     8f
        loop    7b
8:      popw    %di
        popw    %si
        popw    %ax
        jcxz    9f                      // every field checked
        jmp     Done
9:      movw    $0x0308, TYPE_FIELD(TYPE_BITS_PER_PIXEL)  // 8 bits a pixel, 3 planes
        movb    $MEMORY_DIRECT, TYPE_FIELD(TYPE_MEMORY)
        movzbw  %dh, %cx
        addb    $7, %cl
        shrb    $3, %cl                 // whole bytes a pixel
        movb    %cl, kitDirect+DIRECT_PIXEL_BYTES
        mulw    %cx                     // a row: the width's pixels
        jmp     5b

        .section .note.GNU-stack, "", @progbits
