// pcxkit::FindShownScreen for the DOS build (kit.S's Describe ends in it), in plain
// 16-bit code (pcxkit/shown_screen.cpp is the same in C++ for the host),
// because they are resident in KLIX and compiled 16-bit code is mostly
// operand-size prefixes.  Compiled C++ and the assembly kit call them with
// -mregparm=3 and calll: EAX, EDX, ECX the arguments, AL the result;
// EBX, ESI, EDI and EBP are the caller's, the direction flag is clear and
// DS = ES = SS.  The VESA BIOS may destroy BP: no path that calls it uses BP.
#include "platform/pc/called_from_cpp.h"

// The registers as FindShownScreen reads them, on the stack from BP:
// CRTC 00h to the line compare, then these.
#define CRTC_REGISTERS (VGA_LINE_COMPARE + 1)
#define CLOCKING (CRTC_REGISTERS + 0)      /* sequencer: clocking mode */
#define MEMORY_MODE (CRTC_REGISTERS + 1)   /* sequencer: bit 3 chain 4 */
#define GRAPHICS_MODE (CRTC_REGISTERS + 2)
#define MISCELLANEOUS (CRTC_REGISTERS + 3)
#define MODE_CONTROL (CRTC_REGISTERS + 4)  /* attribute controller */
#define PLANE_ENABLE (CRTC_REGISTERS + 5)
#define PANNING (CRTC_REGISTERS + 6)
#define REGISTER_BYTES 32

#define CR(index) index(%bp)

        .code16
        .section .text.FindShownScreen, "ax"
// EAX = the type, EDX = the window.  The rules are shown_screen.h's;
// shown_screen.cpp spells out each register bit.
        CPP_SIGNATURE(FindShownScreen, 44, 1)
        .globl  FindShownScreen
FindShownScreen:
        SAVE_CALLER_REGISTERS
        movw    %ax, %si                // the type
        movw    %dx, %di                // the window
        xorl    %eax, %eax
        movl    %eax, kitShown+SHOWN_START
        movl    $VGA_ALL_PLANES << 8, kitShown+SHOWN_PAN  // no panning, every plane, a DAC of 6 bits
        movw    $VBE_DAC_WIDTH, %ax
        movw    $VBE_GET, %bx
        int     $0x10
        cmpw    $VBE_DONE, %ax
        jne     1f
        cmpb    $8, %bh
        sete    kitShown+SHOWN_DAC_EIGHT_BITS
        // BP = 0 for the types whose layout is the table's (the CGA's, the
        // Hercules card's and the chipsets' own modes): their start
        // address only is read, and it must be 0.
1:      xorw    %bp, %bp
        movb    TYPE_CHIPSET(%si), %al
        cmpb    $CHIPSET_VESA, %al
        je      Vesa
        testb   %al, %al
        jnz     2f
        movb    TYPE_MEMORY(%si), %al
        cmpb    $MEMORY_PLANAR, %al
        je      3f
        cmpb    $MEMORY_LINEAR, %al
        jne     2f
3:      incw    %bp
2:      calll   GraphicsRegistersReadBack
        movw    $BDA_SEGMENT, %dx
        movw    %dx, %fs
        testb   %al, %al
        jnz     Vga
        testw   %bp, %bp
        jz      Known
        // An EGA's registers are write-only: the BIOS's page offset.
        movw    %fs:BDA_PAGE_OFFSET, %ax
        movw    %ax, kitShown+SHOWN_START
Known:  movb    $1, %al
Done:   RETURN_TO_CPP
Refuse: xorb    %al, %al
        jmp     Done

// The logical line (4F06h) and the display start (4F07h), when the BIOS
// answers.
Vesa:   movw    $VBE_LOGICAL_LINE, %ax
        movw    $VBE_GET, %bx
        int     $0x10
        cmpw    $VBE_DONE, %ax
        jne     3f
        movw    TYPE_WIDTH(%si), %cx    // a line shorter than its pixels is not believed
        cmpb    $MEMORY_PLANAR, TYPE_MEMORY(%si)
        jne     4f
        shrw    $3, %cx
