// pcxkit::ReadPlaneRow for the DOS build: the row reader of
// screen_reader.h in plain 16-bit code (pcxkit/read_plane_row.cpp is the
// same in C++ for the host), because it is resident and compiled 16-bit
// code is mostly operand-size prefixes.  Compiled C++ calls it with
// -mregparm=3 and calll: EAX = the reader, EDX = the plane, ECX = y, then
// x, width, bytesPerLine and out on the stack in 4-byte slots; EBX, ESI,
// EDI and EBP are the caller's, the direction flag is clear and
// DS = ES = SS.  It calls SelectPlane (AL = plane) and SelectReadBank
// (EAX = the bank state, DL = bank), which may change EAX, ECX and EDX.
// Of EBX and EBP only the low halves change, so only those are saved.
#include "platform/pc/called_from_cpp.h"

// The stack arguments, from BP after the saved registers (2 + 4 + 4 + 2
// + 2) and the return address (4).
#define ARG_X 18(%bp)
#define ARG_WIDTH 22(%bp)
#define ARG_BYTES_PER_LINE 26(%bp)
#define ARG_OUT 30(%bp)


        .code16
        .section .text.ReadPlaneRow, "ax"
        CPP_SIGNATURE(ReadPlaneRow, 4122224, 0)
        .globl  ReadPlaneRow
ReadPlaneRow:
        pushw   %bx
        pushl   %esi
        pushl   %edi
        pushw   %bp
        pushw   %es
        movw    %sp, %bp
        pushw   %ds
        popw    %es
        movw    %ax, %bx                // the reader
        movw    %cx, %si                // y
        movw    ARG_OUT, %di            // the line starts out all zero
        movw    ARG_BYTES_PER_LINE, %cx
        movb    %dl, %ah                // the plane
        xorb    %al, %al
        rep     stosb
        movw    READER_TYPE(%bx), %di
        cmpb    $MEMORY_DIRECT, TYPE_MEMORY(%di)
        je      Direct
        // The screen begins kitShown.pan pixels into the line that starts
        // at kitShown.start (the interleaved types begin at their start).
        // A plane that the colour plane enable leaves out is no part of a
        // pixel: its bits stay zero.
        movb    TYPE_MEMORY(%di), %al
        cmpb    $MEMORY_PLANAR, %al
        jb      2f
        movzbw  kitShown+SHOWN_PAN, %cx
        addw    %cx, ARG_X
        cmpb    $MEMORY_PLANAR, %al
        jne     2f
        movb    kitShown+SHOWN_PLANE_MASK, %al
        btw     %dx, %ax                // CF: the plane's bit (DL = the plane)
        jnc     Done
2:      call    RowStart
        movb    TYPE_MEMORY(%di), %al
        cmpb    $MEMORY_UNCHAINED, %al
        je      Unchained
        cmpb    $MEMORY_LINEAR, %al
        jae     OneBytePerPixel

// Bit-packed rows: DX = the segment, ESI = the row's first byte.  The
// bits from x on are read with the byte they end in and shifted into
// place; the bits past the last pixel are cleared.
        movzbw  TYPE_BITS_PER_PIXEL(%di), %ax
        movw    ARG_WIDTH, %cx
        imulw   %ax, %cx                // the bit count (at most 1280 x 8)
        imulw   ARG_X, %ax              // the first bit
        pushw   %cx
        addw    $7, %cx
        shrw    $3, %cx                 // whole bytes the bits fill
        pushw   %cx
        movzwl  %ax, %edi
        shrl    $3, %edi
        addl    %edi, %esi
        andw    $7, %ax                 // the shift
        pushw   %ax
        negw    %ax                     // CF: a shift needs one byte more
        adcw    $0, %cx
        movw    ARG_OUT, %di
        call    ReadBytes
        popw    %cx                     // the shift
        popw    %dx                     // the bytes
        movw    ARG_OUT, %si
        jcxz    6f
        testw   %dx, %dx
        jz      5f
4:      movb    (%si), %ah
        movb    1(%si), %al
        shlw    %cl, %ax
        movb    %ah, (%si)
        incw    %si
        decw    %dx
        jnz     4b
5:      movb    $0, (%si)               // the extra byte read is the line's padding
        jmp     7f
6:      addw    %dx, %si
7:      popw    %cx                     // the bit count
        andw    $7, %cx
        jz      Done
        movb    $0xFF, %al              // the last byte's top CL bits kept
        shrb    %cl, %al
        notb    %al
        andb    %al, -1(%si)
        jmp     Done

// Unchained 256 colours, DX:SI the row's first byte: pixel i of a line in
// plane i mod 4, at i / 4 in it.  Each plane gives every fourth pixel from
// the first of its own; the line lies inside the 64 KB of a plane
// (FindShownScreen sees to it).
Unchained:
        movw    %dx, %fs
        xorw    %bx, %bx                // the plane
