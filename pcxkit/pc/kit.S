// The kit's display type and buffers, KitSetDisplay, KitGetPalette and
// KitIdleBuffer for the DOS build, in plain 16-bit code because they are
// resident in KLIX (pcxkit/kit.cpp is the same in C++ for the host).
// Compiled C++ calls them with -mregparm=3 and calll: the first argument in
// EAX, EDX, ECX, results in AX; EBX, ESI, EDI and EBP are the caller's, the
// direction flag is clear and DS = ES = SS.
#include "platform/pc/called_from_cpp.h"


        .code16
        .section .text.KitDisplay, "ax"

// Describe: AX = the display type number, EDX = the type, ECX = the
// window to fill; AL = 0 for a number that is none or that the kit does
// not offer (kitTypeCount, display_types.h), for the VESA type
// while no usable VESA mode is in force, or for a screen FindShownScreen
// refuses.  The layout (kit.cpp's DescribeLayout) is filled in here, then
// FindShownScreen (shown_screen.S) takes over with a jump, which keeps the
// pop-up's stack as shallow as the layout alone.
        CPP_SIGNATURE(Describe, 244, 1)
        .globl  Describe
Describe:
        SAVE_CALLER_REGISTERS
        movw    %dx, %di
        movw    %dx, %bp                // the type, kept for FindShownScreen
        movw    %cx, %bx
        cmpw    $VESA_DISPLAY_TYPE, %ax
        je      1f
        jae     No                      // below 0 too
        cmpb    kitTypeCount, %al       // a type the kit does not offer
        jae     No
        imulw   $TYPE_BYTES, %ax, %si
        addw    $kDisplayTypes, %si
        movw    $TYPE_BYTES, %cx
        rep     movsb
        movw    $VGA_GRAPHICS_SEGMENT, WINDOW_SEGMENT(%bx)
        movw    $0x0100, WINDOW_NUMBER(%bx)     // window A, one position a bank
        movw    $0, WINDOW_LINE_BYTES(%bx)      // lines without a gap
        movb    $1, %al
        jmp     Described
1:      subw    $VESA_SCREEN_SIZE, %sp
        movzwl  %sp, %eax               // the screen, returned through EAX
        movl    $kitScratch, %edx       // for the mode information
        calll   ReadVesaScreen
        movw    %sp, %si
        pushw   %si
        addw    $SCREEN_TYPE, %si
        movw    $TYPE_BYTES, %cx
        rep     movsb
        movw    %bx, %di
        movb    $WINDOW_BYTES, %cl
        rep     movsb                   // the window follows the type
        popw    %si
        cmpb    $KIND_PICTURE, SCREEN_KIND(%si)
        sete    %al
        addw    $VESA_SCREEN_SIZE, %sp
Described:
        movzwl  %bx, %edx               // the window
        movzwl  %bp, %ecx               // the type
        popl    %ebp
        popl    %edi
        popl    %esi
        popl    %ebx
        testb   %al, %al
        jz      1f
        movl    %ecx, %eax
        jmp     FindShownScreen
1:      retl
No:     xorb    %al, %al
        jmp     Described

// KitSetDisplay: AX = the display type number.
        CPP_SIGNATURE(KitSetDisplay, 2, 2)
        .globl  KitSetDisplay
KitSetDisplay:
        movl    $kitWindow, %ecx
        movl    $kitType, %edx
        calll   Describe
        movb    %al, kitChosen
Chosen: cmpb    $1, %al
        sbbw    %ax, %ax                // 0, or FFFFh when not chosen
        andw    $KIT_BAD_DISPLAY_TYPE, %ax
        retl

// KitGetPalette: EAX = the palette buffer.
        CPP_SIGNATURE(KitGetPalette, 4, 2)
        .globl  KitGetPalette
KitGetPalette:
        movl    %eax, %edx
        movb    kitChosen, %al
        cmpb    $1, %al
        jb      Chosen
        movl    $kitType, %eax
        calll   ReadScreenPalette
        cmpb    $1, %al
        sbbw    %ax, %ax
        andw    $KIT_NO_PALETTE, %ax
        retl

        CPP_SIGNATURE(KitIdleBuffer, 0, 4)
        .globl  KitIdleBuffer
KitIdleBuffer:
        movl    $kitPiece, %eax
        retl

        .section .bss.KitState, "aw", @nobits
        .globl  kitScratch, kitChosen, kitType, kitWindow, kitPiece, kitDirect
kitScratch:
        .skip   KIT_SCRATCH_BYTES
        .balign 2
kitType:
        .skip   TYPE_BYTES
kitWindow:
        .skip   WINDOW_BYTES
kitDirect:
        .skip   DIRECT_BYTES
kitPiece:
        .skip   KIT_PIECE_BYTES + 1
kitChosen:
        .skip   1

        .section .note.GNU-stack, "", @progbits