4:      cmpw    %cx, %bx
        jb      Refuse
        movw    %bx, WINDOW_LINE_BYTES(%di)
3:      movw    $VBE_DISPLAY_START, %ax
        movw    $VBE_GET, %bx
        int     $0x10
        cmpw    $VBE_DONE, %ax
        jne     Known
        movzwl  %dx, %eax               // the first line, CX the first pixel
        movzwl  WINDOW_LINE_BYTES(%di), %edx
        imull   %edx, %eax
        movzwl  %cx, %ecx
        movb    TYPE_MEMORY(%si), %dl
        cmpb    $MEMORY_DIRECT, %dl     // the first pixel's bytes
        jne     6f
        movzbl  kitDirect+DIRECT_PIXEL_BYTES, %ebx
        imull   %ebx, %ecx
6:      cmpb    $MEMORY_PLANAR, %dl
        jne     5f
        movb    %cl, %dl
        andb    $7, %dl
        movb    %dl, kitShown+SHOWN_PAN
        shrl    $3, %ecx
5:      addl    %ecx, %eax
        movl    %eax, kitShown+SHOWN_START
        jmp     Known

// A table's layout: shown only from offset 0 (CRTC 0Ch and 0Dh both 0).
StartOnly:
        cmpw    $1, CR(VGA_START_HIGH)
        setc    %al
        jmp     VgaDone

// A VGA: its registers onto the stack, every index given back.  FS = 40h.
// A CRTC base that is neither of the two is no VGA's: other ports there
// belong to other devices.
Vga:    movw    %fs:BDA_CRTC_PORT, %dx
        cmpw    $VGA_COLOR_CRTC, %dx
        je      1f
        cmpw    $VGA_MONO_CRTC, %dx
        jne     Refuse
1:      movw    %bp, %cx
        subw    $REGISTER_BYTES, %sp
        movw    %sp, %bp
        inb     %dx, %al
        pushw   %ax
        pushw   %di
        movw    %bp, %di
        xorw    %bx, %bx
6:      movb    %bl, %al
        outb    %al, %dx
        incw    %dx
        inb     %dx, %al
        decw    %dx
        stosb
        incw    %bx
        cmpb    $CRTC_REGISTERS, %bl
        jb      6b
        popw    %di
        popw    %ax
        outb    %al, %dx
        jcxz    StartOnly
        pushw   %dx
        movw    $VGA_SEQUENCER_INDEX, %dx
        movw    $VGA_CLOCKING_MODE << 8 | VGA_MEMORY_MODE, %cx
        call    ReadTwo
        movw    %ax, CLOCKING(%bp)
        movb    $VGA_GRAPHICS_INDEX & 0xFF, %dl
        movw    $VGA_GRAPHICS_MODE << 8 | VGA_MISCELLANEOUS, %cx
        call    ReadTwo
        movw    %ax, GRAPHICS_MODE(%bp)
        popw    %bx
        addw    $VGA_STATUS_FROM_CRTC, %bx
        movb    $VGA_MODE_CONTROL, %dl
        call    ReadAttribute
        movb    %al, MODE_CONTROL(%bp)
        movb    $VGA_COLOR_PLANE_ENABLE, %dl
        call    ReadAttribute
        andb    $VGA_ALL_PLANES, %al
        movb    %al, PLANE_ENABLE(%bp)
        movb    $VGA_PIXEL_PANNING, %dl
        call    ReadAttribute
        movb    %al, PANNING(%bp)

        // Nothing a reader of plain lines cannot follow.
        testb   $VGA_ATTRIBUTE_GRAPHICS, MODE_CONTROL(%bp)
        jz      Refused
        movb    CLOCKING(%bp), %al
        andb    $VGA_CLOCKING_CHECKED, %al
        cmpb    $VGA_EIGHT_DOT_CLOCKS, %al
        jne     Refused
        testb   $VGA_ODD_EVEN_SHIFTS, GRAPHICS_MODE(%bp)
        jnz     Refused
        movb    MISCELLANEOUS(%bp), %al
        andb    $VGA_MISC_CHECKED, %al
        cmpb    $VGA_MISC_GRAPHICS_AT_A000, %al
        jne     Refused
        movb    CR(VGA_CRTC_MODE), %al
        andb    $VGA_CRTC_MODE_CHECKED, %al
        cmpb    $VGA_PLAIN_ROWS, %al
        jne     Refused
        testb   $VGA_COUNT_BY_FOUR, CR(VGA_UNDERLINE)
        jnz     Refused
        cmpb    $0, CR(VGA_OFFSET)
        je      Refused

        // BX = the vertical display end, CX = the line compare: a split
        // screen inside the shown lines is refused.
        movb    CR(VGA_OVERFLOW), %ah
        movzbw  CR(VGA_VERTICAL_DISPLAY_END), %bx
        movzbw  CR(VGA_LINE_COMPARE), %cx
        testb   $VGA_DISPLAY_END_BIT_8, %ah
        jz      7f
        incb    %bh
