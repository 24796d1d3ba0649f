// pcxkit::KitSaveWindow for the DOS build: the window of the screen as a
// PCX picture, in plain 16-bit code because it is resident in KLIX
// (pcxkit/save_window.cpp is the same in C++ for the host).  Compiled C++
// calls it with -mregparm=3 and calll: EAX = the counted name, EDX = x1,
// ECX = y1, then x2, y2 and the page on the stack in 4-byte slots; the
// result goes back in AX.  It calls compiled C++ and the kit's other
// assembly the same way, with near pointers zero-extended to 32 bits; they
// keep EBX, ESI, EDI and EBP and may change EAX, ECX and EDX.  Here and in
// DOS only the low halves of BX, SI, DI and BP change, so only those are
// saved.
#include "platform/pc/called_from_cpp.h"

// The stack arguments, from BP after the saved registers (4 x 2) and the
// return address (4).
#define ARG_X2 12(%bp)
#define ARG_Y2 16(%bp)
#define ARG_PAGE 20(%bp)

// The locals, below BP.
#define LEFT -2(%bp)
#define TOP -4(%bp)
#define WIDTH -6(%bp)
#define HEIGHT -8(%bp)
#define BYTES_PER_LINE -10(%bp)
#define LINE -12(%bp)
#define HANDLE -14(%bp)
#define PLANE -15(%bp)
#define PIXELS_PER_BYTE -16(%bp)
#define SINK_AT (-16 - SINK_BYTES)
#define READER_AT (SINK_AT - READER_BYTES)
#define SPAN_AT (READER_AT - SPAN_BYTES)
#define FRAME_BYTES (-SPAN_AT)

// A near pointer as compiled code takes it: EAX = BP + offset, which a
// 32-bit lea of a 16-bit address gives zero-extended.
#define FRAME_POINTER(offset) leal offset(%bp), %eax

        .code16
        .section .text.KitSaveWindow, "ax"
        CPP_SIGNATURE(KitSaveWindow, 422222, 2)
        .globl  KitSaveWindow
KitSaveWindow:
        pushw   %bx
        pushw   %si
        pushw   %di
        pushw   %bp
        movw    %sp, %bp
        subw    $FRAME_BYTES, %sp
        movw    %ax, %si                // the counted name
        movw    $KIT_BAD_DISPLAY_TYPE, %ax
        cmpb    $0, kitChosen
        je      Refuse
        movw    $KIT_BAD_PAGE, %ax
        movw    ARG_PAGE, %bx
        testw   %bx, %bx
        js      Refuse
        movzbw  kitType+TYPE_PAGES, %di
        cmpw    %di, %bx
        jge     Refuse

        // The window clipped to the screen; nothing of it on the screen
        // writes no file.
        movw    $KIT_EMPTY_WINDOW, %ax
        movw    kitType+TYPE_WIDTH, %di
        decw    %di
        movw    ARG_X2, %bx
        call    Clip
        jc      Refuse
        movw    %dx, LEFT
        movw    %bx, WIDTH
        movw    %cx, %dx
        movw    kitType+TYPE_HEIGHT, %di
        decw    %di
        movw    ARG_Y2, %bx
        call    Clip
        jc      Refuse
        movw    %dx, TOP
        movw    %bx, HEIGHT

        // The name into the scratch buffer, zero-terminated, and the file.
        call    KitCopyName
        jc      CannotCreate
        movw    $0x3C00, %ax            // create, normal attributes
        xorw    %cx, %cx
        movw    $kitScratch, %dx
        int     $0x21
        jnc     1f
CannotCreate:
        movw    $KIT_CANNOT_CREATE, %ax
