// CaptureScreen for the DOS build (klix/resident/capture.cpp is the same
// in C++ for the host): the next file, the screen into it, the sign to the
// user.  The pop-up calls it as compiled code does (calll, DS = ES = SS);
// it calls the capture's other routines through their C++ declarations
// (-mregparm=3: the record in EAX), which keep EBX, ESI, EDI and EBP.
#include "platform/pc/called_from_cpp.h"

#define RECORD ResidentRecordBlock

        .code16
        .section .text.CaptureScreen, "ax"
        CPP_SIGNATURE(CaptureScreen, 0, 0)
        .globl  CaptureScreen
CaptureScreen:
        pushl   %ebx
        movl    $RECORD, %ebx           // for each call
        pushw   $BDA_SEGMENT
        popw    %fs                     // compiled code keeps nothing in FS
        movzbw  %fs:BDA_VIDEO_MODE, %ax
        movw    %ax, REC_CAPTURED_MODE(%bx)
        // The trap covers every DOS call on the capture's files, the look
        // for a free name included: a drive that is not ready must not make
        // DOS ask the user in the middle of another program.
        movw    $0, REC_ERROR_NUMBER(%bx)
        CPP_SIGNATURE(TrapCriticalErrors, 0, 0)
        calll   TrapCriticalErrors
        // A mode that is neither a known picture nor a text screen writes
        // nothing (SaveChosenScreen).
        movl    %ebx, %eax
        CPP_SIGNATURE(CaptureDriveAnswers, 4, 1)
        calll   CaptureDriveAnswers
        testb   %al, %al
        jz      1f
        movl    %ebx, %eax
        CPP_SIGNATURE(ChooseCaptureFileName, 4, 1)
        calll   ChooseCaptureFileName
        testb   %al, %al
        jz      1f
        movl    %ebx, %eax
        CPP_SIGNATURE(SaveChosenScreen, 4, 1)
        calll   SaveChosenScreen
1:      pushw   %ax                     // AL: the whole file written
        CPP_SIGNATURE(ReleaseCriticalErrors, 0, 0)
        calll   ReleaseCriticalErrors
        movl    %ebx, %eax
        CPP_SIGNATURE(AdvanceCaptureCounter, 4, 0)
        calll   AdvanceCaptureCounter
        // The tones are the user's only sign: rising ones only for a whole
        // file.
        popw    %dx
        movzbl  %dl, %edx
        movl    %ebx, %eax
        popl    %ebx
        CPP_SIGNATURE(SoundCaptureResult, 41, 0)
        jmp     SoundCaptureResult  // it returns to our caller

        .section .note.GNU-stack, "", @progbits
