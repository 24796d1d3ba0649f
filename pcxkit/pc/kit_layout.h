/* The kit's numbers and the sizes of its structures in the DOS build, where
   a pointer is 4 bytes, for the assembly operations (kit_state.h checks
   them).  Plain defines, because the assembler reads this file too. */
#define KIT_DONE 0
#define KIT_CANNOT_CREATE (-1)
#define KIT_WRITE_FAILED (-2)
#define KIT_EMPTY_WINDOW (-3)
#define KIT_BAD_DISPLAY_TYPE (-6)
#define KIT_BAD_PAGE (-8)

#define KIT_LONGEST_NAME 79
#define KIT_PIECE_BYTES 48
#define KIT_SCRATCH_BYTES 256

#define READER_BYTES 32  /* sizeof(ScreenReader) */
#define KIT_CANNOT_OPEN (-4)
#define KIT_NOT_OUR_PICTURE (-5)
#define KIT_NO_PALETTE (-9)

#define TRAILER_MARK 0x0C

#define TYPE_BYTES 14    /* sizeof(DisplayType) */
#define WINDOW_BYTES 6   /* sizeof(VesaWindow) */

#define VESA_DISPLAY_TYPE 25  /* also the count of the table's types */
