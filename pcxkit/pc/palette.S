// pcxkit::PaletteBytes, DefaultColorMap and ReadScreenPalette for the DOS
// build: the palette of palette.h in plain 16-bit code (pcxkit/palette.cpp
// is the same in C++ for the host), because it is resident and compiled
// 16-bit code is mostly operand-size prefixes.  Compiled C++ calls these
// with -mregparm=3 and calll: EAX = the display type, EDX = the palette;
// EBX, ESI, EDI and EBP are the caller's, the direction flag is clear and
// DS = ES = SS (stosb writes through ES, as the compiled memset does).
// Only the low halves of BX and DI change here, so only those are saved.
// The VGA's registers are read by palette_registers.S, and whether there
// is a VGA is told by GraphicsRegistersReadBack (compiled C++, which the
// plane reads and the adapter test use too).
#include "platform/pc/called_from_cpp.h"

        .code16
        .section .text.PaletteBytes, "ax"
// EAX = the type: 0, 48 or 768 in AX.
        CPP_SIGNATURE(PaletteBytes, 4, 2)
        .globl  PaletteBytes
PaletteBytes:
        movb    TYPE_PALETTE(%eax), %cl // a near pointer: its high word is 0
        xorw    %ax, %ax                // no colours to read
        cmpb    $PALETTE_NONE, %cl
        je      1f
        movb    $COLOR_MAP_BYTES, %al
        cmpb    $PALETTE_DAC, %cl
        jne     1f
        movw    $TRAILER_PALETTE_BYTES, %ax
1:      retl

        .section .text.DefaultColorMap, "ax"
// EAX = the type, EDX = the colour map.
        CPP_SIGNATURE(DefaultColorMap, 44, 0)
        .globl  DefaultColorMap
DefaultColorMap:
        pushw   %bx
        pushw   %di
        movw    %ax, %bx
        movw    %dx, %di
        call    ClearColorMap
        call    PutDefaultColors
        popw    %di
        popw    %bx
        retl

// BX = the type, DI = the cleared colour map: the 16 RGBI colours (which
// the EGA BIOS's default palettes give too), black and white for the
// two-colour types, or mode 0Fh's levels: plane 2 white (15), plane 0 grey
// (7).  Changes AX, CX, DI.
PutDefaultColors:
        movw    TYPE_BITS_PER_PIXEL(%bx), %ax  // AL: bits per pixel, AH: planes
        cmpw    $0x0101, %ax
        jne     1f
        addw    $3, %di                 // black, then white
        movb    $15, %al
        jmp     PutRgbi
1:      xorb    %al, %al
2:      pushw   %ax                     // AL: the pixel value
        cmpb    $MONOCHROME_MODE, TYPE_BIOS_MODE(%bx)
        jne     4f
        movb    %al, %ah
        movb    $15, %al
        testb   $4, %ah
        jnz     4f
        movb    $7, %al
        testb   $1, %ah
        jnz     4f
        xorb    %al, %al
4:      call    PutRgbi
        popw    %ax
        incb    %al
        cmpb    $16, %al
        jb      2b
        ret

// DI = the palette: its 48 bytes zero, DI kept.  Changes AL, CX.
ClearColorMap:
        pushw   %di
        movw    $COLOR_MAP_BYTES, %cx
        xorb    %al, %al
        rep     stosb
        popw    %di
        ret

// AL = a colour 0-15 (intensity, red, green, blue): its red, green, blue
// bytes as the IRGB monitors of the CGA and of the EGA's 200-line modes
// show it, to DI, and DI past them.  An RGBI monitor shows colour 6 as
// brown, not dark yellow.  AL is kept; changes AH, CX.
PutRgbi:
        movb    %al, %ah
        rolb    $5, %ah                 // red, green, blue to bits 7-5; CF: intensity
        sbbb    %cl, %cl
        andb    $RGBI_INTENSITY, %cl    // added to each of the three
        movb    $3, %ch
