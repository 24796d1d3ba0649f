// The PCX header routines of pcx_header.h for the DOS build in plain
// 16-bit code (pcxkit/pcx_header.cpp is the same in C++ for the host),
// because they are resident and compiled 16-bit code is mostly
// operand-size prefixes.  Compiled C++ calls them with -mregparm=3 and
// calll: the arguments in EAX, EDX, ECX, which they may change, then
// 4-byte stack slots; EBX, ESI, EDI and EBP are the caller's, the direction
// flag is clear and DS = ES = SS.  A near pointer's high word is 0, so
// EAX and EDX address the arguments they point to as they are.
#include "platform/pc/called_from_cpp.h"

        .code16
        .section .text.BytesPerLine, "ax"
// EAX = the type, DX = the width: in AX the bytes of one plane of a scan
// line, whole bytes rounded up to an even count.  Changes DX.
        CPP_SIGNATURE(BytesPerLine, 42, 2)
        .globl  BytesPerLine
BytesPerLine:
        movzbw  TYPE_BITS_PER_PIXEL(%eax), %ax
        mulw    %dx                     // DX:AX: the bits
        addw    $7, %ax
        adcw    $0, %dx
        shrdw   $3, %dx, %ax            // the bytes
        incw    %ax
        andb    $0xFE, %al
        retl

        .section .text.BuildHeader, "ax"
// EAX = the type, DX = the width, CX = the height, then the header on the
// stack.
        CPP_SIGNATURE(BuildHeader, 4224, 0)
        .globl  BuildHeader
BuildHeader:
        pushw   %bx                     // only the low halves change
        pushw   %di
        movw    %ax, %bx                // the type
        movw    8(%esp), %di            // the header
        pushw   %cx                     // the height
        pushw   %dx                     // the width
        calll   BytesPerLine
        pushw   %ax
        movw    $HEADER_BYTES / 2, %cx  // every field the kit leaves 0 stays 0
        xorw    %ax, %ax
        pushw   %di
        rep     stosw
        popw    %di
        popw    HEADER_BYTES_PER_LINE(%di)
        popw    %ax                     // the width
        decw    %ax
        movw    %ax, HEADER_X_MAX(%di)
        popw    %ax                     // the height
        decw    %ax
        movw    %ax, HEADER_Y_MAX(%di)
        movw    $PCX_MANUFACTURER | PCX_VERSION << 8, HEADER_MANUFACTURER(%di)
        movb    $PCX_ENCODING, HEADER_ENCODING(%di)
        movw    TYPE_BITS_PER_PIXEL(%bx), %ax
        movb    %al, HEADER_BITS_PER_PIXEL(%di)
        movb    %ah, HEADER_PLANES(%di)
        movb    $1, HEADER_PALETTE_INFO(%di)    // 1: colour or black and white
        // The resolution fields are dots per inch, which viewers and
        // printing programs use to size the picture: those of a 4:3
        // screen 6 2/3 inches wide, rounded, so that every mode comes out
        // in the shape the monitor shows and 640 x 480 at 96 x 96 dpi (the
        // 640 x 200 CGA screen is 96 x 40, its pixels as tall as they
        // look).  The screen size fields keep the display's size in pixels.
        movw    TYPE_WIDTH(%bx), %ax
        movw    %ax, HEADER_SCREEN_WIDTH(%di)
        movw    $3, %cx
        mulw    %cx
        addw    $10, %ax
        adcw    $0, %dx
        movw    $20, %cx
        divw    %cx                     // (width x 3 + 10) / 20
        movw    %ax, HEADER_HORIZONTAL_RESOLUTION(%di)
        movw    TYPE_HEIGHT(%bx), %ax
        movw    %ax, HEADER_SCREEN_HEIGHT(%di)
        xorw    %dx, %dx
        addw    $2, %ax
        adcw    $0, %dx
        movw    $5, %cx
        divw    %cx                     // (height + 2) / 5
        movw    %ax, HEADER_VERTICAL_RESOLUTION(%di)
        // A 256-colour picture keeps its colours at the end of the file;
        // its colour map stays zero.
        cmpb    $PALETTE_DAC, TYPE_PALETTE(%bx)
        je      1f
        movzwl  %bx, %eax
        leal    HEADER_COLOR_MAP(%di), %edx
        calll   DefaultColorMap
1:      popw    %di
        popw    %bx
        retl

        .section .text.HeaderFitsType, "ax"
// EAX = the header, EDX = the type: AL = 1 when the header is one the kit
// writes for the type.
        CPP_SIGNATURE(HeaderFitsType, 44, 1)
        .globl  HeaderFitsType
HeaderFitsType:
        movw    TYPE_BITS_PER_PIXEL(%edx), %cx  // CL: bits per pixel, CH: planes
        cmpw    $PCX_MANUFACTURER | PCX_VERSION << 8, HEADER_MANUFACTURER(%eax)
        jne     1f
        cmpb    $PCX_ENCODING, HEADER_ENCODING(%eax)
        jne     1f
        cmpb    %cl, HEADER_BITS_PER_PIXEL(%eax)
        jne     1f
        cmpb    %ch, HEADER_PLANES(%eax)
1:      sete    %al
        retl

        .section .note.GNU-stack, "", @progbits
