// What the resident assembly calls outside itself, in the checker's image:
// the checker's calls return to an address it watches for, and the
// handlers' tests put these stand-ins in place of the pop-up's C++ (the
// capture, the tones' next step) with a jump over the real routine's first
// bytes (Emulator::Redirect).  They note their calls and the stack they
// ran on, let the checker look at the machine during the capture (int
// FEh, which no program uses), and change the registers compiled code may
// change, so that the checker sees the handlers give the interrupted
// program its own back.
        .code16
        .section .text.CheckerStandIns, "ax"
        .globl  CheckerReturn
CheckerReturn:
        hlt

        .globl  CheckerCaptureScreen, CheckerStepTones
CheckerCaptureScreen:
        incw    %cs:CaptureCalls
        int     $0xFE
        jmp     1f
CheckerStepTones:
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