7:      testb   $VGA_DISPLAY_END_BIT_9, %ah
        jz      7f
        orb     $2, %bh
7:      testb   $VGA_LINE_COMPARE_BIT_8, %ah
        jz      7f
        incb    %ch
7:      testb   $VGA_LINE_COMPARE_BIT_9, CR(VGA_MAX_SCAN_LINE)
        jz      7f
        orb     $2, %ch
7:      cmpw    %bx, %cx
        jae     7f
// Within a short jump of the checks above and below it.
Refused:
        jmp     VgaRefuse
        // The rows: the lines over the scan lines of a row.
7:
        movb    CR(VGA_MAX_SCAN_LINE), %cl
        movzbw  %cl, %ax
        andb    $VGA_ROW_SCAN_LINES, %al
        incw    %ax
        testb   $VGA_DOUBLE_SCAN, %cl
        jz      7f
        shlw    $1, %ax
7:      xchgw   %ax, %cx
        leaw    1(%bx), %ax
        xorw    %dx, %dx
        divw    %cx
        testw   %dx, %dx
        jnz     Refused
        movw    %ax, TYPE_HEIGHT(%si)
        movzbw  CR(VGA_OFFSET), %ax           // byte addresses: the offset in words
        shlw    $1, %ax
        movw    %ax, WINDOW_LINE_BYTES(%di)
        movb    CR(VGA_START_HIGH), %ah
        movb    CR(VGA_START_LOW), %al
        movw    %ax, kitShown+SHOWN_START
        movzbw  CR(VGA_HORIZONTAL_DISPLAY_END), %ax           // character clocks
        incw    %ax
        movw    %ax, TYPE_WIDTH(%si)
        movzbl  PANNING(%bp), %eax      // EAX's high half stays 0 for Fits
        movb    CR(VGA_UNDERLINE), %ah
        testb   $VGA_ATTRIBUTE_EIGHT_BIT_PIXELS, MODE_CONTROL(%bp)
        jz      Sixteen

        // 256 colours: four pixels a clock, the panning in dots.
        cmpb    $MEMORY_LINEAR, TYPE_MEMORY(%si)
        jne     Refused
        testb   $VGA_COLOR_SHIFT, GRAPHICS_MODE(%bp)
        jz      Refused
        cmpb    $VGA_ALL_PLANES, PLANE_ENABLE(%bp)
        jne     Refused
        cmpb    $6, %al
        ja      Refused
        shrb    $1, %al
        jc      Refused
        movb    %al, kitShown+SHOWN_PAN
        shlw    $2, TYPE_WIDTH(%si)
        cbw                             // the pan, 0-3
        addw    TYPE_WIDTH(%si), %ax    // the bytes of a line: width + pan
        testb   $VGA_CHAIN_4, MEMORY_MODE(%bp)
        jz      8f
        // Chain 4 with doubleword addresses: the CPU's bytes in order.
        testb   $VGA_DOUBLEWORD_ADDRESSES, CR(VGA_UNDERLINE)
        jz      Refused
        shll    $2, kitShown+SHOWN_START
        shlw    $2, WINDOW_LINE_BYTES(%di)
        jmp     Fits
        // Unchained, at byte addresses: a quarter of the pixels a plane.
