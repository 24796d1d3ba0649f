// Start-up code of a .COM program.  DOS loads the image at PSP:0100h with
// CS = DS = ES = SS = the PSP segment, SP near the top of the segment and
// the whole image copied from the file; memory beyond the file (the BSS) is
// not cleared.  Compiled code needs DS = ES = SS, a zero high half of ESP
// and the direction flag clear, and returns with retl, so it is entered
// with calll.
#include "platform/pc/called_from_cpp.h"

        .code16gcc

        .section .startup, "ax"
        .globl  _start
_start:
        movw    $0x3000, %ax            // 30h: AL = major version, 0 on DOS 1
        int     $0x21
        cmpb    $2, %al
        jae     1f
        int     $0x20                   // DOS 1 has no 4Ch: end at once
1:
        // Compiled code uses 32-bit registers, so only 8086 instructions
        // (no operand-size prefix) run until a 386 is known to be there.
        // Flags bits 12-15 tell the processors apart: an 8086, 8088 or 186
        // keeps them all set, a 286 in real mode keeps them all clear, and a
        // 386 lets a program set NT and IOPL (bits 14 and 12-13; in virtual
        // 8086 mode at least NT).
        pushfw                          // the flags as DOS left them
        xorw    %ax, %ax
        pushw   %ax
        popfw                           // try to clear bits 12-15
        pushfw
        popw    %cx
        movw    $0x7000, %ax
        pushw   %ax
        popfw                           // try to set bits 12-14
        pushfw
        popw    %dx
        popfw
        andb    $0xF0, %ch
        cmpb    $0xF0, %ch
        je      2f                      // 8086, 8088 or 186
        testb   $0x70, %dh
        .globl  CpuCheckVerdict
CpuCheckVerdict:
        jnz     3f                      // a 386 or later
2:
        movw    $CpuRefusalMessage, %dx
        movb    $0x09, %ah              // 09h: the text up to "$"
        int     $0x21
        movw    $0x4CFF, %ax            // 4Ch with 255, as for other errors
        int     $0x21
3:
        cld
        andw    $0xFFFC, %sp            // dword-aligned stack
        movzwl  %sp, %esp
        movw    $__bss_start, %di       // the BSS, a dword at a time: the
        movw    $__bss_end, %cx         // linker script aligns its end to 16
        subw    %di, %cx
        shrw    $2, %cx
        xorl    %eax, %eax
        rep     stosl
        movw    %sp, StartupStackPointer

        movl    $__init_array_start, %ebx   // static constructors, if any
2:
        cmpl    $__init_array_end, %ebx
        jae     3f
        calll   *(%ebx)
        addl    $4, %ebx                // ebx is kept across calls
        jmp     2b
3:
        CPP_SIGNATURE(ProgramMain, 0, 0)
        calll   ProgramMain
        movw    $0x4C00, %ax            // ProgramMain should not return
        int     $0x21

        // Each program names itself in its own CpuRefusalMessage; the
        // tests' helper programs take this one.
        .section .rodata.startup, "a"
        .weak   CpuRefusalMessage
CpuRefusalMessage:
        .ascii  "This program needs a 386 or later processor\r\n$"

        .section .bss.startup, "aw", @nobits
        .globl  StartupStackPointer
        .balign 2
StartupStackPointer:
        .skip   2

        .section .note.GNU-stack, "", @progbits
