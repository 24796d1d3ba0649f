// pcxkit::KitWritePalette for the DOS build: the screen's colours into a
// picture KitSaveWindow wrote, in plain 16-bit code because it is resident
// in KLIX (pcxkit/write_palette.cpp is the same in C++ for the host).
// Compiled C++ calls it with -mregparm=3 and calll: AX = the display type,
// EDX = the counted name, ECX = the palette buffer; the result goes back
// in AX.  It calls compiled C++ and the kit's other assembly the same way;
// they keep EBX, ESI, EDI and EBP and may change EAX, ECX and EDX.  Here,
// in KitCopyName and in DOS only the low halves of BX, SI, DI and BP
// change, so only those are saved.
#include "platform/pc/called_from_cpp.h"

#define DAC_PIECE 64            /* colours a piece: 192 bytes of the scratch buffer */

// The locals, below BP.
#define BYTES -2(%bp)
#define RESULT -4(%bp)
#define PALETTE -6(%bp)
#define MARK -7(%bp)
#define TYPE_AT (-8 - TYPE_BYTES)
#define WINDOW_AT (TYPE_AT - WINDOW_BYTES)
#define FRAME_BYTES (-WINDOW_AT)

        .code16
        .section .text.KitWritePalette, "ax"
        CPP_SIGNATURE(KitWritePalette, 244, 2)
        .globl  KitWritePalette
KitWritePalette:
        pushw   %bx
        pushw   %si
        pushw   %di
        pushw   %bp
        movw    %sp, %bp
        subw    $FRAME_BYTES, %sp
        movw    %dx, %si                // the counted name
        movw    %cx, PALETTE
        movswl  %ax, %eax               // Describe(type number, type, window)
        leal    WINDOW_AT(%bp), %ecx    // a 16-bit address, zero-extended
        leal    TYPE_AT(%bp), %edx
        calll   Describe
        movw    $KIT_BAD_DISPLAY_TYPE, %bx
        testb   %al, %al
        jz      Refuse
        leal    TYPE_AT(%bp), %eax
        calll   PaletteBytes
        movw    $KIT_NO_PALETTE, %bx
        testw   %ax, %ax
        jz      Refuse
        movw    %ax, BYTES

        movw    $KIT_CANNOT_OPEN, %bx
        call    KitCopyName
        jc      Refuse
        movw    $0x3D02, %ax            // open for reading and writing
        movw    $kitScratch, %dx
        int     $0x21
        jc      Refuse
        movw    %ax, %bx                // the file, from here on

        // The header goes into the scratch buffer, whose name is no longer
        // needed: the palette may lie in the kit's line buffer.  The DAC's
        // colours pass through the scratch buffer after it.
        movw    $KIT_NOT_OUR_PICTURE, RESULT
        movb    $0x3F, %ah              // read
        movw    $HEADER_BYTES, %cx
        int     $0x21
        jc      NotOurs
        cmpw    %cx, %ax
        jne     NotOurs
        leal    TYPE_AT(%bp), %edx
        movl    $kitScratch, %eax
        calll   HeaderFitsType
        testb   %al, %al
        jz      Close

        movw    $KIT_WRITE_FAILED, RESULT
        xorw    %cx, %cx
        cmpb    $PALETTE_DAC, TYPE_AT+TYPE_PALETTE(%bp)
        je      Trailer
        movw    $0x4200, %ax            // the colour map, from the file's start
        movw    $HEADER_COLOR_MAP, %dx
        int     $0x21
        jc      Close
        movw    BYTES, %cx
        movw    PALETTE, %dx
        call    Write
        jc      Close
        jmp     Written
// Within a short jump of the refusals above.
Refuse: jmp     Return
NotOurs:
        jmp     Close

// A 256-colour picture's trailer at the end of the file: its mark, then the
// DAC's colours, a piece at a time.
Trailer:
        movw    $0x4202, %ax            // CX:DX = 0 from the end
        xorw    %dx, %dx
        int     $0x21
        jc      Close
        movb    $TRAILER_MARK, MARK
        leaw    MARK, %dx
        movw    $1, %cx
        call    Write
        jc      Close
        movw    $VGA_DAC_WRITE_INDEX, %dx
        inb     %dx, %al
        pushw   %ax
        xorw    %si, %si                // the first colour of the piece
1:      movl    $kitScratch, %ecx
        movl    $DAC_PIECE, %edx
        movw    %si, %ax
        calll   ReadDac
        movw    $DAC_PIECE * 3, %cx
        movw    $kitScratch, %dx
        call    Write
        jc      2f
        addw    $DAC_PIECE, %si
        cmpw    $256, %si
        jb      1b
2:      popw    %ax                     // a program loading the DAC goes on where it was
        pushf
        movw    $VGA_DAC_WRITE_INDEX, %dx
        outb    %al, %dx
        popf
        jc      Close
Written:
        movw    $KIT_DONE, RESULT
Close:  movb    $0x3E, %ah
        int     $0x21
        movw    RESULT, %bx
Return: movw    %bx, %ax
        movw    %bp, %sp
        popw    %bp
        popw    %di
        popw    %si
        popw    %bx
        retl

// CX bytes from DX into the file BX; CF unless all of them were written.
Write:  movb    $0x40, %ah
        int     $0x21
        jc      1f
        cmpw    %cx, %ax
        je      1f                      // CF clear
        stc
1:      ret

        .section .note.GNU-stack, "", @progbits
