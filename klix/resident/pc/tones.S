// KlixStepTones and SoundCaptureResult for the DOS build, in plain 16-bit
// code because they are resident (../tones.cpp is the same in C++ for the
// host, and says what the tunes are).  The timer handler calls
// KlixStepTones through RunResident, compiled C++ calls both with calll;
// EBX, ESI, EDI and EBP are the caller's.
#include "platform/pc/called_from_cpp.h"

#define OWN(field) REC_PSP_OFFSET+field
#define RISING_TUNE 2

        .code16
        .section .text.KlixStepTones, "ax"
// EAX = the record, DL = whole (0 or 1): the rising tune for a whole file,
// the low one for none, each loud or quiet as the record says; then its
// first step, in KlixStepTones right after.
        CPP_SIGNATURE(SoundCaptureResult, 41, 0)
        .globl  SoundCaptureResult
SoundCaptureResult:
        pushw   %bx
        xchgw   %ax, %bx
        .if     RISING_TUNE != 2
        .error  "the rising tune is found by doubling whole"
        .endif
        addb    %dl, %dl
        addb    REC_QUIET_TUNES(%bx), %dl
        movb    %dl, REC_TONE_STEP(%bx)
        popw    %bx                     // and on into KlixStepTones

// The tune's next step of the running copy's record: its ticks, and its
// tone on channel 2 with the speaker on, or for a step of divisor 0 the
// speaker off.  Port 61h is read once; only its gate and speaker bits
// change.
        CPP_SIGNATURE(KlixStepTones, 0, 0)
        .globl  KlixStepTones
KlixStepTones:
        pushw   %bx
        movzbw  OWN(REC_TONE_STEP), %bx
        movb    Ticks(%bx), %al
        movb    %al, OWN(REC_TONE_TICKS)
        shlw    %bx
        movw    Divisors(%bx), %cx
        inb     $PORT_SYSTEM_CONTROL, %al
        andb    $~SPEAKER_ON_BITS, %al
        jcxz    1f                      // the tune's end
        incb    OWN(REC_TONE_STEP)
        movb    %al, %ah
        movb    $CHANNEL2_SQUARE_WAVE, %al
        outb    %al, $PORT_TIMER_MODE
        movb    %cl, %al
        outb    %al, $PORT_TIMER_CHANNEL2
        movb    %ch, %al
        outb    %al, $PORT_TIMER_CHANNEL2
        movb    %ah, %al
        orb     $SPEAKER_ON_BITS, %al
1:      outb    %al, $PORT_SYSTEM_CONTROL
        popw    %bx
        retl

        .section .rodata.KlixStepTones, "a"
// The divisor (of 1190000 Hz) and the ticks of each step, as ../tones.cpp
// has them: the low tune, the rising one, then from QUIET_TUNES the quiet
// ones (none for a whole file, a click for none).  A divisor of 0 ends a
// tune.
#define STEPS (QUIET_TUNES + 3)
Divisors:
        .word   10818, 0, 5950, 2975, 1983, 0, 1190, 0, 0
Ticks:
        .byte   8, 0, 1, 1, 1, 0, 2, 0, 0
        .if     (Ticks - Divisors != 2 * STEPS) || (. - Ticks != STEPS)
        .error  "the quiet tunes lie QUIET_TUNES steps after the loud ones"
        .endif

        .section .note.GNU-stack, "", @progbits