Refuse: jmp     Return                  // within a short jump of the refusals above
1:      movw    %ax, HANDLE

        // The header is built where the encoded lines follow it.
        pushl   $kitScratch
        movzwl  HEIGHT, %ecx
        movzwl  WIDTH, %edx
        movl    $kitType, %eax
        calll   BuildHeader
        addw    $4, %sp
        movw    kitScratch+HEADER_BYTES_PER_LINE, %ax
        movw    %ax, BYTES_PER_LINE

        // The sink: the scratch buffer after the header, flushed into the file.
        leaw    SINK_AT(%bp), %di
        movw    $SINK_BYTES, %cx
        xorb    %al, %al
        rep     stosb
        movw    $kitScratch, SINK_AT+SINK_BUFFER(%bp)
        movw    $KIT_SCRATCH_BYTES, SINK_AT+SINK_CAPACITY(%bp)
        movw    $HEADER_BYTES, SINK_AT+SINK_USED(%bp)
        movw    $WriteToFile, SINK_AT+SINK_FLUSH(%bp)
        movw    HANDLE, %ax
        movw    %ax, SINK_AT+SINK_HANDLE(%bp)

        pushw   $0
        leaw    READER_AT(%bp), %ax
        pushw   %ax
        movzwl  ARG_PAGE, %ecx
        movl    $kitWindow, %edx
        movl    $kitType, %eax
        calll   BeginScreenReads
        addw    $4, %sp
        movw    $8, %ax
        divb    kitType+TYPE_BITS_PER_PIXEL
        movb    %al, PIXELS_PER_BYTE

        // Each plane of a scan line is encoded where its whole bytes lie in
        // video memory, a bank at a time; what is left (a shifted window, a
        // last byte's pixels inside it, the line's padding) is read and
        // encoded a piece at a time.  Its runs go on from one span or piece
        // to the next and end with the line.  A piece starts on a byte of
        // the picture's line, so on a pixel: the types have 1, 2 or 8 bits
        // a pixel.  The ends of a plane and of a line come before the
        // loops they end, within a short jump.
        orw     $-1, LINE
NextLine:
        incw    LINE
        movw    LINE, %ax
        cmpw    HEIGHT, %ax
        jae     Done
        cmpb    $0, SINK_AT+SINK_FAILED(%bp)
        jne     Done
        movb    $0, PLANE
        jmp     Planes
EndPlane:
        FRAME_POINTER(SINK_AT)
        calll   EndRun
        incb    PLANE
Planes: movb    PLANE, %al
        cmpb    kitType+TYPE_PLANES, %al
        jae     NextLine
        xorw    %si, %si                // the line's bytes done
InPlace:
        cmpw    BYTES_PER_LINE, %si
        jae     EndPlane
        call    FirstPixel
        jbe     Pieces
        leaw    SPAN_AT(%bp), %bx       // MapPlaneRow(reader, plane, top + line,
        pushw   $0                      //   left + first, pixels, span)
        pushw   %bx
        pushw   $0
        pushw   %dx
        call    RowArguments
        calll   MapPlaneRow
        addw    $12, %sp
        testb   %al, %al
        jz      Pieces
        leal    SINK_AT(%bp), %edx      // EncodeVideoBytes(span, sink)
        FRAME_POINTER(SPAN_AT)
        calll   EncodeVideoBytes
        addw    SPAN_AT+SPAN_COUNT(%bp), %si
        jmp     InPlace
Pieces: movw    BYTES_PER_LINE, %di
        subw    %si, %di
        jbe     EndPlane
        cmpw    $KIT_PIECE_BYTES, %di
        jbe     1f
        movw    $KIT_PIECE_BYTES, %di   // the piece's bytes
1:      movzbw  PIXELS_PER_BYTE, %ax
        mulw    %di
        pushw   %ax                     // the pixels a piece of them holds
        call    FirstPixel
        jae     2f
        xorw    %dx, %dx
2:      popw    %bx
        cmpw    %bx, %dx
        jbe     3f
        movw    %bx, %dx
