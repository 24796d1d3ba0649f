// pcxkit::FindShownScreen and pcxkit::Describe for the DOS build, in plain
// 16-bit code (pcxkit/shown_screen.cpp is the same in C++ for the host),
// because they are resident in KLIX and compiled 16-bit code is mostly
// operand-size prefixes.  Compiled C++ and the assembly kit call them with
// -mregparm=3 and calll: EAX, EDX, ECX the arguments, AL the result;
// EBX, ESI, EDI and EBP are the caller's, the direction flag is clear and
// DS = ES = SS.  The VESA BIOS may destroy BP: no path that calls it uses BP.
#include "pcxkit/pc/called_from_cpp.h"
#include "pcxkit/pc/palette_layout.h"
#include "pcxkit/pc/screen_reader_layout.h"
#include "pcxkit/pc/shown_screen_layout.h"
#include "pcxkit/pc/vesa_layout.h"
#include "platform/bda.h"

#define DESCRIBE _ZN6pcxkit8DescribeEsRNS_11DisplayTypeERNS_10VesaWindowE
#define DESCRIBE_LAYOUT _ZN6pcxkit14DescribeLayoutEsRNS_11DisplayTypeERNS_10VesaWindowE
#define FIND_SHOWN_SCREEN _ZN6pcxkit15FindShownScreenERNS_11DisplayTypeERNS_10VesaWindowE
#define GRAPHICS_REGISTERS_READ_BACK _ZN6pcxkit25GraphicsRegistersReadBackEv
#define READ_ATTRIBUTE_CONTROL _ZN6pcxkit20ReadAttributeControlEth
#define KIT_SHOWN _ZN6pcxkit8kitShownE

#define VESA_LINE_LENGTH 0x4F06
#define VESA_DISPLAY_START 0x4F07
#define VESA_DAC_WIDTH 0x4F08
#define VESA_GET 0x0001             /* BL = 1: get, BH = 0 */
#define VESA_DONE 0x004F

#define SEQUENCER_INDEX 0x3C4
#define GRAPHICS_INDEX 0x3CE
#define STATUS_FROM_CRTC 6

// The registers as FindShownScreen reads them, on the stack from BP:
// CRTC 00h-18h, then these.
#define CRTC_REGISTERS 0x19
#define CLOCKING (CRTC_REGISTERS + 0)     /* sequencer 01h */
#define MEMORY_MODE (CRTC_REGISTERS + 1)  /* sequencer 04h: bit 3 chain 4 */
#define GRAPHICS_MODE (CRTC_REGISTERS + 2)
#define MISCELLANEOUS (CRTC_REGISTERS + 3)
#define MODE_CONTROL (CRTC_REGISTERS + 4)  /* attribute 10h */
#define PLANE_ENABLE (CRTC_REGISTERS + 5)  /* attribute 12h */
#define PANNING (CRTC_REGISTERS + 6)       /* attribute 13h */
#define REGISTER_BYTES 32

#define CR(index) index(%bp)

        .code16
        .section .text.Describe, "ax"
// AX = the display type number, EDX = the type, ECX = the window.
        .globl  DESCRIBE
DESCRIBE:
        pushl   %edx
        pushl   %ecx
        calll   DESCRIBE_LAYOUT
        popl    %edx                    // the window
        popl    %ecx
        testb   %al, %al
        jz      1f
        movl    %ecx, %eax              // the type
        jmp     FIND_SHOWN_SCREEN
1:      retl

// EAX = the type, EDX = the window.  The rules are shown_screen.h's;
// shown_screen.cpp spells out each register bit.
        .globl  FIND_SHOWN_SCREEN
FIND_SHOWN_SCREEN:
        SAVE_CALLER_REGISTERS
        movw    %ax, %si                // the type
        movw    %dx, %di                // the window
        xorl    %eax, %eax
        movl    %eax, KIT_SHOWN+SHOWN_START
        movl    $0x0F00, KIT_SHOWN+SHOWN_PAN    // no panning, every plane, a DAC of 6 bits
        movw    $VESA_DAC_WIDTH, %ax
        movw    $VESA_GET, %bx
        int     $0x10
        cmpw    $VESA_DONE, %ax
        jne     1f
        cmpb    $8, %bh
        sete    KIT_SHOWN+SHOWN_DAC_EIGHT_BITS
1:      movb    TYPE_CHIPSET(%si), %al
        cmpb    $CHIPSET_VESA, %al
        je      Vesa
        testb   %al, %al
        jnz     Known
        movb    TYPE_MEMORY(%si), %al
        cmpb    $MEMORY_PLANAR, %al
        je      2f
        cmpb    $MEMORY_LINEAR, %al
        jne     Known
