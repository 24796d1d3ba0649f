// The kit's display type and buffers, KitSetDisplay, KitGetPalette and
// KitIdleBuffer for the DOS build, in plain 16-bit code because they are
// resident in KLIX (pcxkit/kit.cpp is the same in C++ for the host).
// Compiled C++ calls them with -mregparm=3 and calll: the first argument in
// EAX, EDX, ECX, results in AX; EBX, ESI, EDI and EBP are the caller's, the
// direction flag is clear and DS = ES = SS.
#include "pcxkit/pc/called_from_cpp.h"
#include "pcxkit/pc/kit_layout.h"
#include "pcxkit/pc/palette_layout.h"
#include "pcxkit/pc/screen_reader_layout.h"
#include "pcxkit/pc/vesa_layout.h"

#define KIT_SET_DISPLAY _ZN6pcxkit13KitSetDisplayEs
#define KIT_GET_PALETTE _ZN6pcxkit13KitGetPaletteEPh
#define KIT_IDLE_BUFFER _ZN6pcxkit13KitIdleBufferEv
#define DESCRIBE _ZN6pcxkit8DescribeEsRNS_11DisplayTypeERNS_10VesaWindowE
#define KIT_CHOSEN _ZN6pcxkit9kitChosenE
#define KIT_TYPE _ZN6pcxkit7kitTypeE
#define KIT_WINDOW _ZN6pcxkit9kitWindowE
#define KIT_PIECE _ZN6pcxkit8kitPieceE
#define KIT_SCRATCH _ZN6pcxkit10kitScratchE
#define DISPLAY_TYPES _ZN6pcxkit13kDisplayTypesE
#define READ_VESA_SCREEN _ZN6pcxkit14ReadVesaScreenEPh
#define KIT_DIRECT _ZN6pcxkit9kitDirectE
#define READ_SCREEN_PALETTE _ZN6pcxkit17ReadScreenPaletteERKNS_11DisplayTypeEPh

#define GRAPHICS_SEGMENT 0xA000

        .code16
        .section .text.KitDisplay, "ax"

// Describe: AX = the display type number, EDX = the type, ECX = the
// window to fill; AL = 0 for a number that is none, or for the VESA type
// while no usable VESA mode is in force.
        .globl  DESCRIBE
DESCRIBE:
        SAVE_CALLER_REGISTERS
        movw    %dx, %di
        movw    %cx, %bx
        cmpw    $VESA_DISPLAY_TYPE, %ax
        je      1f
        cmpw    $VESA_DISPLAY_TYPE, %ax
        jae     No                      // below 0 too
        imulw   $TYPE_BYTES, %ax, %si
        addw    $DISPLAY_TYPES, %si
        movw    $TYPE_BYTES, %cx
        rep     movsb
        movw    $GRAPHICS_SEGMENT, WINDOW_SEGMENT(%bx)
        movw    $0x0100, WINDOW_NUMBER(%bx)     // window A, one position a bank
        movw    $0, WINDOW_LINE_BYTES(%bx)      // lines without a gap
        movb    $1, %al
        jmp     Described
1:      subw    $VESA_SCREEN_SIZE, %sp
        movzwl  %sp, %eax               // the screen, returned through EAX
        movl    $KIT_SCRATCH, %edx      // for the mode information
        calll   READ_VESA_SCREEN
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
        RETURN_TO_CPP
No:     xorb    %al, %al
        jmp     Described

// KitSetDisplay: AX = the display type number.
        .globl  KIT_SET_DISPLAY
KIT_SET_DISPLAY:
        movl    $KIT_WINDOW, %ecx
        movl    $KIT_TYPE, %edx
        calll   DESCRIBE
        movb    %al, KIT_CHOSEN
Chosen: cmpb    $1, %al
        sbbw    %ax, %ax                // 0, or FFFFh when not chosen
        andw    $KIT_BAD_DISPLAY_TYPE, %ax
        retl

// KitGetPalette: EAX = the palette buffer.
        .globl  KIT_GET_PALETTE
KIT_GET_PALETTE:
        movl    %eax, %edx
        movb    KIT_CHOSEN, %al
        cmpb    $1, %al
        jb      Chosen
        movl    $KIT_TYPE, %eax
        calll   READ_SCREEN_PALETTE
        cmpb    $1, %al
        sbbw    %ax, %ax
        andw    $KIT_NO_PALETTE, %ax
        retl

        .globl  KIT_IDLE_BUFFER
KIT_IDLE_BUFFER:
        movl    $KIT_PIECE, %eax
        retl

        .section .bss.KitState, "aw", @nobits
        .globl  KIT_SCRATCH, KIT_CHOSEN, KIT_TYPE, KIT_WINDOW, KIT_PIECE, KIT_DIRECT
KIT_SCRATCH:
        .skip   KIT_SCRATCH_BYTES
        .balign 2
KIT_TYPE:
        .skip   TYPE_BYTES
KIT_WINDOW:
        .skip   WINDOW_BYTES
KIT_DIRECT:
        .skip   DIRECT_BYTES
KIT_PIECE:
        .skip   KIT_PIECE_BYTES + 1
KIT_CHOSEN:
        .skip   1

        .section .note.GNU-stack, "", @progbits