3:      pushw   $0                      // ReadPlaneRow(reader, plane, top + line,
        pushw   $kitPiece              //   left + first, pixels, bytes, piece)
        pushw   $0
        pushw   %di
        pushw   $0
        pushw   %dx
        call    RowArguments
        calll   ReadPlaneRow
        addw    $16, %sp
        leal    SINK_AT(%bp), %ecx      // EncodeBytes(piece, bytes, sink)
        movzwl  %di, %edx
        movl    $kitPiece, %eax
        calll   EncodeBytes
        addw    %di, %si
        jmp     Pieces

Done:   FRAME_POINTER(READER_AT)
        calll   EndScreenReads
        FRAME_POINTER(SINK_AT)
        calll   FlushSink
        movb    %al, %dl                // false when a write failed
        movw    HANDLE, %bx
        movb    $0x3E, %ah              // close
        int     $0x21
        .if     KIT_DONE != 0 || KIT_WRITE_FAILED != -2
        .error  "the result below counts on KIT_DONE 0 and KIT_WRITE_FAILED -2"
        .endif
        movzbw  %dl, %ax                // 1: KIT_DONE, 0: KIT_WRITE_FAILED
        decw    %ax
        addw    %ax, %ax
Return: movw    %bp, %sp
        popw    %bp
        popw    %di
        popw    %si
        popw    %bx
        retl

// SI = the line's bytes done: AX = the first pixel they leave, DX = the
// window's pixels from there on (the flags of that subtraction: below or
// equal when none are left).  Changes BX.
FirstPixel:
        movzbw  PIXELS_PER_BYTE, %bx
        movw    %si, %ax
        mulw    %bx
        movw    WIDTH, %dx
        subw    %ax, %dx
        ret

// The arguments of a row that the row routines share, AX = its first
// pixel: x in its stack slot under the return address, then ECX = the
// screen's row, EDX = the plane and EAX = the reader.  Changes BX.
RowArguments:
        popw    %bx
        addw    LEFT, %ax
        pushw   $0
        pushw   %ax
        pushw   %bx
        movzwl  TOP, %ecx
        addw    LINE, %cx
        movzbl  PLANE, %edx
        FRAME_POINTER(READER_AT)
        ret

// One axis of the window: DX = its first pixel or line, BX = its last,
// DI = the screen's last.  Gives DX = the first on the screen and BX = the
// count; CF when none of it is on the screen.
Clip:   testw   %bx, %bx
        js      1f
        cmpw    %di, %dx
        jg      1f
        cmpw    %bx, %dx
        jg      1f
        cmpw    %di, %bx
        jle     2f
        movw    %di, %bx
2:      testw   %dx, %dx
        jns     3f
        xorw    %dx, %dx
3:      subw    %dx, %bx
        incw    %bx
        clc
        ret
1:      stc
        ret

// The counted name at SI, zero-terminated, into the scratch buffer, where
// DOS takes it for the create or open.  CF for a name that is empty or
// longer than the kit takes.  Changes CX, SI and DI; also called by
// KitWritePalette (write_palette.S).
        .globl  KitCopyName
KitCopyName:
        xorw    %cx, %cx
        movb    (%si), %cl
        incw    %si
        jcxz    1f
        cmpw    $KIT_LONGEST_NAME, %cx
        ja      1f
        movw    $kitScratch, %di
        rep     movsb
        movb    $0, (%di)
        clc
        ret
1:      stc
        ret

// The sink's flush, called by FlushSink as compiled code calls a function
// pointer (EAX = the sink): writes the buffer's bytes into the file; false
// (AL = 0) unless all of them were written.
WriteToFile:
        pushw   %bx
        movw    %ax, %bx
        movw    SINK_USED(%bx), %cx
        movw    SINK_BUFFER(%bx), %dx
        movw    SINK_HANDLE(%bx), %bx
        movb    $0x40, %ah              // write
        int     $0x21
        jc      1f
        cmpw    %cx, %ax
        jne     1f
        movb    $1, %al
        jmp     2f
1:      xorb    %al, %al
2:      popw    %bx
        retl

        .section .note.GNU-stack, "", @progbits
