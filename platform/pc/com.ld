/* Flat .COM image: DOS loads the file at offset 100h of the program's one
   segment, right after the PSP, and starts it at its first byte.
   ld drops unused sections (--gc-sections) only when it writes ELF, so the
   program is linked to ELF and `objcopy -O binary` then copies out the flat
   image; the BSS (NOLOAD, last) takes no room in the file. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

/* The image and its BSS must fit below the stack: the top 4 KB of the
   64 KB segment are kept for the stack, so a program that outgrows the
   segment fails to link instead of overwriting its own stack. */
MEMORY
{
  segment (rwx) : ORIGIN = 0x100, LENGTH = 0xF000 - 0x100
}

SECTIONS
{
  .text 0x100 : {
    KEEP(*(.startup))
    *(.text .text.*)
  } > segment

  .rodata : {
    *(.rodata .rodata.*)
    . = ALIGN(4);
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array .ctors))
    __init_array_end = .;
  } > segment

  .data : {
    *(.data .data.*)
  } > segment

  .bss (NOLOAD) : {
    . = ALIGN(4);  /* the start-up code clears it a dword at a time */
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(16);
    __bss_end = .;
  } > segment

  /* Buffers that the program fills before it reads them (a large copy of
     a block it reads whole): left out of the clearing, which every start
     of the program would otherwise pay for. */
  .noinit (NOLOAD) : {
    *(.noinit .noinit.*)
    . = ALIGN(16);
  } > segment

  /* First paragraph after the image, its BSS and buffers: the heap starts here, and
     a resident program counts the paragraphs it keeps up to here. */
  __image_end = .;

  /DISCARD/ : {
    *(.eh_frame*) *(.comment) *(.note*) *(.fini_array*) *(.dtors*)
  }
}