8:      testb   $VGA_DOUBLEWORD_ADDRESSES, CR(VGA_UNDERLINE)
        jnz     VgaRefuse
        testb   $VGA_BYTE_ADDRESSES, CR(VGA_CRTC_MODE)
        jz      VgaRefuse
        movb    $MEMORY_UNCHAINED, TYPE_MEMORY(%si)
        addw    $3, %ax
        shrw    $2, %ax
        jmp     Fits

        // 16 colours in planes at byte addresses: eight pixels a clock.
Sixteen:
        cmpb    $MEMORY_PLANAR, TYPE_MEMORY(%si)
        jne     VgaRefuse
        testb   $VGA_COLOR_SHIFT, GRAPHICS_MODE(%bp)
        jnz     VgaRefuse
        testb   $VGA_CHAIN_4, MEMORY_MODE(%bp)
        jnz     VgaRefuse
        testb   $VGA_DOUBLEWORD_ADDRESSES, %ah
        jnz     VgaRefuse
        testb   $VGA_BYTE_ADDRESSES, CR(VGA_CRTC_MODE)
        jz      VgaRefuse
        cmpb    $7, %al
        ja      VgaRefuse
        movb    PLANE_ENABLE(%bp), %ah
        movw    %ax, kitShown+SHOWN_PAN        // the plane mask above it
        shlw    $3, TYPE_WIDTH(%si)
        cbw                             // the pan, 0-7
        addw    TYPE_WIDTH(%si), %ax
        addw    $7, %ax
        shrw    $3, %ax

// EAX = the bytes of a line the screen shows: the whole screen within the
// 64 KB of a plane, at most the widest screen.
Fits:   cmpw    $WIDEST_SCREEN, TYPE_WIDTH(%si)
        ja      VgaRefuse
        movzwl  TYPE_HEIGHT(%si), %edx
        decl    %edx
        movzwl  WINDOW_LINE_BYTES(%di), %ecx
        imull   %ecx, %edx
        addl    %edx, %eax
        addl    kitShown+SHOWN_START, %eax
        cmpl    $0x10000, %eax
        ja      VgaRefuse
        movb    $1, %al
        jmp     VgaDone
VgaRefuse:
        xorb    %al, %al
VgaDone:
        addw    $REGISTER_BYTES, %sp
        jmp     Done

// DX = an index port, CH and CL two indexes: AL and AH their data; the
// index is given back.
ReadTwo:
        inb     %dx, %al
        pushw   %ax
        movb    %ch, %al
        call    ReadOne
        xchgb   %al, %cl
        call    ReadOne
        movb    %al, %ah
        movb    %cl, %al
        popw    %cx                     // CL: the index
        xchgw   %ax, %cx
        outb    %al, %dx
        xchgw   %ax, %cx
        ret
ReadOne:
        outb    %al, %dx
        incw    %dx
        inb     %dx, %al
        decw    %dx
        ret

// BX = input status 1, DL = an attribute index from 10h: AL its value.
ReadAttribute:
        movw    %bx, %ax
        pushw   %cx
        calll   ReadAttributeControl
        popw    %cx
        ret

        .section .bss.KitShown, "aw", @nobits
        .globl  kitShown
        .balign 4
kitShown:
        .skip   8

        .section .note.GNU-stack, "", @progbits
