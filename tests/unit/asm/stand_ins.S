// What the resident assembly calls outside itself, in the checker's image:
// the pop-up's C++ entries note their calls and the stack they ran on, and
// change the registers compiled code may change, so that the checker sees
// the handlers give the interrupted program its own back; the checker's
// calls return to an address it watches for.
        .code16
        .section .text.CheckerStandIns, "ax"
        .globl  CheckerReturn
CheckerReturn:
        hlt

        .globl  KlixPopUp, KlixStepTones
KlixPopUp:
        incw    %cs:PopUpCalls
        jmp     1f
KlixStepTones:
        incw    %cs:StepToneCalls
1:      movw    %ss, %cs:CalledOnStack
        movw    %sp, %cs:CalledOnStack+2
        movl    $0x11112222, %eax
        movl    $0x33334444, %ecx
        movl    $0x55556666, %edx
        movw    %ax, %es
        movw    %ax, %fs
        movw    %ax, %gs
        stc
        retl

        .section .data.CheckerStandIns, "aw"
        .globl  PopUpCalls, StepToneCalls, CalledOnStack
PopUpCalls:
        .word   0
StepToneCalls:
        .word   0
CalledOnStack:                          // SS, SP
        .word   0, 0

        .section .note.GNU-stack, "", @progbits
