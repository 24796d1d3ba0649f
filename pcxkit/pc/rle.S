// The run-length encoder of rle.h for the DOS build, in plain 16-bit code,
// because it runs for every byte of a capture while the interrupted program
// waits (DOSBox, like a real 386, pays per instruction); pcxkit/rle.cpp is
// the same in C++ for the host.  A run is measured with repe scasb, and
// the encoded bytes go straight into the sink's buffer with stosb and
// stosw; only a full buffer calls its flush.  The
// run that reaches the end of the bytes stays open in the sink for the next
// piece of the line; EndRun writes it.  Compiled C++ calls these with
// -mregparm=3 and calll: EAX = bytes, EDX = count, ECX = the sink (EAX for
// EndRun and FlushSink), all near pointers of the one segment; EBX, ESI,
// EDI and EBP are the caller's, the direction flag is clear and
// DS = ES = SS.  EncodeVideoBytes (EAX = the span, EDX = the sink) reads
// the bytes straight from video memory: DS is the span's segment while it
// runs, so the buffer is reached through ES, and DS is ours again around a
// flush and for the sink's fields at the start and the end.
#include "platform/pc/called_from_cpp.h"

// The encoder changes only the low halves of EBX, ESI, EDI and EBP (and
// what it calls keeps them whole), so their low halves are all it saves:
// half the stores of SAVE_CALLER_REGISTERS on every call.
#define SAVE_LOW_HALVES pushw %bx; pushw %si; pushw %di; pushw %bp
#define RETURN_LOW_HALVES popw %bp; popw %di; popw %si; popw %bx; retl

// The open run is AH (its byte) and DL (its length, 0 for none); SI is the
// next byte to encode, BX the sink, DI where the next encoded byte goes and
// BP the last byte of the sink's buffer.  A byte unlike the next, the
// common case, costs seven instructions and no call: the look at the next
// byte, the count-mark test, the store and the loop; the room is checked
// once for a stretch of bytes.  Only the last byte of the bytes needs a
// test of its own, so the loop leaves it out (CX counts the bytes before
// it) and opens a run of it; a run is measured with one repe scasb and
// written as a pair after one room check.  A buffer with less room than a
// pair takes the slow road through PutEncoded, byte by byte, so the
// flushes come exactly where rle.cpp has them.
        .code16
        .section .text.EncodeBytes, "ax"
        CPP_SIGNATURE(EncodeBytes, 424, 0)
        .globl  EncodeBytes
EncodeBytes:
        SAVE_LOW_HALVES
        pushw   %ds
        call    OpenSink
Encode: testw   %cx, %cx
        jz      Store
        testb   %dl, %dl
        jz      Fresh
// A run is open and SI is the byte after it: it takes the equal bytes that
// follow, up to its limit (a byte a turn: this is the start of a piece, or
// a buffer nearly full).
Extend: cmpb    $LONGEST_RUN, %dl
        jae     Close
        cmpb    (%si), %ah
        jne     Close
        incw    %si
        incb    %dl
        loop    Extend
        jmp     Store                   // all of them went into it: it stays open
Close:  call    PutRun

// No run is open; CX bytes are left, at least one.  The bytes before the
// last go out in stretches that the buffer has room for at two encoded
// bytes each, without a room check (DX holds the bytes after the
// stretch); where fewer than two bytes of room are left, one byte goes the
// slow way, which flushes the buffer when it is full.
Fresh:  decw    %cx
        jz      LastOpen
Stretch:
        movw    %bp, %ax
        subw    %di, %ax
        incw    %ax                     // the room left
        shrw    $1, %ax
        jz      Crowded
        xorw    %dx, %dx
        cmpw    %cx, %ax
        jae     Roomy
        movw    %cx, %dx
        subw    %ax, %dx
        movw    %ax, %cx
Roomy:  lodsb
        cmpb    (%si), %al
        je      RoomyRun
        cmpb    $COUNT_MARK, %al
        jae     RoomyMarked
        stosb
        loop    Roomy
StretchDone:
        movw    %dx, %cx
        jcxz    LastOpen
        jmp     Stretch
RoomyMarked:                            // a single byte that looks like a count: a run of one
        movb    %al, %ah
        movb    $COUNT_MARK | 1, %al
        stosw
        loop    Roomy
        jmp     StretchDone
// A run where the stretch has room for its pair: measured and written
// inline, like a single byte; the stretch goes on after it when the run
// ended inside it (a run gives two bytes for at least two).
RoomyRun:
        pushw   %dx                     // the bytes after the stretch
        pushw   %cx                     // the stretch's, from this one on
        addw    %dx, %cx                // the bytes after this one
        movb    %al, %ah
        movw    %cx, %dx
        cmpw    $LONGEST_RUN - 1, %cx
        jbe     1f
        movw    $LONGEST_RUN - 1, %cx
1:      pushw   %si                     // where its equal bytes start
        pushw   %es                     // scasb reads them through ES
        pushw   %ds
        popw    %es
        xchgw   %si, %di
        repe scasb
        je      2f                      // equal up to the limit
        decw    %di                     // scasb stepped past the first other byte