2:      calll   GRAPHICS_REGISTERS_READ_BACK
        movw    $BDA_SEGMENT, %dx
        movw    %dx, %fs
        testb   %al, %al
        jnz     Vga
        // An EGA's registers are write-only: the BIOS's page offset.
        movw    %fs:BDA_PAGE_OFFSET, %ax
        movw    %ax, KIT_SHOWN+SHOWN_START
Known:  movb    $1, %al
Done:   RETURN_TO_CPP
Refuse: xorb    %al, %al
        jmp     Done

// The logical line (4F06h) and the display start (4F07h), when the BIOS
// answers.
Vesa:   movw    $VESA_LINE_LENGTH, %ax
        movw    $VESA_GET, %bx
        int     $0x10
        cmpw    $VESA_DONE, %ax
        jne     3f
        movw    TYPE_WIDTH(%si), %cx    // a line shorter than its pixels is not believed
        cmpb    $MEMORY_PLANAR, TYPE_MEMORY(%si)
        jne     4f
        shrw    $3, %cx
4:      cmpw    %cx, %bx
        jb      Refuse
        movw    %bx, WINDOW_LINE_BYTES(%di)
3:      movw    $VESA_DISPLAY_START, %ax
        movw    $VESA_GET, %bx
        int     $0x10
        cmpw    $VESA_DONE, %ax
        jne     Known
        movzwl  %dx, %eax               // the first line, CX the first pixel
        movzwl  WINDOW_LINE_BYTES(%di), %edx
        imull   %edx, %eax
        cmpb    $MEMORY_PLANAR, TYPE_MEMORY(%si)
        jne     5f
        movb    %cl, %dl
        andb    $7, %dl
        movb    %dl, KIT_SHOWN+SHOWN_PAN
        shrw    $3, %cx
5:      movzwl  %cx, %ecx
        addl    %ecx, %eax
        movl    %eax, KIT_SHOWN+SHOWN_START
        jmp     Known

// A VGA: its registers onto the stack, every index given back.  FS = 40h.
Vga:    subw    $REGISTER_BYTES, %sp
        movw    %sp, %bp
        movw    %fs:BDA_CRTC_PORT, %dx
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
        pushw   %dx
        movw    $SEQUENCER_INDEX, %dx
        movw    $0x0104, %cx            // clocking mode, memory mode
        call    ReadTwo
        movw    %ax, CLOCKING(%bp)
        movb    $GRAPHICS_INDEX & 0xFF, %dl
        movw    $0x0506, %cx            // mode, miscellaneous
        call    ReadTwo
        movw    %ax, GRAPHICS_MODE(%bp)
        popw    %bx
        addw    $STATUS_FROM_CRTC, %bx
        movb    $0x10, %dl
        call    ReadAttribute
        movb    %al, MODE_CONTROL(%bp)
        movb    $0x12, %dl
        call    ReadAttribute
        andb    $0x0F, %al
        movb    %al, PLANE_ENABLE(%bp)
        movb    $0x13, %dl
        call    ReadAttribute
        movb    %al, PANNING(%bp)

        // Nothing a reader of plain lines cannot follow.
        testb   $0x01, MODE_CONTROL(%bp)        // graphics
        jz      Refused
        movb    CLOCKING(%bp), %al
        andb    $0x15, %al              // eight-dot clocks, no shift loads
        cmpb    $0x01, %al
        jne     Refused
        testb   $0x30, GRAPHICS_MODE(%bp)       // no odd/even, no CGA shifts
        jnz     Refused
        movb    MISCELLANEOUS(%bp), %al
        andb    $0x0B, %al              // graphics at A000h, no chained planes
        cmpb    $0x01, %al
        jne     Refused
        movb    CR(0x17), %al
        andb    $0x0F, %al              // plain rows, no halved counts
        cmpb    $0x03, %al
        jne     Refused
        testb   $0x20, CR(0x14)         // no count by 4
        jnz     Refused
        cmpb    $0, CR(0x13)
        je      Refused

        // BX = the vertical display end, CX = the line compare: a split
        // screen inside the shown lines is refused.
        movb    CR(0x07), %ah
        movzbw  CR(0x12), %bx
        movzbw  CR(0x18), %cx
        testb   $0x02, %ah
        jz      7f
        incb    %bh
7:      testb   $0x40, %ah
        jz      7f
        orb     $2, %bh