1:      rolb    $1, %ah                 // CF: red, green, then blue; AH the colour again after blue
        sbbb    %al, %al
        andb    $RGBI_PRIMARY, %al
        addb    %cl, %al
        stosb
        decb    %ch
        jnz     1b
        movb    %ah, %al
        cmpb    $RGBI_BROWN, %al
        jne     2f
        movb    $RGBI_INTENSITY, -2(%di) // green at half
2:      ret

        .section .text.ReadScreenPalette, "ax"
// EAX = the type, EDX = the palette: true (AL = 1) with PaletteBytes of
// colours there, or false (AL = PALETTE_NONE, 0), and nothing written, for
// a type without colours (Hercules).
        CPP_SIGNATURE(ReadScreenPalette, 44, 1)
        .globl  ReadScreenPalette
ReadScreenPalette:
        pushw   %bx
        pushw   %di
        movw    %ax, %bx                // the type
        movw    %dx, %di                // the palette
        movb    TYPE_PALETTE(%bx), %al
        cmpb    $PALETTE_NONE, %al
        je      9f                      // false
        cmpb    $PALETTE_DAC, %al
        je      8f                      // true: the colours stay in the DAC
        call    ClearColorMap
        // A VGA shows the CGA modes through its palette registers and DAC,
        // which its BIOS sets for int 10h AH = 0Bh instead of a colour
        // select register: read what it shows, in every mode.  An EGA's
        // palette registers are write-only, and so is a CGA's colour
        // select register: the BIOS's copy at 40:66 is all there is in the
        // CGA modes (an EGA is taken to show them as a CGA would), and the
        // BIOS's default colours are the best the kit can know in the
        // others.
        calll   GraphicsRegistersReadBack
        testb   %al, %al
        jz      1f
        movw    %bx, %ax
        movw    %di, %dx
        calll   ReadVgaAttributeColors
        jmp     8f
1:      cmpb    $PALETTE_CGA_COLORS, TYPE_PALETTE(%bx)
        jne     2f
        call    ReadCgaColors
        jmp     8f
2:      call    PutDefaultColors
8:      movb    $1, %al
9:      popw    %di
        popw    %bx
        retl

// BX = the type, DI = the cleared palette: the colours of a CGA mode from
// the BIOS's copies of its registers.  Changes AX, BX, CX, DX, DI.
ReadCgaColors:
        pushw   %ds
        movw    $BDA_SEGMENT, %ax
        movw    %ax, %ds
        movw    BDA_CGA_MODE_SELECT, %dx  // DL: the mode select, DH: the colour select
        popw    %ds
        movb    %dh, %al
        andb    $VGA_CGA_COLOR, %al
        cmpb    $1, TYPE_BITS_PER_PIXEL(%bx)
        jne     1f
        addw    $3, %di                 // 640 x 200: black and the foreground colour
        jmp     PutRgbi
        // 320 x 200: the background colour, then one of three sets of
        // three; with the colour burst off (BIOS mode 5) the CGA shows
        // cyan, red and white, whatever the colour select says.
1:      call    PutRgbi
        movw    $CgaSets, %bx
        testb   $VGA_CGA_PALETTE_ONE, %dh
        jz      2f
        movw    $CgaSets + 3, %bx
2:      testb   $VGA_CGA_BURST_OFF, %dl
        jz      3f
        movw    $CgaSets + 6, %bx
3:      andb    $VGA_CGA_BRIGHT, %dh
        shrb    $1, %dh                 // the intensity bit of the three
        movb    $3, %dl
4:      movb    (%bx), %al
        orb     %dh, %al
        call    PutRgbi
        incw    %bx
        decb    %dl
        jnz     4b
        ret

        .section .rodata.CgaSets, "a"
CgaSets:
        .byte   2, 4, 6                 // green, red, brown
        .byte   3, 5, 7                 // cyan, magenta, white
        .byte   3, 4, 7                 // cyan, red, white: the burst off

        .section .note.GNU-stack, "", @progbits
