// TrapCriticalErrors and ReleaseCriticalErrors for the DOS build, in plain
// 16-bit code because they are resident (../critical_errors.cpp is the
// same in C++ for the host).  Compiled C++ calls them with calll; EBX,
// ESI, EDI and EBP are the caller's.  The vector table is reached through
// FS, which compiled code does not use.
#include "platform/pc/called_from_cpp.h"

#define OWN(field) REC_PSP_OFFSET+field
#define CRITICAL_ERROR_ENTRY (0x24 * 4)  // offset, then segment

        .code16
        .section .text.TrapCriticalErrors, "ax"
// Interrupt 24h to KLIX's handler, the program's saved in the record; a
// saved 0000:0000 means none is (no handler lives in the vector table
// itself), and a trap already set is left as it is.
        CPP_SIGNATURE(TrapCriticalErrors, 0, 0)
        .globl  TrapCriticalErrors
TrapCriticalErrors:
        xorl    %eax, %eax
        movw    %ax, %fs
        cmpl    %eax, OWN(REC_SAVED_CRITICAL)
        jne     2f
        movl    %fs:CRITICAL_ERROR_ENTRY, %eax
        movl    %eax, OWN(REC_SAVED_CRITICAL)
        pushw   OWN(REC_CODE_SEGMENT)
        pushw   $CriticalErrorHandler
        popl    %eax
// EAX: the vector, segment:offset.  Both words change in one write, with
// interrupts off all the same.
1:      cli
        movl    %eax, %fs:CRITICAL_ERROR_ENTRY
        sti
2:      retl

// The saved handler back in interrupt 24h, and none saved.
        CPP_SIGNATURE(ReleaseCriticalErrors, 0, 0)
        .globl  ReleaseCriticalErrors
ReleaseCriticalErrors:
        xorw    %ax, %ax
        movw    %ax, %fs
        movl    OWN(REC_SAVED_CRITICAL), %eax
        testl   %eax, %eax
        jz      2b
        andl    $0, OWN(REC_SAVED_CRITICAL)
        jmp     1b

        .section .note.GNU-stack, "", @progbits
