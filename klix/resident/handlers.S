// KLIX's interrupt handlers, the pop-up's register and stack switch, and
// the resident record and stack they share with the C++ code.
//
// Written in plain .code16: an interrupt handler must control every push
// and return size exactly.  Every handler reaches the record through CS,
// which is KLIX's own segment in a .COM program, so it never depends on the
// interrupted program's registers.  A saved handler is "called as an
// interrupt" with pushfw + lcallw, or jumped to with the interrupt frame as
// it came.
#include "platform/pc/called_from_cpp.h"

#define R(field) %cs:ResidentRecordBlock+field
#define SAVED(slot) %cs:ResidentRecordBlock+REC_VECTORS+4*slot

// The saved handler of `slot` called as an interrupt with the busy count
// raised around it, so that no tick pops up inside it; the flags it
// returns stay in force.
#define BUSY_CALL(slot)                          \
        incb    R(REC_BIOS_BUSY);                \
        pushfw;                                  \
        lcallw  *SAVED(slot);                    \
        pushfw;                                  \
        decb    R(REC_BIOS_BUSY);                \
        popfw

// The end of the timer and idle handlers: serve the request (the saved
// handler first, then the pop-up, then back to the interrupted program),
// or at 9: pass the interrupt on with its frame as it came.  The request
// is claimed with interrupts off: a tick between the idle handler's tests
// and its claim may have served it already, and must not be followed by a
// second capture of the same press.
#define SERVE_OR_PASS(slot)                      \
        cli;                                     \
        cmpb    $0, R(REC_POPUP_REQUEST);        \
        je      9f;                              \
        movb    $0, R(REC_POPUP_REQUEST);        \
        sti;                                     \
        pushfw;                                  \
        lcallw  *SAVED(slot);                    \
        call    PopUp;                           \
        iretw;                                   \
9:      cli;                                     \
        ljmpw   *SAVED(slot)

        .code16
        .section .resident.text, "ax"

// ---------------------------------------------------------------------------
// Keyboard (09h): a make code equal to the hotkey's, with exactly the
// hotkey's shift keys down, becomes a pop-up request and never reaches the
// BIOS; everything else passes on.  A key held down repeats its make code
// (typematic) without a break code between: until the break code comes, the
// hotkey's repeats are swallowed too and start nothing, so one press is one
// capture.
        .globl  KlixInt09
KlixInt09:
        sti
        pushw   %ax
        inb     $PORT_KEYBOARD_DATA, %al
        movb    R(REC_HOTKEY_SCAN), %ah
        orb     $SCAN_BREAK, %ah        // the key's break code
        cmpb    %ah, %al
        jne     2f
        movb    $0, R(REC_HOTKEY_HELD)  // released: the next make code is a press
        jmp     1f
2:      cmpb    R(REC_HOTKEY_SCAN), %al
        jne     1f
        cmpb    $0, R(REC_HOTKEY_HELD)
        movb    $0, %ah                 // a repeat: no request
        jne     3f
        movb    $0x02, %ah              // shift flags, through our own 16h wrapper
        int     $0x16
        andb    $SHIFT_KEYS, %al
        cmpb    R(REC_HOTKEY_SHIFT), %al
        jne     1f
        movb    $0xFF, R(REC_HOTKEY_HELD)
        movb    $POPUP_REQUEST_TICKS, %ah
3:      pushw   %ax
        inb     $PORT_SYSTEM_CONTROL, %al  // acknowledge the key: pulse bit 7
        movb    %al, %ah
        orb     $SYSTEM_CONTROL_KEYBOARD_ACK, %al
        outb    %al, $PORT_SYSTEM_CONTROL
        movb    %ah, %al
        outb    %al, $PORT_SYSTEM_CONTROL
        cli
        movb    $PIC_END_OF_INTERRUPT, %al
        outb    %al, $PORT_PIC_COMMAND
        sti
        popw    %ax
        testb   %ah, %ah
        jz      4f
        movb    %ah, R(REC_POPUP_REQUEST)
4:      popw    %ax
        iretw
1:      popw    %ax
        cli
        ljmpw   *SAVED(SLOT_09)

// ---------------------------------------------------------------------------
// Timer (08h): steps the capture's tones, and serves a pending request when
// no wrapped BIOS service is in progress and DOS may be entered; a request
// meeting a busy DOS counts down and expires after 18 ticks.  A tone's last
// tick calls the C++ for the next one (which needs no DOS), after the saved
// handler has ended the interrupt; a request waits for the following tick.
// During a pop-up the tone just sounds a tick longer.
        .globl  KlixInt08
