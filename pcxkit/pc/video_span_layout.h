/* Byte offsets of pcxkit::VideoSpan's fields, for the assembly row mapper
   and encoder (video_span.h checks them).  Plain defines, because the
   assembler reads this file too. */
#define SPAN_SEGMENT 0  /* word */
#define SPAN_OFFSET 2   /* word */
#define SPAN_COUNT 4    /* word */
#define SPAN_BYTES 6    /* sizeof(VideoSpan) */
