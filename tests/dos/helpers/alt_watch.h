// WatchAltPress, for helpers that hold the machine in some state until the
// test has pressed its key: it waits until an Alt key has gone down and come
// up again (bit 3 of the BIOS shift flags at 40:17, which the BIOS keeps
// while KLIX swallows the S of Alt + S), a press already under way when it
// starts not counting, then for AX more timer ticks, and gives up after ten
// seconds.  It reads the BIOS data area directly, never through DOS or the
// BIOS, so it runs inside an interrupt handler too, and it changes AX and
// the flags only, so a caller can hold values in every other register.
// Carry clear when the press was seen.
//
// Plain .code16, reached by a near 16-bit call through CS, which is the
// helper's own segment.  The file-scope assembly defines global symbols:
// include this header in one file of a program only.
#pragma once
#include <cstdint>

asm(R"(
        .section .text.WatchAltPress, "ax"
        .code16
        .globl  WatchAltPress
WatchAltPress:
        pushw   %es
        movw    %ax, %cs:WatchAfterTicks
        movw    $0x40, %ax
        movw    %ax, %es
        movw    %es:0x6C, %ax
        addw    $182, %ax               # ten seconds
        movw    %ax, %cs:WatchDeadline
0:      movw    %es:0x6C, %ax           # a press under way is not the one
        subw    %cs:WatchDeadline, %ax  # awaited: Alt up first
        jns     8f
        testb   $0x08, %es:0x17
        jnz     0b
1:      movw    %es:0x6C, %ax           # Alt down
        subw    %cs:WatchDeadline, %ax
        jns     8f
        testb   $0x08, %es:0x17
        jz      1b
2:      movw    %es:0x6C, %ax           # Alt up again
        subw    %cs:WatchDeadline, %ax
        jns     8f
        testb   $0x08, %es:0x17
        jnz     2b
        movw    %es:0x6C, %ax
        addw    %cs:WatchAfterTicks, %ax
        movw    %ax, %cs:WatchDeadline
3:      movw    %es:0x6C, %ax           # the ticks after it
        subw    %cs:WatchDeadline, %ax
        js      3b
        popw    %es
        clc
        ret
8:      popw    %es
        stc
        ret

        .section .data.WatchAltPress, "aw"
        .balign 2
WatchAfterTicks:
        .word   0
WatchDeadline:
        .word   0
        .code16gcc
)");

// From compiled code: true when the press was seen.
inline bool WatchAltPressThen(uint16_t afterTicks) {
  bool timedOut;
  asm volatile("callw WatchAltPress" : "+a"(afterTicks), "=@ccc"(timedOut) : : "memory");
  return !timedOut;
}