KlixInt08:
        sti
        cmpb    $0, R(REC_TONE_TICKS)
        je      1f
        cmpb    $0xFF, R(REC_POPPED_UP)
        je      1f
        decb    R(REC_TONE_TICKS)
        jnz     1f
        pushfw
        lcallw  *SAVED(SLOT_08)
        CPP_SIGNATURE(KlixStepTones, 0, 0)
        movl    $KlixStepTones, R(REC_RESIDENT_CALL)
        call    RunResident
        iretw
1:      cmpb    $0, R(REC_POPUP_REQUEST)
        je      9f
        cmpb    $0xFF, R(REC_POPPED_UP)
        jne     3f
        movb    $0, R(REC_POPUP_REQUEST)  // pressed during a capture: dropped
        jmp     9f
3:      cmpb    $0, R(REC_BIOS_BUSY)
        jne     9f
        call    DosEnterable
        je      2f
        decb    R(REC_POPUP_REQUEST)
        jmp     9f
2:      SERVE_OR_PASS(SLOT_08)

// ---------------------------------------------------------------------------
// DOS idle (28h): DOS, or our own 16h wrapper, is waiting.  The wrapper
// issues it wherever a program reads a key, inside DOS's own handle read of
// CON or a critical-error prompt too, so the idle call alone proves nothing:
// a pending request is served only where the timer would serve it.  Else it
// waits for a later idle call or tick, and the timer wears it out.
        .globl  KlixInt28
KlixInt28:
        sti
        cmpb    $0, R(REC_POPUP_REQUEST)
        je      9f
        cmpb    $0xFF, R(REC_POPPED_UP)
        je      9f
        cmpb    $0, R(REC_BIOS_BUSY)
        jne     9f
        call    DosEnterable
        jne     9f
        SERVE_OR_PASS(SLOT_28)

// ---------------------------------------------------------------------------
// DosEnterable: zero flag set when a capture may call DOS.  Never while a
// critical error is being handled: DOS runs the prompt's calls on its error
// stack, and a file call would run over the stack of the call that failed.
// Otherwise when DOS is idle, or inside nothing but one character function
// (01h-0Ch), which runs on a stack of its own that file calls leave alone;
// any other function (a handle read of CON among them) holds the stack
// that a file call would take.
DosEnterable:
        pushw   %ds
        pushw   %bx
        ldsw    R(REC_ERROR_MODE), %bx
        cmpb    $0, (%bx)
        jne     9f
        ldsw    R(REC_INDOS), %bx
        cmpb    $0, (%bx)
        je      9f
        cmpb    $1, (%bx)
        jne     9f
        cmpb    $0xFF, R(REC_CONSOLE_IO)
9:      popw    %bx
        popw    %ds
        ret

// ---------------------------------------------------------------------------
// PopUp: near call from the timer or idle handler, on the interrupted
// program's stack.  Compiled code uses the 32-bit registers and farmem
// loads FS, so all of EAX..EDI, EFLAGS, DS, ES, FS, GS and the full ESP are
// saved, not only their 16-bit halves.  The capture's own DOS calls pass
// through the DOS wrapper, which clears the console flag: the interrupted
// program may still be inside a character function, so its flag is kept.
// RunResident runs the C++ routine at REC_RESIDENT_CALL the same way.
PopUp:
        movl    $KlixDosState, R(REC_RESIDENT_CALL)
RunResident:
        movb    $0xFF, R(REC_POPPED_UP)
        sti
        pushfl
        pushal
        pushw   %ds
        pushw   %es
        pushw   %fs
        pushw   %gs
        movb    R(REC_CONSOLE_IO), %al
        pushw   %ax
        movl    %esp, R(REC_INTERRUPTED_ESP)
        movw    %ss, R(REC_INTERRUPTED_SS)
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        cmpw    $0, R(REC_RESIDENT_FLAG)
        je      1f                      // armed, not yet resident: no capture
        cli
        movw    %ax, %ss
        movzwl  R(REC_OWN_STACK_TOP), %esp
        sti
        cld
        calll   *R(REC_RESIDENT_CALL)   // KlixDosState: DOS state, PSP and DTA, capture
        cli
        movw    R(REC_INTERRUPTED_SS), %ss
        movl    R(REC_INTERRUPTED_ESP), %esp
        sti
1:      popw    %ax
        movb    %al, R(REC_CONSOLE_IO)
        popw    %gs
        popw    %fs
        popw    %es
        popw    %ds
        popal
        popfl
        movb    $0, R(REC_POPPED_UP)
        ret

