// Start-up code of a .COM program.  DOS loads the image at PSP:0100h with
// CS = DS = ES = SS = the PSP segment, SP near the top of the segment and
// the whole image copied from the file; memory beyond the file (the BSS) is
// not cleared.  Compiled code needs DS = ES = SS, a zero high half of ESP
// and the direction flag clear, and returns with retl, so it is entered
// with calll.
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
        cld
        andw    $0xFFFC, %sp            // dword-aligned stack
        movzwl  %sp, %esp
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep     stosb
        movw    %sp, StartupStackPointer

        movl    $__init_array_start, %ebx   // static constructors, if any
2:
        cmpl    $__init_array_end, %ebx
        jae     3f
        calll   *(%ebx)
        addl    $4, %ebx                // ebx is kept across calls
        jmp     2b
3:
        calll   _Z11ProgramMainv        // ProgramMain()
        movw    $0x4C00, %ax            // ProgramMain should not return
        int     $0x21

        .section .bss.startup, "aw", @nobits
        .globl  StartupStackPointer
        .balign 2
StartupStackPointer:
        .skip   2

        .section .note.GNU-stack, "", @progbits
