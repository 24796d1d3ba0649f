// The run-length encoder of rle.h for the DOS build, in plain 16-bit code,
// because it runs for every byte of a capture while the interrupted program
// waits (DOSBox, like a real 386, pays per instruction: a byte unlike the
// next takes ten here); pcxkit/rle.cpp is the same in C++ for the host.  A
// run is measured with repe scasb, and the encoded bytes go straight into
// the sink's buffer with stosb; only a full buffer calls its flush.  The
// run that reaches the end of the bytes stays open in the sink for the next
// piece of the line; EndRun writes it.  Compiled C++ calls these with
// -mregparm=3 and calll: EAX = bytes, EDX = count, ECX = the sink (EAX for
// EndRun and FlushSink), all near pointers of the one segment; EBX, ESI,
// EDI and EBP are the caller's, the direction flag is clear and
// DS = ES = SS.
#include "platform/pc/called_from_cpp.h"


// The open run is AH (its byte) and DL (its length, 0 for none); SI is the
// next byte to encode, CX the bytes left, BX the sink, DI where the next
// encoded byte goes and BP the end of the sink's buffer.
        .code16
        .section .text.EncodeBytes, "ax"
        CPP_SIGNATURE(EncodeBytes, 424, 0)
        .globl  EncodeBytes
EncodeBytes:
        SAVE_CALLER_REGISTERS
        call    OpenSink
        jcxz    Store
        testb   %dl, %dl
        jz      Fresh

// A run is open and SI is the byte after it.
Continue:
        cmpb    (%si), %ah
        jne     Close
        cmpb    $LONGEST_RUN, %dl
        jae     Close
        call    Extend
        jcxz    Store
Close:  call    PutRun

// No run is open.
Fresh:  lodsb
        decw    %cx
        jz      LastOpen
        cmpb    (%si), %al
        je      NewRun
        cmpb    $COUNT_MARK, %al        // a single byte that looks like a count
        jae     1f
        cmpw    %bp, %di
        je      2f
        stosb
        jmp     Fresh
2:      call    PutEncoded              // the buffer is full
        jmp     Fresh
1:      movb    %al, %ah
        movb    $1, %dl
        call    PutRun
        jmp     Fresh
NewRun: movb    %al, %ah
        movb    $1, %dl
        jmp     Continue
LastOpen:
        movb    %al, %ah
        movb    $1, %dl

Store:  movb    %ah, SINK_RUN_VALUE(%bx)
        movb    %dl, SINK_RUN_LENGTH(%bx)
        subw    SINK_BUFFER(%bx), %di
        movw    %di, SINK_USED(%bx)
        RETURN_TO_CPP

        CPP_SIGNATURE(EndRun, 4, 0)
        .globl  EndRun
EndRun:
        SAVE_CALLER_REGISTERS
        movw    %ax, %cx
        xorw    %dx, %dx
        call    OpenSink
        testb   %dl, %dl
        jz      Store
        call    PutRun
        jmp     Store

// AX = the bytes, DX = their count, CX = the sink: the registers above.
OpenSink:
        movw    %ax, %si
        movw    %cx, %bx
        movw    %dx, %cx
        movw    SINK_BUFFER(%bx), %di
        movw    %di, %bp
        addw    SINK_CAPACITY(%bx), %bp
        addw    SINK_USED(%bx), %di
        movb    SINK_RUN_VALUE(%bx), %ah
        movb    SINK_RUN_LENGTH(%bx), %dl
        ret

// Takes the bytes at SI equal to AH into the open run, as far as the run's
// limit and the bytes left allow (at least the first of them, which the
// caller has compared).  Keeps AH, BX, DI and BP.
Extend:
        pushw   %di
        pushw   %cx                     // the bytes left
        movb    $LONGEST_RUN, %dh
        subb    %dl, %dh
        movzbw  %dh, %di                // room left in the run
        cmpw    %cx, %di
        jae     1f
        movw    %di, %cx
1:      movb    %ah, %al
        movw    %si, %di
        repe scasb
        je      2f                      // equal up to the limit
        decw    %di                     // scasb stepped past the first other byte
2:      movw    %di, %cx
        subw    %si, %cx                // the bytes taken
        movw    %di, %si
        addb    %cl, %dl
        popw    %di
        subw    %cx, %di
        movw    %di, %cx
        popw    %di
        ret

// Writes the open run (AH, DL) and closes it: a count byte unless it is a
// single byte below C0h, then the byte.
PutRun:
        movb    %dl, %al
        cmpb    $1, %al
        jne     1f
        cmpb    $COUNT_MARK, %ah
        jb      2f
1:      orb     $COUNT_MARK, %al
        call    PutEncoded
2:      movb    %ah, %al
        call    PutEncoded
        xorb    %dl, %dl
        ret

// AL into the buffer at DI; a full buffer is flushed first (FlushSink sets
// the count back to 0, and drops everything after a failed write).  Keeps
// AX, CX and DX, which compiled code may change.
PutEncoded:
        cmpw    %bp, %di
        jne     1f
        pushw   %ax
        pushw   %cx
        pushw   %dx
        subw    SINK_BUFFER(%bx), %di
        movw    %di, SINK_USED(%bx)
        movw    %bx, %ax
        call    Flush
        movw    SINK_BUFFER(%bx), %di
        addw    SINK_USED(%bx), %di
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