// ---------------------------------------------------------------------------
// KlixDosState: the pop-up's frame of DOS state around CaptureScreen, on
// KLIX's own stack with DS = ES = SS = CS, called and returning as compiled
// code does (calll, retl).  What the capture's own DOS calls would change
// or set off is kept on the stack and given back afterwards:
// - Ctrl-Break (1Bh) and DOS's break handling (23h) come to BreakHandler,
//   so DOS never runs the program's break handler (under a shell's batch
//   file, a question on the screen) in the middle of a capture;
// - DOS's break check goes off (33h, which DOS answers before any check of
//   its own): with BREAK ON, DOS looks for a Ctrl-C at every call and
//   would take one the user typed before the press out of the keyboard
//   buffer; left there, the program finds it as it would have;
// - DOS's extended error information (59h, given back through 5D0Ah from
//   the DOS parameter list at the end of KLIX's PSP, klix/record.h): the
//   program may still ask why its last call failed, and DOS clears or sets
//   the answer in the capture's file calls;
// - the program's DTA and current PSP: KLIX's own PSP is current for the
//   capture, so its files are opened in KLIX's own handle table.
// A break that came during the capture reaches the program late, not
// never: once the vectors are its own again, the BIOS's break flag is set
// (the BIOS set it already for a Ctrl-Break; DOS cleared it if its own
// check took the break) and the program's 1Bh handler runs, as after a
// Ctrl-Break.
// klix/resident/popup.cpp is the same pop-up in C++, for the host's tests.
#define VECTOR(number) %es:4*number
KlixDosState:
        xorw    %ax, %ax
        movw    %ax, %es
        pushl   VECTOR(0x1B)
        pushl   VECTOR(0x23)
        movw    $BreakHandler, %ax
        movw    %cs, %dx
        cli
        movw    %ax, VECTOR(0x1B)
        movw    %dx, VECTOR(0x1B)+2
        movw    %ax, VECTOR(0x23)
        movw    %dx, VECTOR(0x23)+2
        sti
        movb    $0, R(REC_BREAK_SEEN)
        movw    $0x3300, %ax            // DL = 1 with BREAK ON
        int     $0x21
        pushw   %dx
        movw    $0x3301, %ax
        movb    $0, %dl
        int     $0x21
        // The parameter list's registers in their order, through the stack.
        xorw    %bx, %bx
        movb    $0x59, %ah              // BX = 0; changes CL, DX, SI, DI, DS, ES
        int     $0x21
        pushw   %es
        pushw   %ds
        pushw   %di
        pushw   %si
        pushw   %dx
        pushw   %cx
        pushw   %bx
        pushw   %ax
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %sp, %si
        movw    $ERROR_LIST_PSP_OFFSET, %di
        movw    $8, %cx
        rep     movsw
        addw    $16, %sp
        movb    $0x2F, %ah              // the program's DTA: ES:BX
        int     $0x21
        pushw   %es
        pushw   %bx
        pushw   %cs
        popw    %es
        movb    $0x51, %ah              // the program's PSP: BX
        int     $0x21
        pushw   %bx
        movw    R(REC_OWN_PSP), %bx
        movb    $0x50, %ah
        int     $0x21
        CPP_SIGNATURE(CaptureScreen, 0, 0)
        calll   CaptureScreen
        popw    %bx
        movb    $0x50, %ah
        int     $0x21
        popw    %dx
        popw    %ds
        movb    $0x1A, %ah
        int     $0x21
        pushw   %cs
        popw    %ds
        movw    $ERROR_LIST_PSP_OFFSET, %dx   // DS:DX, the parameter list
        movw    $0x5D0A, %ax
        int     $0x21
        popw    %dx
        movw    $0x3301, %ax
        int     $0x21
        xorw    %ax, %ax
        movw    %ax, %es
        cli
        popl    VECTOR(0x23)
        popl    VECTOR(0x1B)
        sti
        cmpb    $0, R(REC_BREAK_SEEN)
        je      1f
        orb     $BDA_BREAK_PRESSED, %es:BDA_SEGMENT*16+BDA_BREAK_FLAG
        int     $0x1B
1:      pushw   %cs
        popw    %es
        retl
#undef VECTOR

// ---------------------------------------------------------------------------
// BIOS wrappers (10h video, 13h disk, 14h serial, 17h printer): the busy
// count keeps the timer from popping up inside them; the saved handler's
// result flags go back to the caller.  BUSY_CALL's end after the saved
// handler's return is the keyboard service's (BusyReturn, below).
#define BIOS_WRAPPER(name, slot)                 \
        .globl  name;                            \
name:                                            \
        incb    R(REC_BIOS_BUSY);                \
        pushfw;                                  \
        lcallw  *SAVED(slot);                    \
        jmp     BusyReturn

BIOS_WRAPPER(KlixInt10, SLOT_10)
BIOS_WRAPPER(KlixInt13, SLOT_13)
BIOS_WRAPPER(KlixInt14, SLOT_14)
BIOS_WRAPPER(KlixInt17, SLOT_17)

