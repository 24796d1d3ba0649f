// pcxkit::EncodeRow for the DOS build: the run-length encoder of rle.h in
// plain 16-bit code, because it runs for every byte of a capture while the
// interrupted program waits.  A run is found with repe scasb, and the
// encoded bytes go straight into the sink's buffer with stosb; only a full
// buffer calls back into C++ (FlushSink).  Compiled C++ calls it with
// -mregparm=3 and calll: EAX = bytes, EDX = count, ECX = the sink, all
// near pointers of the one segment; EBX, ESI, EDI and EBP are the caller's.
#include "pcxkit/pc/byte_sink_layout.h"

#define ENCODE_ROW _ZN6pcxkit9EncodeRowEPKhtRNS_8ByteSinkE
#define FLUSH_SINK _ZN6pcxkit9FlushSinkERNS_8ByteSinkE

        .code16
        .section .text.EncodeRow, "ax"
        .globl  ENCODE_ROW
ENCODE_ROW:
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushl   %ebp
        pushw   %es
        pushw   %ds                     // scasb and stosb go through ES
        popw    %es
        movw    %ax, %si                // the next byte to encode
        addw    %si, %dx                // the end of the row
        movw    %cx, %bx                // the sink
        movw    SINK_BUFFER(%bx), %di
        movw    %di, %bp
        addw    SINK_CAPACITY(%bx), %bp // the end of the buffer
        addw    SINK_USED(%bx), %di     // where the next encoded byte goes
1:      cmpw    %dx, %si
        jae     9f
        lodsb                           // the run's byte
        movw    %dx, %cx                // how far the run may reach: the
        subw    %si, %cx                // row's end, or 62 more bytes
        cmpw    $62, %cx
        jbe     2f
        movw    $62, %cx
2:      pushw   %di
        movw    %si, %di
        jcxz    3f
        repe scasb
        je      3f                      // equal up to the limit
        decw    %di                     // scasb stepped past the first other byte
3:      movw    %di, %cx
        subw    %si, %cx
        incw    %cx                     // the run's length, 1 to 63
        movw    %di, %si
        popw    %di
        cmpw    $1, %cx
        jne     4f
        cmpb    $0xC0, %al              // a single byte that looks like a count
        jb      5f
4:      movb    %al, %ah
        movb    %cl, %al
        orb     $0xC0, %al
        call    PutEncoded
        movb    %ah, %al
5:      call    PutEncoded
        jmp     1b
9:      subw    SINK_BUFFER(%bx), %di
        movw    %di, SINK_USED(%bx)
        popw    %es
        popl    %ebp
        popl    %edi
        popl    %esi
        popl    %ebx
        retl

// AL into the buffer at DI; a full buffer is flushed first (FlushSink sets
// the count back to 0, and drops everything after a failed write).
PutEncoded:
        cmpw    %bp, %di
        jne     1f
        pushw   %ax
        pushw   %dx
        subw    SINK_BUFFER(%bx), %di
        movw    %di, SINK_USED(%bx)
        movzwl  %bx, %eax
        calll   FLUSH_SINK
        movw    SINK_BUFFER(%bx), %di
        addw    SINK_USED(%bx), %di
        popw    %dx
        popw    %ax
1:      stosb
        ret

        .section .note.GNU-stack, "", @progbits
