/* Byte offsets of pcxkit::ByteSink's fields in the DOS build, where a
   pointer is 4 bytes, for the assembly encoder (rle.h checks them).  Plain
   defines, because the assembler reads this file too. */
#define SINK_BUFFER 0    /* near pointer in the low word */
#define SINK_CAPACITY 4  /* word */
#define SINK_USED 6      /* word */
#define SINK_RUN_VALUE 15   /* byte */
#define SINK_RUN_LENGTH 16  /* byte: 0 when no run is open */
#define SINK_FLUSH 8     /* near pointer to the flush function */
#define SINK_HANDLE 12   /* word */
#define SINK_FAILED 14   /* byte */
#define SINK_BYTES 20    /* sizeof(ByteSink) */
