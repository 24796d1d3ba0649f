// CaptureDriveAnswers for the DOS build, in plain 16-bit code because it
// is resident (../drive_check.cpp is the same in C++ for the host, where
// dos::DriveAnswersToItself asks the simulated DOS).  Compiled C++ calls
// it with calll: EAX = the record, the result in AL; EBX, ESI, EDI and EBP
// are the caller's.
#include "platform/pc/called_from_cpp.h"

        .code16
        .section .text.CaptureDriveAnswers, "ax"
// The forced drive (1 = A:) or the current one (19h); 440Eh names the
// letter its disk drive answers to now, or 0 for a drive of one letter.
// A drive DOS cannot ask (carry) counts as answering: the file calls then
// fail by themselves.  A damaged prefix of "@" asks about the current
// drive, as drive 0 does.
        CPP_SIGNATURE(CaptureDriveAnswers, 4, 1)
        .globl  CaptureDriveAnswers
CaptureDriveAnswers:
        pushw   %bx
        xchgw   %ax, %bx
        cmpw    $1, REC_DRIVE_SET(%bx)
        movb    REC_DRIVE_PREFIX(%bx), %bl
        jne     1f
        subb    $'A'-1, %bl
        jnz     2f
1:      movb    $0x19, %ah              // the current drive, 0 = A:
        int     $0x21
        incw    %ax
        movb    %al, %bl
2:      movw    $0x440E, %ax
        int     $0x21
        jnc     3f
        movb    $0, %al
3:      testb   %al, %al
        jz      4f                      // one letter only: ZF stays set
        cmpb    %al, %bl
4:      sete    %al
        popw    %bx
        retl

        .section .note.GNU-stack, "", @progbits
