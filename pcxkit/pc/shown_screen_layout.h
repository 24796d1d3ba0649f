/* Byte offsets of pcxkit::ShownScreen's fields, for the assembly row and
   DAC readers (shown_screen.h checks them).  Plain defines, because the
   assembler reads this file too. */
#define SHOWN_START 0           /* dword */
#define SHOWN_PAN 4             /* byte */
#define SHOWN_PLANE_MASK 5      /* byte */
#define SHOWN_DAC_EIGHT_BITS 6  /* byte: bool */
