/* pcxkit::PaletteSource's values and the sizes of the palette buffer's two
   forms, for the assembly palette reader (palette.h checks them).  Plain
   defines, because the assembler reads this file too. */
#define PALETTE_NONE 0
#define PALETTE_CGA_COLORS 1
#define PALETTE_ATTRIBUTE 2
#define PALETTE_DAC 3

#define COLOR_MAP_BYTES 48         /* the header's 16 triples */
#define TRAILER_PALETTE_BYTES 768  /* the 256 triples after the picture */
