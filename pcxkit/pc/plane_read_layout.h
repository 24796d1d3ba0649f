/* Byte offsets of pcxkit::PlaneReadState's fields, for the assembly
   graphics controller routines (graphics_controller.h checks them).  Plain
   defines, because the assembler reads this file too. */
#define PLANES_READS_BACK 0  /* byte: bool */
#define PLANES_INDEX 1       /* byte */
#define PLANES_READ_MAP 2    /* byte */
#define PLANES_MODE 3        /* byte */
