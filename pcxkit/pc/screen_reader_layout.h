/* Byte offsets of pcxkit::ScreenReader's and pcxkit::DisplayType's fields
   in the DOS build, where a pointer is 4 bytes, for the assembly row and palette
   readers (screen_reader.h checks them).  Plain defines, because the assembler
   reads this file too. */
#define READER_TYPE 0        /* near pointer in the low word */
#define READER_PAGE 4        /* byte */
#define READER_SEGMENT 6     /* word */
#define READER_ROW_BYTES 8   /* word */
#define READER_BANKS 14      /* BankState */

#define TYPE_BITS_PER_PIXEL 6  /* byte */
#define TYPE_PLANES 7          /* byte */
#define TYPE_MEMORY 8          /* byte: VideoMemory */
#define TYPE_CHIPSET 9         /* byte: Chipset, 0 None */
#define TYPE_PAGE_BYTES 12     /* word */

/* VideoMemory's values. */
#define MEMORY_CGA 0
#define MEMORY_HERCULES 1
#define MEMORY_PLANAR 2
#define MEMORY_LINEAR 3

/* More of pcxkit::DisplayType, for the assembly header routines
   (pcx_header.h checks them). */
#define TYPE_WIDTH 2           /* word */
#define TYPE_HEIGHT 4          /* word */
#define TYPE_PALETTE 10        /* byte: PaletteSource */
#define PALETTE_DAC 3          /* PaletteSource::Dac */

/* More of pcxkit::ScreenReader, and pcxkit::VesaWindow's fields, for the
   assembly BeginScreenReads and EndScreenReads (screen_reader.h checks them). */
#define READER_PLANES 10       /* PlaneReadState */
#define WINDOW_SEGMENT 0       /* word */
#define WINDOW_LINE_BYTES 4    /* word: 0 for RowBytes */