1:      movb    %bl, %al
        calll   SelectPlane
        movw    %bx, %cx
        subw    ARG_X, %cx
        andw    $3, %cx                 // its first pixel
        movw    ARG_X, %dx
        addw    %cx, %dx
        shrw    $2, %dx
        addw    %si, %dx                // and that pixel's byte
        movw    ARG_OUT, %di
        addw    %cx, %di
        negw    %cx
        addw    ARG_WIDTH, %cx
        jle     3f                      // none of the plane's pixels is wanted
        addw    $3, %cx
        shrw    $2, %cx
        pushw   %si
        movw    %dx, %si
2:      movb    %fs:(%si), %al
        movb    %al, (%di)
        incw    %si
        addw    $4, %di
        loop    2b
        popw    %si
3:      incw    %bx
        cmpw    $4, %bx
        jb      1b
        jmp     Done

OneBytePerPixel:                        // the row's bytes from x on
        movzwl  ARG_X, %eax
        addl    %eax, %esi
        movw    ARG_WIDTH, %cx
        movw    ARG_OUT, %di
        call    ReadBytes

Done:
        movw    %bp, %sp
        popw    %es
        popw    %bp
        popl    %edi
        popl    %esi
        popw    %bx
        retl

// Direct colour, a pixel at a time without a store but the value's: the
// pixel's bytes go one by one into EDX, rotated in from the top (a pixel of
// 3 bytes may straddle two banks), the plane's field is moved to the top
// and cleared below, and its bits are repeated below it until 8 are
// filled; the top byte is the value.  QEMU without KVM makes every store
// into a page that holds code slow: the loop keeps its state in
// registers, the pixels left after this one in the high half of ECX, BP
// on the field.
// The mode's pixels are those kitDirect describes.
#define FIELD_AT -2(%bp)
#define PIXEL_BYTES kitDirect+DIRECT_PIXEL_BYTES
Direct:
        movzbw  %ah, %ax                // the plane's field: size, position
        shlw    $1, %ax
        addw    $kitDirect+DIRECT_FIELDS, %ax
        pushw   %ax
        call    RowStart                // its row (page 0, as every direct mode)
        movw    %dx, %fs
        movzbw  PIXEL_BYTES, %ax        // and x x pixel bytes on
        mulw    ARG_X
        movzwl  %ax, %eax
        addl    %eax, %esi
        movw    ARG_OUT, %di
        movw    ARG_WIDTH, %cx
        jcxz    Done
        decw    %cx
        shll    $16, %ecx
        pushw   %bp
        movw    FIELD_AT, %bp
        call    SelectBank              // the bank of the first pixel
1:      movb    PIXEL_BYTES, %cl
2:      movb    %fs:(%si), %dl
        rorl    $8, %edx
        incw    %si
        jnz     3f
        addl    $0x10000, %esi          // the bank's end: on in the next,
        cmpb    $1, %cl                 // if a byte of the row lies there
        ja      6f
        cmpl    $0x10000, %ecx
        jb      3f
6:      call    SelectBank
3:      decb    %cl
        jnz     2b
        movw    (%bp), %ax              // AL = the size, AH = the position
        movb    PIXEL_BYTES, %cl        // the pixel lies in the top 8 x bytes bits
        shlb    $3, %cl
        subb    %ah, %cl
        subb    %al, %cl
        shll    %cl, %edx
        movb    $32, %cl
        subb    %al, %cl
        shrl    %cl, %edx
        shll    %cl, %edx
        movb    %al, %cl                // the bits filled
4:      cmpb    $8, %cl
        jae     5f
        movl    %edx, %eax
        shrl    %cl, %eax
        orl     %eax, %edx
        addb    %cl, %cl
        jmp     4b
5:      shrl    $24, %edx
        movb    %dl, %al
        stosb
        subl    $0x10000, %ecx          // a borrow: that was the last
        jnc     1b
        popw    %bp
        jmp     Done

// The start of row SI in plane AH, which it chooses for reading: DX = the
// segment, ESI = the row's first byte.  The interleaved types have row y
// in bank y mod 2 (CGA) or y mod 4 (Hercules) of 2000h bytes each; the
// others page x page bytes + the shown screen's start + y x row bytes
// (the one-byte types have only page 0).  DI = the type, kept; changes
// EAX, ECX, EDX.
RowStart:
        movb    TYPE_MEMORY(%di), %al
        cmpb    $MEMORY_PLANAR, %al
        jb      Interleaved
        jne     1f
        movb    %ah, %al
        calll   SelectPlane
1:      movzbl  READER_PAGE(%bx), %eax
        movzwl  TYPE_PAGE_BYTES(%di), %edx
        imull   %edx, %eax
        addl    kitShown+SHOWN_START, %eax
        movzwl  %si, %esi
        movzwl  READER_ROW_BYTES(%bx), %edx
        imull   %edx, %esi
        addl    %eax, %esi
        movw    READER_SEGMENT(%bx), %dx
        ret
