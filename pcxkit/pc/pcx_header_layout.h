/* Byte offsets of pcxkit::PcxHeader's fields and the values the kit writes,
   for the assembly header routines (pcx_header.h checks them).  Plain
   defines, because the assembler reads this file too. */
#define HEADER_MANUFACTURER 0           /* byte, the version byte follows it */
#define HEADER_ENCODING 2               /* byte */
#define HEADER_BITS_PER_PIXEL 3         /* byte */
#define HEADER_X_MAX 8                  /* word */
#define HEADER_Y_MAX 10                 /* word */
#define HEADER_HORIZONTAL_RESOLUTION 12 /* word */
#define HEADER_VERTICAL_RESOLUTION 14   /* word */
#define HEADER_COLOR_MAP 16             /* 48 bytes */
#define HEADER_PLANES 65                /* byte */
#define HEADER_BYTES_PER_LINE 66        /* word */
#define HEADER_PALETTE_INFO 68          /* word */
#define HEADER_SCREEN_WIDTH 70          /* word */
#define HEADER_SCREEN_HEIGHT 72         /* word */
#define HEADER_BYTES 128

#define PCX_MANUFACTURER 0x0A
#define PCX_VERSION 5
#define PCX_ENCODING 1
