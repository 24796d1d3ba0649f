// SaveTextScreen for the DOS build (klix/resident/text_image.cpp is the
// same in C++ for the host, and describes the file): the 7-byte header and
// the text buffer's bytes of the active page, written with DOS's handle
// calls.  Compiled C++ calls it with -mregparm=3 and calll: EAX = the
// record, DX = the text buffer's segment; the result (true only for a
// whole file) goes back in AL.
#include "platform/pc/called_from_cpp.h"

        .code16
        .section .text.SaveTextScreen, "ax"
        CPP_SIGNATURE(SaveTextScreen, 42, 1)
        .globl  SaveTextScreen
SaveTextScreen:
        SAVE_LOW_HALVES
        movw    %sp, %bp
        movw    %ax, %si                // the record
        movw    %dx, %di                // the segment
        pushw   $BDA_SEGMENT
        popw    %fs                     // compiled code keeps nothing in FS
        movzbw  %fs:BDA_ROWS_MINUS_ONE, %ax
        testw   %ax, %ax
        jnz     1f
        movb    $ROWS_WITHOUT_COUNT - 1, %al
1:      incw    %ax
        mulw    %fs:BDA_COLUMNS         // DX:AX = the cells
        addw    %ax, %ax
        adcw    %dx, %dx
        // Nothing past the end of the segment: a damaged data area must not
        // make the write wrap around.
        movw    %fs:BDA_PAGE_OFFSET, %cx
        movw    $LONGEST_IMAGE, %bx
        cmpw    $-LONGEST_IMAGE, %cx
        jbe     2f
        movw    %cx, %bx
        negw    %bx
2:      testw   %dx, %dx
        jnz     3f
        cmpw    %bx, %ax
        jbe     4f
3:      movw    %bx, %ax
        // The header as it lies in the file, the mark in the high byte of
        // the lowest word: FDh, segment, offset, byte count.
4:      pushw   %ax
        pushw   %cx
        pushw   %di
        pushw   $TEXT_IMAGE_MARK << 8
        xorw    %di, %di                // not whole
        leaw    REC_FILE_NAME(%si), %dx
        xorw    %cx, %cx
        movb    $0x3C, %ah              // create
        int     $0x21
        jc      Return
        movw    %ax, %bx                // the file
        movw    %sp, %dx
        incw    %dx
        movw    $TEXT_IMAGE_HEADER_BYTES, %cx
        movb    $0x40, %ah
        int     $0x21
        jc      Close
        cmpw    %cx, %ax                // a full disk takes fewer bytes, without an error
        jne     Close
        popw    %ax
        popw    %ds                     // the text buffer's bytes from segment:offset
        popw    %dx
        popw    %cx
        movb    $0x40, %ah
        int     $0x21
        pushw   %ss
        popw    %ds
        jc      Close
        cmpw    %cx, %ax
        jne     Close
        incw    %di
Close:  movb    $0x3E, %ah
        int     $0x21
        // A critical error answered with "ignore" can make a write look done.
        cmpw    $CRITICAL_ERROR_NUMBER, REC_ERROR_NUMBER(%si)
        jne     5f
        xorw    %di, %di
5:      testw   %di, %di
        jnz     Return
        leaw    REC_FILE_NAME(%si), %dx
        movb    $0x41, %ah              // delete
        int     $0x21
Return: movw    %di, %ax
        movw    %bp, %sp
        RETURN_FROM_LOW_HALVES

        .section .note.GNU-stack, "", @progbits
