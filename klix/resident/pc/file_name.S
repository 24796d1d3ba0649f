// BuildCaptureFileName, ChooseCaptureFileName and AdvanceCaptureCounter
// for the DOS build, in plain 16-bit code because they are resident
// (../file_name.cpp is the same in C++ for the host).  Compiled C++ calls
// them with calll: EAX = the record; EBX, ESI, EDI and EBP are the
// caller's, DS = ES = SS and the direction flag is clear.  Only the low
// halves of BX, SI and DI change here, so only those are saved.
#include "platform/pc/called_from_cpp.h"

        .code16
        .section .text.BuildCaptureFileName, "ax"
// The drive prefix when forced (cut to three characters, so that a
// damaged one cannot run over the name), "FRAME", the counter (0 again
// when it is outside 0..999), ".PCX" and its NUL.
        CPP_SIGNATURE(BuildCaptureFileName, 4, 0)
        .globl  BuildCaptureFileName
BuildCaptureFileName:
        pushw   %bx
        pushw   %si
        pushw   %di
        xchgw   %ax, %bx
        leaw    REC_FILE_NAME(%bx), %di
        movb    $0, REC_DRIVE_PREFIX+3(%bx)
        cmpw    $1, REC_DRIVE_SET(%bx)
        jne     2f
        leaw    REC_DRIVE_PREFIX(%bx), %si
1:      lodsb
        stosb
        testb   %al, %al
        jnz     1b
        decw    %di                     // "FRAME" goes over the NUL
2:      movw    $NameParts, %si
        movsw
        movsw
        movsb                           // "FRAME"; SI at ".PCX"
        movw    REC_COUNTER(%bx), %ax
        cmpw    $COUNTER_LIMIT, %ax     // unsigned: a negative one is out too
        jb      3f
        xorw    %ax, %ax
        movw    %ax, REC_COUNTER(%bx)
3:      movw    %sp, %dx                // the digits go on the stack, last first
        movb    $10, %cl
4:      divb    %cl                     // AL: the rest of the number, AH: its last digit
        pushw   %ax
        cbtw                            // AL < 100: AH = 0
        testb   %al, %al
        jnz     4b
5:      popw    %ax
        movb    %ah, %al
        addb    $'0', %al
        stosb
        cmpw    %sp, %dx
        jne     5b
        movsw
        movsw
        movsb                           // ".PCX" and its NUL
        popw    %di
        popw    %si
        popw    %bx
        retl

        .section .text.ChooseCaptureFileName, "ax"
// The counter's name, or with /N the first name from it on that is not
// taken (4300h, which needs no DTA, fails for it); AL = 0 when all 1000
// are.
        CPP_SIGNATURE(ChooseCaptureFileName, 4, 1)
        .globl  ChooseCaptureFileName
ChooseCaptureFileName:
        pushw   %bx
        pushw   %si
        xchgw   %ax, %bx
        movw    $COUNTER_LIMIT, %si     // the tries left
1:      movw    %bx, %ax
        calll   BuildCaptureFileName
        cmpb    $1, REC_NEXT_FREE_NAME(%bx)
        jne     2f
        leaw    REC_FILE_NAME(%bx), %dx
        movw    $0x4300, %ax            // the name's attributes
        int     $0x21
        jc      2f                      // no such file or directory: free
        movw    %bx, %ax
        calll   AdvanceCaptureCounter
        decw    %si
        jnz     1b
2:      negw    %si                     // CF: a try left, so a name found
        setc    %al
        popw    %si
        popw    %bx
        retl

        .section .text.AdvanceCaptureCounter, "ax"
// The counter one on, and after 999 back to 0.
        CPP_SIGNATURE(AdvanceCaptureCounter, 4, 0)
        .globl  AdvanceCaptureCounter
AdvanceCaptureCounter:
        pushw   %bx
        xchgw   %ax, %bx
        movw    REC_COUNTER(%bx), %ax
        incw    %ax
        cmpw    $COUNTER_LIMIT-1, %ax   // signed, as the C++'s int16_t
        jle     1f
        xorw    %ax, %ax
1:      movw    %ax, REC_COUNTER(%bx)
        popw    %bx
        retl

        .section .rodata.BuildCaptureFileName, "a"
NameParts:
        .ascii  "FRAME.PCX\0"

        .section .note.GNU-stack, "", @progbits
