// pcxkit::EncodeRow for the DOS build: the run-length encoder of rle.h in
// plain 16-bit code, because it runs for every byte of a capture while the
// interrupted program waits (DOSBox, like a real 386, pays per instruction:
// a byte unlike the next takes ten here).  A run is measured with repe
// scasb, and the encoded bytes go straight into the sink's buffer with
// stosb; only a full buffer calls back into C++ (FlushSink).  Compiled C++
// calls it with -mregparm=3 and calll: EAX = bytes, EDX = count, ECX = the
// sink, all near pointers of the one segment; EBX, ESI, EDI and EBP are the
// caller's, and the direction flag is clear.
#include "pcxkit/pc/called_from_cpp.h"
#include "pcxkit/pc/byte_sink_layout.h"

#define ENCODE_ROW _ZN6pcxkit9EncodeRowEPKhtRNS_8ByteSinkE
#define FLUSH_SINK _ZN6pcxkit9FlushSinkERNS_8ByteSinkE

        .code16
        .section .text.EncodeRow, "ax"
        .globl  ENCODE_ROW
ENCODE_ROW:
        SAVE_CALLER_REGISTERS
        pushw   %es
        pushw   %ds                     // scasb and stosb go through ES
        popw    %es
        movw    %ax, %si                // the next byte to encode
        movw    %cx, %bx                // the sink
        movw    %dx, %cx                // bytes left in the row
        movw    SINK_BUFFER(%bx), %di
        movw    %di, %bp
        addw    SINK_CAPACITY(%bx), %bp // the end of the buffer
        addw    SINK_USED(%bx), %di     // where the next encoded byte goes
        jcxz    9f
1:      lodsb
        decw    %cx                     // bytes left after this one
        jz      5f
        cmpb    (%si), %al
        je      3f
        cmpb    $0xC0, %al              // a single byte that looks like a count
        jae     7f
        cmpw    %bp, %di
        je      8f
        stosb
        jmp     1b
8:      call    PutEncoded              // the buffer is full
        jmp     1b
7:      movb    %al, %ah
        movb    $0xC1, %al
        call    PutEncoded
        movb    %ah, %al
        call    PutEncoded
        jmp     1b

// A run of at least two: up to 62 more bytes equal to the first.
3:      pushw   %di
        movw    %cx, %dx
        cmpw    $62, %cx
        jbe     4f
        movw    $62, %cx
4:      movw    %si, %di
        repe scasb
        je      6f                      // equal up to the limit
        decw    %di                     // scasb stepped past the first other byte
6:      movw    %di, %cx
        subw    %si, %cx                // the run's bytes after the first
        movw    %di, %si
        popw    %di
        subw    %cx, %dx                // bytes left after the run
        incw    %cx
        movb    %al, %ah
        movb    %cl, %al
        orb     $0xC0, %al
        call    PutEncoded
        movb    %ah, %al
        call    PutEncoded
        movw    %dx, %cx
        jcxz    9f
        jmp     1b

// The row's last byte, alone.
5:      cmpb    $0xC0, %al
        jb      2f
        movb    %al, %ah
        movb    $0xC1, %al
        call    PutEncoded
        movb    %ah, %al
2:      call    PutEncoded

9:      subw    SINK_BUFFER(%bx), %di
        movw    %di, SINK_USED(%bx)
        popw    %es
        RETURN_TO_CPP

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
        movzwl  %bx, %eax
        calll   FLUSH_SINK
        movw    SINK_BUFFER(%bx), %di
        addw    SINK_USED(%bx), %di
        popw    %dx
        popw    %cx
        popw    %ax
1:      stosb
        ret

        .section .note.GNU-stack, "", @progbits
