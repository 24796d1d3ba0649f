/* Byte offsets of pcxkit::VesaScreen's and pcxkit::VesaWindow's fields,
   VesaScreenKind's values, and the fields of the VESA BIOS's mode
   information block (4F01h) that the kit reads, for the assembly VESA mode
   reader (vesa.h and vesa.cpp check them).  Plain defines, because the
   assembler reads this file too. */
#define VESA_SCREEN_SIZE 22
#define SCREEN_KIND 0            /* byte: VesaScreenKind */
#define SCREEN_TYPE 2            /* DisplayType */
#define SCREEN_WINDOW 16         /* VesaWindow */

#define WINDOW_SEGMENT 0         /* word */
#define WINDOW_NUMBER 2          /* byte, with unitsPer64K the byte above it */
#define WINDOW_UNITS_PER_64K 3   /* byte */
#define WINDOW_LINE_BYTES 4      /* word */

/* pcxkit::DirectColour. */
#define DIRECT_PIXEL_BYTES 0     /* byte */
#define DIRECT_FIELDS 1          /* 6 bytes: red size, position, green..., blue... */
#define DIRECT_BYTES 8

/* VesaScreenKind's values; a value-initialised screen is NoVesaMode. */
#define KIND_NO_VESA_MODE 0
#define KIND_PICTURE 1
#define KIND_TEXT 2
#define KIND_UNUSABLE 3

/* The mode information block, as every VBE version lays it out. */
#define MODE_ATTRIBUTES 0        /* word */
#define MODE_WINDOW_A 2          /* byte: window A's attributes, B's above */
#define MODE_WINDOW_B 3
#define MODE_GRANULARITY_KB 4    /* word */
#define MODE_WINDOW_KB 6         /* word */
#define MODE_WINDOW_A_SEGMENT 8  /* word, B's above */
#define MODE_WINDOW_B_SEGMENT 10
#define MODE_BYTES_PER_LINE 16   /* word */
#define MODE_WIDTH 18            /* word */
#define MODE_HEIGHT 20           /* word */
#define MODE_PLANES 24           /* byte, the bits per pixel above it */
#define MODE_BITS_PER_PIXEL 25   /* byte */
#define MODE_MEMORY_MODEL 27     /* byte */
#define MODE_RED_SIZE 31         /* byte: then red position, green size, ... blue position */

/* The widest screen the kit reads (display_types.h's kWidestScreen). */
#define WIDEST_SCREEN 1280