2:      xchgw   %si, %di
        popw    %es
        popw    %cx
        negw    %cx
        addw    %si, %cx                // the equal bytes taken
        incw    %cx                     // the run's length
        subw    %cx, %dx
        incw    %dx                     // the bytes left after it
        jz      4f
        movb    %cl, %al
        orb     $COUNT_MARK, %al
        stosw
        popw    %ax
        subw    %cx, %ax                // the stretch's bytes after the run
        popw    %cx
        jle     3f
        movw    %cx, %dx
        movw    %ax, %cx
        jmp     Roomy
3:      movw    %dx, %cx
        jmp     Fresh
4:      movb    %cl, %dl                // it reaches the end: it stays open
        addw    $4, %sp
        jmp     Store

Crowded:
        lodsb
        movb    %al, %ah
        movb    $1, %dl
        cmpb    (%si), %al
        je      Extend
        call    PutRun
        decw    %cx
        jnz     Stretch
LastOpen:                               // the last byte opens the run left for the next piece
        lodsb
        movb    %al, %ah
        movb    $1, %dl

Store:  popw    %ds                     // ours again
        movb    %ah, SINK_RUN_VALUE(%bx)
        movb    %dl, SINK_RUN_LENGTH(%bx)
        subw    SINK_BUFFER(%bx), %di
        movw    %di, SINK_USED(%bx)
        RETURN_LOW_HALVES

        CPP_SIGNATURE(EndRun, 4, 0)
        .globl  EndRun
EndRun:
        SAVE_LOW_HALVES
        pushw   %ds
        movw    %ax, %cx
        xorw    %dx, %dx
        call    OpenSink
        testb   %dl, %dl
        jz      Store
        call    PutRun
        jmp     Store

        CPP_SIGNATURE(EncodeVideoBytes, 44, 0)
        .globl  EncodeVideoBytes
EncodeVideoBytes:
        SAVE_LOW_HALVES
        pushw   %ds
        movw    %dx, %cx                // the sink
        movw    %ax, %bx
        pushw   SPAN_SEGMENT(%bx)
        movw    SPAN_COUNT(%bx), %dx
        movw    SPAN_OFFSET(%bx), %ax
        call    OpenSink
        popw    %ds
        jmp     Encode

// AX = the bytes, DX = their count, CX = the sink: the registers above.
OpenSink:
        movw    %ax, %si
        movw    %cx, %bx
        movw    %dx, %cx
        movw    SINK_BUFFER(%bx), %di
        movw    %di, %bp
        addw    SINK_CAPACITY(%bx), %bp
        decw    %bp
        addw    SINK_USED(%bx), %di
        movb    SINK_RUN_VALUE(%bx), %ah
        movb    SINK_RUN_LENGTH(%bx), %dl
        ret

// Writes the open run (AH, DL) and closes it: a count byte unless it is a
// single byte below C0h, then the byte; a pair in one store when the
// buffer has room for both.
PutRun:
        movb    %dl, %al
        xorb    %dl, %dl
        cmpb    $1, %al
        jne     1f
        cmpb    $COUNT_MARK, %ah
        jb      2f
1:      orb     $COUNT_MARK, %al
        cmpw    %bp, %di
        jae     3f
        stosw
        ret
3:      call    PutEncoded
2:      movb    %ah, %al
        // fall through

// AL into the buffer at DI; a full buffer is flushed first (FlushSink sets
// the count back to 0, and drops everything after a failed write).  Keeps
// AX, CX and DX, which compiled code may change.
PutEncoded:
        cmpw    %bp, %di
        jbe     1f
        pushw   %ax
        pushw   %cx
        pushw   %dx
        pushw   %ds
        pushw   %es
        popw    %ds
        subw    SINK_BUFFER(%bx), %di
        movw    %di, SINK_USED(%bx)
        movw    %bx, %ax
        call    Flush
        movw    SINK_BUFFER(%bx), %di
        addw    SINK_USED(%bx), %di
        popw    %ds
        popw    %dx
        popw    %cx
        popw    %ax
1:      stosb
        ret

// FlushSink: hands the buffer's bytes to the sink's flush, unless an
// earlier one failed, and empties it; AL = 0 once any flush has failed.
        CPP_SIGNATURE(FlushSink, 4, 1)
        .globl  FlushSink
FlushSink:
        pushl   %ebx
        call    Flush
        popl    %ebx
        retl

// FlushSink for AX = the sink; keeps BX = the sink, changes AX, CX, DX.
Flush:  movw    %ax, %bx
        cmpb    $0, SINK_FAILED(%bx)
        jne     1f
        cmpw    $0, SINK_USED(%bx)
        je      1f
        movzwl  %bx, %eax
        calll   *SINK_FLUSH(%bx)        // keeps EBX, as compiled code does
        testb   %al, %al
        jnz     1f
        movb    $1, SINK_FAILED(%bx)
1:      movw    $0, SINK_USED(%bx)
        movb    SINK_FAILED(%bx), %al
        xorb    $1, %al
        ret

        .section .note.GNU-stack, "", @progbits
