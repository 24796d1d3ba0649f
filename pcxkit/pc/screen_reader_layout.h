/* Byte offsets of pcxkit::ScreenReader's and pcxkit::DisplayType's fields
   in the DOS build, where a pointer is 4 bytes, for the assembly row and palette
   readers and the VESA mode reader (screen_reader.h and vesa.h check them).
   Plain defines, because the assembler reads this file too. */
#define READER_TYPE 0        /* near pointer in the low word */
#define READER_PAGE 4        /* byte */
#define READER_SEGMENT 6     /* word */
#define READER_ROW_BYTES 8   /* word */
#define READER_BANKS 14      /* BankState */

#define TYPE_WIDTH 2           /* word */
#define TYPE_HEIGHT 4          /* word */
#define TYPE_BITS_PER_PIXEL 6  /* byte */
#define TYPE_PLANES 7          /* byte */
#define TYPE_MEMORY 8          /* byte: VideoMemory */
#define TYPE_CHIPSET 9         /* byte: Chipset, 0 None */
#define TYPE_PALETTE 10        /* byte: PaletteSource */
#define TYPE_PAGES 11          /* byte */
#define TYPE_PAGE_BYTES 12     /* word */

/* VideoMemory's values. */
#define MEMORY_CGA 0
#define MEMORY_HERCULES 1
#define MEMORY_PLANAR 2
#define MEMORY_LINEAR 3
#define MEMORY_BANKED 4
#define MEMORY_DIRECT 5

/* Chipset's value that the VESA mode reader sets (PaletteSource's are in
   palette_layout.h). */
#define CHIPSET_VESA 4

/* More of pcxkit::ScreenReader, for the assembly BeginScreenReads and
   EndScreenReads (screen_reader.h checks it; VesaWindow's fields are in
   vesa_layout.h). */
#define READER_PLANES 10       /* PlaneReadState */
