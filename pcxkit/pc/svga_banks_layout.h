/* Byte offsets of pcxkit::BankState's fields and the values of
   pcxkit::Chipset, for the assembly bank code (svga_banks.h checks them).
   Plain defines, because the assembler reads this file too. */
#define BANKS_CHIPSET 0          /* byte: Chipset */
#define BANKS_CURRENT 1          /* byte: FFh before the first choice */
#define BANKS_INDEX 2            /* byte */
#define BANKS_SAVED 3            /* 4 bytes */
#define BANKS_WINDOW 8           /* VesaWindow, 3 words */
#define BANKS_WINDOW_NUMBER 10   /* byte: window.number */
#define BANKS_UNITS_PER_64K 11   /* byte: window.unitsPer64K */
#define BANKS_SAVED_POSITION 14  /* word */
#define WINDOW_WORDS 3           /* sizeof(VesaWindow) / 2 */

/* Chipset's values. */
#define CHIPSET_NONE 0
#define CHIPSET_TSENG 1
#define CHIPSET_PARADISE 2
#define CHIPSET_VIDEO7 3
#define CHIPSET_VESA 4