// ---------------------------------------------------------------------------
// Keyboard service (16h): a blocking read becomes a loop of idle calls and
// status polls, so a program waiting for a key leaves room for a pop-up.
        .globl  KlixInt16
KlixInt16:
        testb   %ah, %ah
        jz      1f
        cmpb    $0x10, %ah
        jne     2f
1:      sti
        int     $0x28
        pushw   %ax
        incb    %ah                     // 01h or 11h: key status
        BUSY_CALL(SLOT_16)
        popw    %ax
        jz      1b                      // no key yet
2:      cli
        incb    R(REC_BIOS_BUSY)
        pushfw
        lcallw  *SAVED(SLOT_16)
BusyReturn:                             // BUSY_CALL's end, the flags the handler returned
        pushfw
        decb    R(REC_BIOS_BUSY)
        popfw
        sti
        lretw   $2

// ---------------------------------------------------------------------------
// DOS (21h): notes when DOS is inside a character function, where a pop-up
// is safe although InDOS is set; function 00h becomes 4Ch.
        .globl  KlixInt21
KlixInt21:
        testb   %ah, %ah
        jnz     1f
        movb    $0x4C, %ah              // and on as any function past 0Ch
1:      cmpb    $0x0C, %ah
        jbe     2f
        movb    $0, R(REC_CONSOLE_IO)
        ljmpw   *SAVED(SLOT_21)
2:      movb    $0xFF, R(REC_CONSOLE_IO)
        sti
        pushfw
        lcallw  *SAVED(SLOT_21)
        movb    $0, R(REC_CONSOLE_IO)   // mov leaves DOS's flags alone
        lretw   $2

// ---------------------------------------------------------------------------
// Absolute disk read and write (25h, 26h) return with a far return and
// leave a flags word on the stack; the caller pops it itself, so the
// wrapper hands back the same convention.
#define DISK_WRAPPER(name, slot, scratch)        \
        .globl  name;                            \
name:                                            \
        incb    R(REC_BIOS_BUSY);                \
        pushfw;                                  \
        lcallw  *SAVED(slot);                    \
        pushfw;                                  \
        popw    R(REC_DISK_FLAGS+scratch);       \
        addw    $2, %sp;                         \
        decb    R(REC_BIOS_BUSY);                \
        pushw   R(REC_DISK_FLAGS+scratch);       \
        popfw;                                   \
        lretw

DISK_WRAPPER(KlixInt25, SLOT_25, 0)
DISK_WRAPPER(KlixInt26, SLOT_26, 2)

// ---------------------------------------------------------------------------
// Critical error (24h) during a capture's file writes: answer "ignore"
// without asking the user, and note error 71 for the capture.
        .globl  CriticalErrorHandler
CriticalErrorHandler:
        movw    $CRITICAL_ERROR_NUMBER, R(REC_ERROR_NUMBER)
        movb    $0, %al
        iretw

// ---------------------------------------------------------------------------
// Ctrl-Break (1Bh) and DOS's break handling (23h) during a capture: noted
// and otherwise ignored.  The BIOS calls 1Bh from the keyboard interrupt;
// DOS calls 23h when its own check finds a Ctrl-C, and restarts its
// function when the handler returns with IRET.  The pop-down hands the
// break to the program's own handler once the program runs again.
        .globl  BreakHandler
BreakHandler:
        movb    $0xFF, R(REC_BREAK_SEEN)
        iretw

// ---------------------------------------------------------------------------
        .section .resident.rodata, "a"
        .globl  ResidentHandlerTable
        .balign 2
ResidentHandlerTable:                       // in the order of the saved-vector slots
        .word   KlixInt08, KlixInt09, KlixInt10, KlixInt13, KlixInt14, KlixInt16
        .word   KlixInt17, KlixInt21, KlixInt25, KlixInt26, KlixInt28

        // The record lies in the PSP, over the two FCBs and the command
        // tail (see klix/record.h).
        .globl  ResidentRecordBlock
        .set    ResidentRecordBlock, REC_PSP_OFFSET

        .section .resident.data, "aw"
        .globl  PopupStackTop
        .balign 4                           // a dword-aligned stack
// The deepest capture (a VESA picture under QEMU's video BIOS, which runs
// on its caller's stack) reached 346 bytes of it with the pop-up's DOS
// state kept on it, interrupts nested as they happened.  The rest, 256
// bytes and more, is room for the hardware interrupts and resident
// programs that nest on it.  test_klix_graphics.py checks that room on
// both machines.
PopupStack:
        .skip   640
PopupStackTop:

        .section .note.GNU-stack, "", @progbits