Interleaved:
        movw    %si, %cx
        movw    $VGA_CGA_SEGMENT, %dx
        cmpb    $MEMORY_CGA, %al
        jne     1f
        shrw    $1, %cx                 // CF: an odd row
        sbbw    %si, %si
        andw    $VGA_INTERLEAVE_BANK, %si
        imulw   $VGA_CGA_ROW_BYTES, %cx, %cx
        jmp     2f
1:      cmpb    $0, READER_PAGE(%bx)
        jne     3f
        movw    $VGA_HERCULES_SEGMENT, %dx
3:      andw    $3, %si
        shlw    $13, %si                // y mod 4 banks of 2000h
        shrw    $2, %cx
        imulw   $VGA_HERCULES_ROW_BYTES, %cx, %cx
2:      addw    %cx, %si
        movzwl  %si, %esi
        ret

// CX bytes from DX:ESI (the linear address in the type's banks) to ES:DI,
// a piece per bank: a row may cross into the next bank.  Changes EAX,
// ECX, EDX, ESI, DI, FS.
ReadBytes:
        movw    %dx, %fs
1:      jcxz    9f
        movw    %cx, %dx
        call    InBank
        subw    %cx, %dx                // what is left for the next bank
        call    SelectBank
        rep     movsb %fs:(%si), %es:(%di)
        testw   %si, %si
        jnz     4f
        addl    $0x10000, %esi          // the piece reached the bank's end
4:      movw    %dx, %cx
        jmp     1b
9:      ret

// CX cut at the end of the bank that ESI lies in.  Changes AX.
InBank: movw    %si, %ax
        negw    %ax                     // bytes to the end of the bank; 0: all 64 KB
        jz      1f
        cmpw    %ax, %cx
        jbe     1f
        movw    %ax, %cx
1:      ret

// The banked types (an SVGA chipset's or a VESA mode's 64 KB banks) choose
// the bank ESI lies in; the other types lie in the window as they are.
// Changes EAX; keeps ECX, EDX and FS whole (the direct colour loop keeps
// its state in their high halves).
SelectBank:
        movw    READER_TYPE(%bx), %ax
        xchgw   %ax, %bx
        cmpb    $0, TYPE_CHIPSET(%bx)
        xchgw   %ax, %bx
        je      1f
        pushl   %ecx
        pushl   %edx
        pushw   %fs
        leaw    READER_BANKS(%bx), %ax
        movl    %esi, %edx
        shrl    $16, %edx               // the bank
        calll   SelectReadBank
        popw    %fs
        popl    %edx
        popl    %ecx
1:      ret

// MapPlaneRow: EAX = the reader, EDX = the plane, ECX = y, then x, width
// and the span on the stack in 4-byte slots (from BP after the saved
// registers and the return address); AL = 1 with the span filled, 0 when
// no whole byte lies in place.
#define MAP_X 14(%bp)
#define MAP_WIDTH 18(%bp)
#define MAP_SPAN 22(%bp)
        CPP_SIGNATURE(MapPlaneRow, 412224, 1)
        .globl  MapPlaneRow
MapPlaneRow:
        pushw   %bx                     // of EBX, EDI and EBP only the low halves change
        pushl   %esi
        pushw   %di
        pushw   %bp
        movw    %sp, %bp
        movw    %ax, %bx                // the reader
        movw    %cx, %si                // y
        movw    READER_TYPE(%bx), %di
        cmpb    $MEMORY_DIRECT, TYPE_MEMORY(%di)
        je      NotInPlace              // direct colour: each pixel is taken apart
        cmpb    $MEMORY_UNCHAINED, TYPE_MEMORY(%di)
        je      NotInPlace              // a plane holds every fourth pixel
        movb    kitShown+SHOWN_PLANE_MASK, %al
        btw     %dx, %ax                // a plane left out (CF clear): ReadPlaneRow's zeros
        jnc     NotInPlace
        movzbw  kitShown+SHOWN_PAN, %ax // the screen begins that far in
        addw    %ax, MAP_X
        movzbw  TYPE_BITS_PER_PIXEL(%di), %ax
        movw    MAP_WIDTH, %cx
        imulw   %ax, %cx                // the bit count
        imulw   MAP_X, %ax              // the first bit
        testb   $7, %al
        jnz     NotInPlace              // x inside a byte: the bits need a shift
        shrw    $3, %cx                 // the whole bytes
        jz      NotInPlace
        shrw    $3, %ax
        pushw   %cx
        pushw   %ax                     // the first byte in the row
        movb    %dl, %ah
        call    RowStart
        popw    %ax
        movzwl  %ax, %eax
        addl    %eax, %esi
        popw    %cx
        call    InBank                  // as far as the bank reaches
        movw    MAP_SPAN, %di
        movw    %dx, SPAN_SEGMENT(%di)
        movw    %si, SPAN_OFFSET(%di)
        movw    %cx, SPAN_COUNT(%di)
        call    SelectBank
        movb    $1, %al
        jmp     1f
NotInPlace:
        xorb    %al, %al
1:      popw    %bp
        popw    %di
        popl    %esi
        popw    %bx
        retl

        .section .note.GNU-stack, "", @progbits
