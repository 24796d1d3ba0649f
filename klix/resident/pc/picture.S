// SaveGraphicsScreen for the DOS build (klix/resident/picture.cpp is the
// same in C++ for the host, and says why the palette is read after the
// save): the mode's display type, the whole screen as the window, then its
// palette into the file, through the PCX kit.  Compiled C++ calls it with
// -mregparm=3 and calll: EAX = the record, EDX = the capture mode; the
// result (true only for a whole file) goes back in AL.  The kit's routines
// are called the same way; they keep EBX, ESI, EDI and EBP.
#include "platform/pc/called_from_cpp.h"

        .if     CAPTURE_MODE_KIT_MODE != 1 || CAPTURE_MODE_WIDTH != 2 || CAPTURE_MODE_HEIGHT != 4
        .error  "the capture mode is read as a word (the display type in its high byte), the width, the height"
        .endif

        .code16
        .section .text.SaveGraphicsScreen, "ax"
        CPP_SIGNATURE(SaveGraphicsScreen, 44, 1)
        .globl  SaveGraphicsScreen
SaveGraphicsScreen:
        SAVE_LOW_HALVES
        movw    %ax, %bx                // the record
        movw    %dx, %si                // the capture mode
        lodsw                           // AH: the display type
        movzbw  %ah, %ax
        leaw    REC_KIT_MODE(%bx), %di
        stosw
        movsw                           // the width, then the height
        movsw

        // The kit takes the name as a counted text (a name the record's
        // field cannot end is cut at its last byte).
        subw    $CAPTURE_FILE_NAME_BYTES, %sp
        movw    %sp, %bp
        leaw    1(%bp), %di
        leaw    REC_FILE_NAME(%bx), %si
        movw    $CAPTURE_FILE_NAME_BYTES - 1, %cx
1:      lodsb
        testb   %al, %al
        jz      2f
        stosb
        loop    1b
2:      movw    %di, %ax
        subw    %bp, %ax
        decw    %ax
        movb    %al, (%bp)

        movswl  REC_KIT_MODE(%bx), %eax
        CPP_SIGNATURE(KitSetDisplay, 2, 2)
        calll   KitSetDisplay
        // The registers may show a larger screen than the row's (an
        // unchained 320 x 240 in mode 13h): the window covers both, and the
        // kit clips it to the screen.  The window's corner (width - 1,
        // height - 1) goes on the stack for KitSaveWindow, after page 0.
        pushl   $0
        movw    $kitType+TYPE_HEIGHT, %si
        leaw    REC_CAPTURE_HEIGHT(%bx), %di
        movw    $2, %cx
        std                             // the height, then the width
3:      lodsw
        movzwl  %ax, %eax
        movswl  (%di), %edx
        cmpl    %edx, %eax
        jg      4f
        movl    %edx, %eax
4:      stosw
        decw    %ax
        cwtl
        pushl   %eax
        loop    3b
        cld
        movzwl  %bp, %eax               // the name, from (0, 0)
        xorl    %edx, %edx
        xorl    %ecx, %ecx
        CPP_SIGNATURE(KitSaveWindow, 422222, 2)
        calll   KitSaveWindow           // its arguments stay till the return
        movw    %ax, %si                // what the save did

        // After a critical error answered with "ignore" the file is not
        // worth reopening.
        movw    $KIT_CANNOT_OPEN, %di
        cmpw    $CRITICAL_ERROR_NUMBER, REC_ERROR_NUMBER(%bx)
        je      5f
        CPP_SIGNATURE(KitIdleBuffer, 0, 4)
        calll   KitIdleBuffer
        movw    %ax, %di
        CPP_SIGNATURE(KitGetPalette, 4, 2)
        calll   KitGetPalette
        movzwl  %di, %ecx
        movzwl  %bp, %edx
        movswl  REC_KIT_MODE(%bx), %eax
        CPP_SIGNATURE(KitWritePalette, 244, 2)
        calll   KitWritePalette
        movw    %ax, %di
5:
        // Hercules and direct-colour pictures have no palette to write:
        // KIT_NO_PALETTE is their whole file.  The kit created the file
        // only when it got as far as writing it; a file it could not create
        // may be someone else's and stays.
        xorw    %ax, %ax
        testw   %si, %si
        jnz     7f
        testw   %di, %di
        jz      6f
        cmpw    $KIT_NO_PALETTE, %di
        jne     Delete
6:      cmpw    $CRITICAL_ERROR_NUMBER, REC_ERROR_NUMBER(%bx)
        je      Delete
        incw    %ax
        jmp     Return
7:      cmpw    $KIT_WRITE_FAILED, %si
        jne     Return
Delete: leaw    REC_FILE_NAME(%bx), %dx
        movb    $0x41, %ah
        int     $0x21
        xorw    %ax, %ax
Return: leaw    CAPTURE_FILE_NAME_BYTES(%bp), %sp
        RETURN_FROM_LOW_HALVES

        .section .note.GNU-stack, "", @progbits
