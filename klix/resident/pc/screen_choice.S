// SaveChosenScreen for the DOS build (klix/resident/screen_choice.cpp is
// the same in C++ for the host, and screen_choice.h has the rules): which
// saver takes the screen of the record's captured mode.  Compiled C++ calls
// it with -mregparm=3 and calll: EAX = the record; the result (true only
// for a whole file) goes back in AL.  Each way ends in its saver, jumped
// to with the record in EAX (and the segment or the mode's row in EDX), so
// that its result is ours; the VESA picture's capture mode alone lies on
// our stack and takes a call.
#include "platform/pc/called_from_cpp.h"

        .if     SCREEN_KIND != 0 || SCREEN_TYPE != 2 || TYPE_WIDTH != 2 || TYPE_HEIGHT != 4
        .error  "the VESA screen's kind, width and height are popped off the stack as words 0, 2 and 3"
        .endif
        .if     (COLOR_TEXT_SEGMENT & 0xFF) || (MONO_TEXT_SEGMENT & 0xFF)
        .error  "the text buffers' segments differ in their high bytes alone"
        .endif
        .if     CAPTURE_MODE_BIOS_MODE != 0 || CAPTURE_MODE_KIT_MODE != 1 || CAPTURE_MODE_WIDTH != 2 || CAPTURE_MODE_HEIGHT != 4
        .error  "the VESA picture's capture mode is pushed as three words: biosMode and kitMode, width, height"
        .endif

        .code16
        .section .text.SaveChosenScreen, "ax"
        CPP_SIGNATURE(SaveChosenScreen, 4, 1)
        .globl  SaveChosenScreen
SaveChosenScreen:
        pushw   %bx                     // only the low halves of BX and BP change
        pushw   %bp
        movw    %ax, %bx                // the record
        movb    REC_CAPTURED_MODE(%bx), %cl
        movw    $COLOR_TEXT_SEGMENT, %dx
        cmpb    $4, %cl                 // modes 0 to 3
        jb      Text
        movb    $MONO_TEXT_SEGMENT >> 8, %dh
        cmpb    $MONO_TEXT_MARKER, %cl
        je      Raw
        cmpb    $MONO_TEXT_MODE, %cl
        je      Raw
        jmp     Graphics

Shown:  CPP_SIGNATURE(ShownTextSegment, 0, 2)
        calll   ShownTextSegment
        testw   %ax, %ax
        jnz     1f
        orw     %bp, %ax
        jz      False
1:      movw    %ax, %dx
// A text screen at DX: with /P the colour one is a picture; the monochrome
// one, whose font only the adapter's character ROM holds, stays the text
// image.
Text:   cmpw    $COLOR_TEXT_SEGMENT, %dx
        jne     Raw
        movw    $SaveTextPicture, %ax
        CPP_SIGNATURE(SaveTextPicture, 4, 1)
        cmpb    $0, REC_TEXT_PICTURES(%bx)
        jne     Jump
Raw:    CPP_SIGNATURE(SaveTextScreen, 42, 1)
        movw    $SaveTextScreen, %ax
// The saver at AX, with the record and EDX.
Jump:   movzwl  %dx, %edx
        xchgw   %ax, %bx
        movzwl  %ax, %eax
        popw    %bp
        movw    %bx, %cx
        popw    %bx
        jmp     *%cx

// The VESA BIOS's mode in force first, then the kit's table of modes.
Graphics:
        subw    $VESA_SCREEN_SIZE, %sp
        movzwl  %sp, %eax               // the screen, returned through EAX
        movl    $kitScratch, %edx       // for the mode information
        CPP_SIGNATURE(ReadVesaScreen, 4, 9)
        calll   ReadVesaScreen
        popw    %ax                     // AL: the kind
        popw    %cx                     // the type's BIOS mode
        popw    %dx                     // its width
        popw    %cx                     // and height
        addw    $VESA_SCREEN_SIZE - 8, %sp
        cmpb    $KIND_PICTURE, %al
        je      Vesa
        // A VESA text mode is text whatever the adapter says; another mode
        // without a picture only when the adapter shows text.
        xorw    %bp, %bp                // the segment when the adapter cannot tell
        cmpb    $KIND_TEXT, %al
        jne     1f
        movw    $COLOR_TEXT_SEGMENT, %bp
        jmp     Shown
1:      cmpb    $KIND_UNUSABLE, %al
        je      False
        // KIND_NO_VESA_MODE: the mode's row of the table.
        movzbl  REC_CAPTURED_MODE(%bx), %eax
        CPP_SIGNATURE(FindCaptureMode, 1, 4)
        calll   FindCaptureMode
        testw   %ax, %ax
        jz      Shown
        // The mode's row, when the adapter found at installation has the
        // chipset of its display type.
        movw    %ax, %dx
        movw    %ax, %bp
        movzbw  CAPTURE_MODE_KIT_MODE(%bp), %ax
        imulw   $TYPE_BYTES, %ax, %bp
        movb    kDisplayTypes+TYPE_CHIPSET(%bp), %cl
        xorw    %bp, %bp
        movw    $SaveGraphicsScreen, %ax
        testb   %cl, %cl                // CHIPSET_NONE
        jz      Jump
        movb    $1, %ch
        shlb    %cl, %ch
        testb   REC_CHIPSETS(%bx), %ch
        jnz     Jump
        jmp     Shown

// The VESA picture of display type 25, its window the mode's width and
// height (DX, CX).
Vesa:   pushw   %cx
        pushw   %dx
        movb    REC_CAPTURED_MODE(%bx), %al
        movb    $VESA_DISPLAY_TYPE, %ah
        pushw   %ax
        movzwl  %sp, %edx
        movzwl  %bx, %eax
        CPP_SIGNATURE(SaveGraphicsScreen, 44, 1)
        calll   SaveGraphicsScreen
        addw    $CAPTURE_MODE_BYTES, %sp
        jmp     Return
False:  xorw    %ax, %ax
Return: popw    %bp
        popw    %bx
        retl

        .section .note.GNU-stack, "", @progbits
