/* KLIX's .COM image: like platform/pc/com.ld, but the resident part comes
   first, right after a jump to the start-up code: the interrupt handlers, the capture,
   the PCX kit and the platform code they call, their data and buffers, the
   resident record, the pop-up stack and the standard display types.
   __resident_end closes it; keep process (31h) keeps the PSP and the image
   up to there, rounded up to a paragraph, the parts after it that the
   installation needs (the SVGA chipsets', /P's text picture), and the main
   level, help and banner after them are given back to DOS.
   The resident objects' BSS lies inside the loaded image, so it is in the
   file as zeros: DOS does not clear memory, and the start-up code clears
   only the transient BSS. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

MEMORY
{
  segment (rwx) : ORIGIN = 0x100, LENGTH = 0xF000 - 0x100
}

/* Nothing resident may refer to what is given back: the linker refuses any
   reference from .resident into the transient sections.  The start-up code
   runs once before the main level and lies in the transient part. */
NOCROSSREFS_TO(.text .resident)
NOCROSSREFS_TO(.rodata .resident)
NOCROSSREFS_TO(.data .resident)
NOCROSSREFS_TO(.bss .resident)
NOCROSSREFS_TO(.startup .resident)
NOCROSSREFS_TO(.text .text_picture)
NOCROSSREFS_TO(.rodata .text_picture)
NOCROSSREFS_TO(.data .text_picture)
NOCROSSREFS_TO(.bss .text_picture)
NOCROSSREFS_TO(.startup .text_picture)
NOCROSSREFS_TO(.text .chipsets)
NOCROSSREFS_TO(.rodata .chipsets)
NOCROSSREFS_TO(.data .chipsets)
NOCROSSREFS_TO(.bss .chipsets)
NOCROSSREFS_TO(.startup .chipsets)

SECTIONS
{
  /* DOS enters a .COM at 100h; the start-up code runs once, before the
     main level, so only a near jump to it stays resident. */
  .entry 0x100 : {
    BYTE(0xE9)
    SHORT(_start - 0x103)
  } > segment

  .resident : {
    KEEP(*(.resident.text))
    *(.resident.rodata)
    */klix/resident/*.o(.text .text.* .rodata .rodata.* .data .data.* .bss .bss.* COMMON)
    /* The PCX kit runs inside the pop-up; the chipset is identified once,
       at installation. */
    EXCLUDE_FILE(*/pcxkit/chipset_id.cpp.o */pcxkit/text_*.o */pcxkit/pc/text_*.o
                 */pcxkit/display_types.cpp.o */pcxkit/capture_modes.cpp.o */pcxkit/pc/svga_banks.S.o)
      */pcxkit/*.o(.text .text.* .rodata .rodata.* .data .data.* .bss .bss.* COMMON)
    */pcxkit/capture_modes.cpp.o(.text .text.* .rodata.StandardCaptureModes)
    */pcxkit/pc/svga_banks.S.o(.text.SvgaBanks)
    */pcxkit/display_types.cpp.o(.data .data.*)
    /* The platform code that is safe inside the pop-up. */
    EXCLUDE_FILE(*/platform/pc/popup/ega_bios.cpp.o) */platform/pc/popup/*.o(.text .text.* .rodata .rodata.* .data .data.* .bss .bss.* COMMON)
    KEEP(*(.resident.data))
    /* The display types end the part that always stays: their rows from
       kStandardTypeCount on, the SVGA chipsets' modes, begin the part
       after it.  keep process keeps whole paragraphs, so the first bytes
       of that part stay anyway. */
    */pcxkit/display_types.cpp.o(.rodata.kDisplayTypes)
  } > segment
  __resident_end = kDisplayTypes + 10 * 14;
  ASSERT(__resident_end <= ADDR(.resident) + SIZEOF(.resident), "the display types end the resident part")

  /* The SVGA chipsets' part: the rest of the display types, their modes'
     rows and bank registers.  Keep process keeps it only where
     installation found a chipset (ChipsetParagraphs), or under the text
     picture; the kit offers the chipsets' types only then (kitTypeCount),
     and only their types lead into it. */
  .chipsets : {
    */pcxkit/capture_modes.cpp.o(.rodata.ChipsetCaptureModes)
    */pcxkit/pc/svga_banks.S.o(.text.ChipsetBanks)
    . = ALIGN(16);
    __chipsets_end = .;
  } > segment

  /* KLIX /P's text picture, with its buffers, follows the chipsets' part:
     keep process keeps it only when /P was given (TextPictureParagraphs).
     The resident part calls it only then. */
  .text_picture : {
    */klix/pictures/*.o(.text .text.* .rodata .rodata.* .data .data.* .bss .bss.* COMMON)
    */pcxkit/text_*.o(.text .text.* .rodata .rodata.* .data .data.* .bss .bss.* COMMON)
    */pcxkit/pc/text_*.o(.text .text.* .rodata .rodata.* .data .data.* .bss .bss.* COMMON)
    */platform/pc/popup/ega_bios.cpp.o(.text .text.* .rodata .rodata.* .data .data.* .bss .bss.* COMMON)
    . = ALIGN(16);
    __text_picture_end = .;
  } > segment

  .startup : {
    KEEP(*(.startup))
  } > segment

  .text : {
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

  __image_end = .;

  /DISCARD/ : {
    *(.eh_frame*) *(.comment) *(.note*) *(.fini_array*) *(.dtors*)
  }
}
