// pcxkit::BeginBankedReads, SelectReadBank and EndBankedReads for the DOS
// build: the bank code of svga_banks.h in plain 16-bit code
// (pcxkit/svga_banks.cpp is the same in C++ for the host), because it is
// resident and compiled 16-bit code is mostly operand-size prefixes.  The
// registers are saved, moved and given back in the same order as there,
// the index registers included.  Compiled C++ calls them with -mregparm=3
// and calll; EBX, ESI, EDI and EBP are the caller's, the direction flag is
// clear and DS = ES = SS.
// The Tseng, Paradise and Video Seven registers are moved in a section of
// their own, .text.ChipsetBanks: KLIX keeps it resident only where
// installation found a chipset, and only a chipset's display type (which
// the kit offers only then) leads into it.  Each routine turns there, with
// a jump, for chipsets 1 to 3 alone, and the code there jumps back.
#include "platform/pc/called_from_cpp.h"


        .if     CHIPSET_TSENG != 1 || CHIPSET_PARADISE != 2 || CHIPSET_VIDEO7 != 3
        .error  "the chipsets' parts below take them as 1 to 3"
        .endif

        .code16
        .section .text.SvgaBanks, "ax"

// AL = the chipset, EDX = the VESA window, ECX = the state.
        CPP_SIGNATURE(BeginBankedReads, 144, 0)
        .globl  BeginBankedReads
BeginBankedReads:
        pushw   %si                     // only their low halves change
        pushw   %di
        pushw   %bx
        movw    %cx, %bx
        movb    %al, BANKS_CHIPSET(%bx)
        movb    $NO_BANK, BANKS_CURRENT(%bx)
        movw    %dx, %si
        leaw    BANKS_WINDOW(%bx), %di
        movw    $WINDOW_WORDS, %cx
        rep     movsw
        cmpb    $CHIPSET_VESA, %al
        je      BeginVesa
        decb    %al                     // Tseng 0, Paradise 1, Video Seven 2
        cmpb    $CHIPSET_VIDEO7 - 1, %al
        jbe     BeginChipset            // none (FFh) and others stay out
BeginDone:
        popw    %bx
        popw    %di
        popw    %si
        retl
BeginVesa:
        movb    $VBE_GET_WINDOW, %ah
        xorw    %dx, %dx
        call    VesaWindowControl
        movw    %dx, BANKS_SAVED_POSITION(%bx)
        jmp     BeginDone

// EAX = the state, DL = the bank.  Changes only EAX, ECX and EDX, which
// read_plane_row.S relies on.
        CPP_SIGNATURE(SelectReadBank, 41, 0)
        .globl  SelectReadBank
SelectReadBank:
        pushw   %bx
        movw    %ax, %bx
        cmpb    %dl, BANKS_CURRENT(%bx)
        je      SelectDone
        movb    %dl, BANKS_CURRENT(%bx)
        movb    %dl, %cl                // CL: the bank
        movb    BANKS_CHIPSET(%bx), %al
        cmpb    $CHIPSET_VESA, %al
        je      SelectVesa
        decb    %al
        cmpb    $CHIPSET_VIDEO7 - 1, %al
        jbe     SelectChipset
SelectDone:
        popw    %bx
        retl
SelectVesa:
        movb    BANKS_UNITS_PER_64K(%bx), %al
        mulb    %cl                     // the position: at most FFh x FFh
        movw    %ax, %dx
        call    SetVesaWindow
        jmp     SelectDone

// EAX = the state.
        CPP_SIGNATURE(EndBankedReads, 4, 0)
        .globl  EndBankedReads
EndBankedReads:
        pushw   %bx
        movw    %ax, %bx
        movb    BANKS_CHIPSET(%bx), %al
        cmpb    $CHIPSET_VESA, %al
        je      EndVesa
        decb    %al
        cmpb    $CHIPSET_VIDEO7 - 1, %al
        jbe     EndChipset
EndDone:
        popw    %bx
        retl
EndVesa:
        movw    BANKS_SAVED_POSITION(%bx), %dx
        call    SetVesaWindow
        jmp     EndDone

// int 10h 4F05h on the window of the state at BX: SetVesaWindow moves it
// to DX; VesaWindowControl with AH = VBE_GET_WINDOW and DX = 0 gives its
// position in DX.  The BIOS may change AX, BX, CX and DX (their high
// halves too, and BP on some): EBX, ESI, EDI and EBP are kept, EAX, ECX
// and EDX are not.
SetVesaWindow:
        movb    $VBE_SET_WINDOW, %ah
VesaWindowControl:
        movb    BANKS_WINDOW_NUMBER(%bx), %al
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushl   %ebp
        movw    %ax, %bx
        movw    $VBE_WINDOW_CONTROL, %ax
        int     $0x10
        popl    %ebp
        popl    %edi
        popl    %esi
        popl    %ebx
        ret

// The chipsets' own registers.  Each part starts with AL = the chipset
// less one and BX = the state, and ends with a jump back to its routine's
// end.
        .section .text.ChipsetBanks, "ax"

BeginChipset:
        testb   %al, %al
        jz      BeginTseng
        decb    %al
        jz      BeginParadise
        movw    $VGA_SEQUENCER_INDEX, %dx       // Video Seven
        movw    $VGA_VIDEO7_EXTENSIONS | VGA_VIDEO7_ENABLE << 8, %cx
        movw    $VGA_VIDEO7_PAGE_SELECT, %si
        call    Unlock
        movb    $VGA_VIDEO7_BANK_HIGH, %al
        call    ReadIndexed
        movb    %al, BANKS_SAVED + 2(%bx)
        movw    $VGA_MISC_OUTPUT_READ, %dx
        inb     %dx, %al
        movb    %al, BANKS_SAVED + 3(%bx)
        jmp     BeginDone
