/* The resident assembly as one flat image for the host checker: the same
   objects the DOS build links into KLIX, laid out from 100h as in a .COM
   program, so that CS:60h holds the resident record as KLIX's PSP does.
   Every section is kept: the checker calls each routine by its symbol. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(CheckerReturn)

SECTIONS
{
  .image 0x100 : {
    KEEP(*(.resident.text))
    HandlersEnd = .;
    KEEP(EXCLUDE_FILE(*.cpp.o) *(.text .text.*))
    /* tests/unit/asm/stand_ins.S, linked last, ends the assembly. */
    CodeEnd = .;
    /* The compiled C++ the capture calls: run and counted, but not the
       checker's to cover. */
    KEEP(*.cpp.o(.text .text.*))
    /* Data on pages of its own: the emulator retranslates the code of a
       page that is written to. */
    . = ALIGN(0x1000);
    KEEP(*(.resident.rodata))
    KEEP(*(.rodata .rodata.*))
    KEEP(*(.resident.data))
    KEEP(*(.data .data.*))
    KEEP(*(.bss .bss.* COMMON))
    . = ALIGN(16);
    ImageEnd = .;
  }
  /DISCARD/ : { *(.note.*) *(.comment) *(.eh_frame) }
}