7:      testb   $0x10, %ah
        jz      7f
        incb    %ch
7:      testb   $0x40, CR(0x09)
        jz      7f
        orb     $2, %ch
7:      cmpw    %bx, %cx
        jb      Refused
        jmp     7f
// Within a short jump of the checks above and below it.
Refused:
        jmp     VgaRefuse
        // The rows: the lines over the scan lines of a row.
7:
        movb    CR(0x09), %cl
        movzbw  %cl, %ax
        andb    $0x1F, %al
        incw    %ax
        testb   $0x80, %cl
        jz      7f
        shlw    $1, %ax
7:      xchgw   %ax, %cx
        leaw    1(%bx), %ax
        xorw    %dx, %dx
        divw    %cx
        testw   %dx, %dx
        jnz     Refused
        movw    %ax, TYPE_HEIGHT(%si)
        movzbw  CR(0x13), %ax           // byte addresses: the offset in words
        shlw    $1, %ax
        movw    %ax, WINDOW_LINE_BYTES(%di)
        movb    CR(0x0C), %ah
        movb    CR(0x0D), %al
        movw    %ax, KIT_SHOWN+SHOWN_START
        movzbw  CR(0x01), %ax           // character clocks
        incw    %ax
        movw    %ax, TYPE_WIDTH(%si)
        movb    PANNING(%bp), %al
        movb    CR(0x14), %ah           // bit 6: doubleword addresses
        testb   $0x40, MODE_CONTROL(%bp)
        jz      Sixteen

        // 256 colours: four pixels a clock, the panning in dots.
        cmpb    $MEMORY_LINEAR, TYPE_MEMORY(%si)
        jne     Refused
        testb   $0x40, GRAPHICS_MODE(%bp)
        jz      Refused
        cmpb    $0x0F, PLANE_ENABLE(%bp)
        jne     Refused
        cmpb    $6, %al
        ja      Refused
        shrb    $1, %al
        jc      Refused
        movb    %al, KIT_SHOWN+SHOWN_PAN
        shlw    $2, TYPE_WIDTH(%si)
        movzbl  %al, %eax
        addw    TYPE_WIDTH(%si), %ax    // the bytes of a line: width + pan
        testb   $0x08, MEMORY_MODE(%bp)
        jz      8f
        // Chain 4 with doubleword addresses: the CPU's bytes in order.
        testb   $0x40, CR(0x14)
        jz      Refused
        shll    $2, KIT_SHOWN+SHOWN_START
        shlw    $2, WINDOW_LINE_BYTES(%di)
        jmp     Fits
        // Unchained, at byte addresses: a quarter of the pixels a plane.
8:      testb   $0x40, %ah
        jnz     Refused
        testb   $0x40, CR(0x17)
        jz      Refused
        movb    $MEMORY_UNCHAINED, TYPE_MEMORY(%si)
        addw    $3, %ax
        shrw    $2, %ax
        jmp     Fits

        // 16 colours in planes at byte addresses: eight pixels a clock.
Sixteen:
        cmpb    $MEMORY_PLANAR, TYPE_MEMORY(%si)
        jne     VgaRefuse
        testb   $0x40, GRAPHICS_MODE(%bp)
        jnz     VgaRefuse
        testb   $0x08, MEMORY_MODE(%bp)
        jnz     VgaRefuse
        testb   $0x40, %ah
        jnz     VgaRefuse
        testb   $0x40, CR(0x17)
        jz      VgaRefuse
        cmpb    $7, %al
        ja      VgaRefuse
        movb    PLANE_ENABLE(%bp), %ah
        movw    %ax, KIT_SHOWN+SHOWN_PAN        // the plane mask above it
        shlw    $3, TYPE_WIDTH(%si)
        movzbl  %al, %eax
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
        addl    KIT_SHOWN+SHOWN_START, %eax
        cmpl    $0x10000, %eax
        ja      VgaRefuse
        movb    $1, %al
        jmp     9f
VgaRefuse:
        xorb    %al, %al
9:      addw    $REGISTER_BYTES, %sp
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
        movb    %cl, %ah
        xchgb   %al, %ah
        popw    %cx
        xchgb   %al, %cl
        outb    %al, %dx
        movb    %cl, %al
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
        calll   READ_ATTRIBUTE_CONTROL
        popw    %cx
        ret

        .section .bss.KitShown, "aw", @nobits
        .globl  KIT_SHOWN
        .balign 4
KIT_SHOWN:
        .skip   8

        .section .note.GNU-stack, "", @progbits