BeginTseng:
        movw    $VGA_TSENG_SEGMENT, %dx
        inb     %dx, %al
        movb    %al, BANKS_SAVED(%bx)
        jmp     BeginDone
BeginParadise:
        movw    $VGA_GRAPHICS_INDEX, %dx
        movw    $VGA_PARADISE_LOCK | VGA_PARADISE_UNLOCKED << 8, %cx
        movw    $VGA_PARADISE_BANK_A, %si
        call    Unlock
        jmp     BeginDone

// CL = the bank.
SelectChipset:
        testb   %al, %al
        jz      SelectTseng
        decb    %al
        jz      SelectParadise
        movb    BANKS_SAVED + 1(%bx), %ah       // Video Seven
        andb    $0xFE, %ah
        movb    %cl, %al
        andb    $1, %al
        orb     %al, %ah                // bank bit 0
        movb    $VGA_VIDEO7_PAGE_SELECT, %al
        movw    $VGA_SEQUENCER_INDEX, %dx
        call    WriteIndexed
        movb    %cl, %ah
        andb    $2, %ah
        shlb    $4, %ah                 // bank bit 1 as VGA_MISC_PAGE_BIT
        movb    BANKS_SAVED + 3(%bx), %al
        andb    $0xFF & ~VGA_MISC_PAGE_BIT, %al
        orb     %ah, %al
        movw    $VGA_MISC_OUTPUT_WRITE, %dx
        outb    %al, %dx
        shrb    $2, %cl
        andb    $3, %cl                 // bank bits 2-3, for reads and for
        movb    %cl, %ah                // writes: the single-bank layout
        shlb    $2, %ah                 // reads through the write bits
        orb     %cl, %ah
        movb    BANKS_SAVED + 2(%bx), %al
        andb    $0xF0, %al
        orb     %al, %ah
        movb    $VGA_VIDEO7_BANK_HIGH, %al
        movw    $VGA_SEQUENCER_INDEX, %dx
        call    WriteIndexed
        jmp     SelectDone
SelectTseng:
        movb    BANKS_SAVED(%bx), %al   // the program's write bank stays
        andb    $0x0F, %al
        shlb    $4, %cl
        orb     %cl, %al
        movw    $VGA_TSENG_SEGMENT, %dx
        outb    %al, %dx
        jmp     SelectDone
SelectParadise:
        movb    %cl, %ah
        shlb    $4, %ah                 // 64 KB in 4 KB units
        movb    $VGA_PARADISE_BANK_A, %al
        movw    $VGA_GRAPHICS_INDEX, %dx
        call    WriteIndexed
        jmp     SelectDone

EndChipset:
        testb   %al, %al
        jz      EndTseng
        decb    %al
        jz      EndParadise
        movw    $VGA_SEQUENCER_INDEX, %dx       // Video Seven
        movb    BANKS_SAVED + 1(%bx), %ah
        movb    $VGA_VIDEO7_PAGE_SELECT, %al
        call    WriteIndexed
        movb    BANKS_SAVED + 2(%bx), %ah
        movb    $VGA_VIDEO7_BANK_HIGH, %al
        call    WriteIndexed
        movb    BANKS_SAVED + 3(%bx), %al
        movw    $VGA_MISC_OUTPUT_WRITE, %dx
        outb    %al, %dx
        movw    $VGA_SEQUENCER_INDEX, %dx
        testb   $1, BANKS_SAVED(%bx)    // the extensions were on: they stay on
        jnz     PutIndexBack
        movw    $VGA_VIDEO7_EXTENSIONS | VGA_VIDEO7_DISABLE << 8, %ax
        call    WriteIndexed
        jmp     PutIndexBack
EndTseng:
        movb    BANKS_SAVED(%bx), %al
        movw    $VGA_TSENG_SEGMENT, %dx
        outb    %al, %dx
        jmp     EndDone
EndParadise:
        movw    $VGA_GRAPHICS_INDEX, %dx
        movb    BANKS_SAVED + 1(%bx), %ah
        movb    $VGA_PARADISE_BANK_A, %al
        call    WriteIndexed
        movb    BANKS_SAVED(%bx), %ah   // locked again if it was
        movb    $VGA_PARADISE_LOCK, %al
        call    WriteIndexed
PutIndexBack:                           // DX = the index port
        movb    BANKS_INDEX(%bx), %al
        outb    %al, %dx
        jmp     EndDone

// Paradise and Video Seven guard their bank registers alike.  DX = the
// index port, CL = the lock register, CH = the value that opens it, SI =
// the bank register: saves the index the program left, the lock register
// and, once open, the bank register.  Changes AX.
Unlock:
        inb     %dx, %al
        movb    %al, BANKS_INDEX(%bx)
        movb    %cl, %al
        call    ReadIndexed
        movb    %al, BANKS_SAVED(%bx)
        movw    %cx, %ax
        call    WriteIndexed
        movw    %si, %ax
        call    ReadIndexed
        movb    %al, BANKS_SAVED + 1(%bx)
        ret

// AL = the register, DX = the index port (the data port follows it): the
// register's value in AL.
ReadIndexed:
        outb    %al, %dx
        incw    %dx
        inb     %dx, %al
        decw    %dx
        ret

// AL = the register, AH = its value, DX = the index port.  Changes AL.
WriteIndexed:
        outb    %al, %dx
        incw    %dx
        movb    %ah, %al
        outb    %al, %dx
        decw    %dx
        ret

        .section .note.GNU-stack, "", @progbits
