// What the resident assembly calls outside itself, in the checker's image:
// the C++ the pop-up runs (the capture) and, for the handlers' tests, the
// tones' next step (which those tests jump to over the real routine's
// first bytes) note their calls and the stack they ran on, let the checker
// look at the machine during the capture (int FEh, which no program uses),
// and change the registers compiled code may change, so that the checker sees the
// handlers give the interrupted program its own back; the checker's calls
// return to an address it watches for.
        .code16
        .section .text.CheckerStandIns, "ax"
        .globl  CheckerReturn
CheckerReturn:
        hlt

        .globl  CaptureScreen, StandInStepTones
CaptureScreen:
        incw    %cs:CaptureCalls
        int     $0xFE
        jmp     1f
StandInStepTones:
        incw    %cs:StepToneCalls
1:      movw    %ss, %cs:CalledOnStack
        movw    %sp, %cs:CalledOnStack+2
        movl    $0x11112222, %eax
        movl    $0x33334444, %ecx
        movl    $0x55556666, %edx
        movw    %ax, %fs
        movw    %ax, %gs
        stc
        retl

        .section .data.CheckerStandIns, "aw"
        .globl  CaptureCalls, StepToneCalls, CalledOnStack
CaptureCalls:
        .word   0
StepToneCalls:
        .word   0
CalledOnStack:                          // SS, SP
        .word   0, 0

        .section .note.GNU-stack, "", @progbits
