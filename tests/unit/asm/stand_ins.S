// What the resident assembly calls outside itself, in the checker's image:
// the pop-up's C++ entries count their calls, and the checker's calls
// return to an address it watches for.
        .code16
        .section .text.CheckerStandIns, "ax"
        .globl  CheckerReturn
CheckerReturn:
        hlt

        .globl  KlixPopUp, KlixStepTones
KlixPopUp:
        incw    %cs:PopUpCalls
        retl
KlixStepTones:
        incw    %cs:StepToneCalls
        retl

        .section .data.CheckerStandIns, "aw"
        .globl  PopUpCalls, StepToneCalls
PopUpCalls:
        .word   0
StepToneCalls:
        .word   0

        .section .note.GNU-stack, "", @progbits
