/* Byte offsets of the fields of KLIX's resident record, shared by the
   assembly handlers and the C++ code (which checks them against its
   structure).  Plain defines, because the assembler reads this file too. */
#define REC_ID 0                 /* 8 bytes "QRX_SNAP"; first word complemented when resident */
#define REC_VECTORS 8            /* 11 far pointers: saved 08h 09h 10h 13h 14h 16h 17h 21h 25h 26h 28h */
#define REC_INDOS 52             /* far pointer to DOS's InDOS byte */
#define REC_INTERRUPTED_ESP 56   /* dword: interrupted ESP during a pop-up */
#define REC_INTERRUPTED_SS 60    /* word */
#define REC_DISK_FLAGS 62        /* 2 words: result flags of 25h and 26h */
#define REC_BIOS_BUSY 66         /* byte: wrapped BIOS services in progress */
#define REC_POPPED_UP 67         /* byte: FFh while a pop-up runs */
#define REC_CONSOLE_IO 68        /* byte: FFh inside DOS functions 01h-0Ch */
#define REC_HOTKEY_SCAN 69       /* byte */
#define REC_HOTKEY_SHIFT 70      /* byte */
#define REC_POPUP_REQUEST 71     /* byte: ticks left for a pending request, 0 none */
#define REC_CODE_SEGMENT 72      /* word: segment of the handlers and this record */
#define REC_OWN_PSP 74           /* word */
#define REC_OWN_STACK_TOP 76     /* word */
#define REC_RESIDENT_FLAG 78     /* word: 0 until KLIX stays resident */
#define REC_ERROR_MODE 80        /* far pointer to DOS's critical-error flag */
#define REC_TONE_TICKS 84        /* byte: ticks left of the sounding tone, 0 none */
#define REC_TONE_STEP 85         /* byte: the tune's next step */
#define REC_ERROR_NUMBER 92      /* word: 71 after a critical error */
#define REC_HOTKEY_HELD 132     /* byte: FFh from a hotkey press until the key's break code */
#define REC_BREAK_SEEN 133      /* byte: FFh once Ctrl-Break or DOS's break came during a capture */
#define REC_RESIDENT_CALL 136   /* dword: the C++ routine that RunResident calls */
#define REC_SIZE 144

/* The record's place: the resident copy's own PSP, from 60h to F0h.  That
   part of a PSP holds the two FCBs DOS fills from the command line (5Ch,
   6Ch), the command tail and the default DTA (80h); KLIX uses no FCB, reads
   its tail before it builds the record, and makes no DOS call that writes
   the default DTA (its searches set a DTA of their own).  The memory stays
   resident with the PSP, so the record costs no bytes of its own. */
#define REC_PSP_OFFSET 0x60

/* A hotkey request lives this many timer ticks (about a second) of a busy
   DOS before it expires. */
#define POPUP_REQUEST_TICKS 18
/* ErrorNumber after a critical error during a capture. */
#define CRITICAL_ERROR_NUMBER 71

/* Slots of the saved vectors, in the order the record keeps them. */
#define SLOT_08 0
#define SLOT_09 1
#define SLOT_10 2
#define SLOT_13 3
#define SLOT_14 4
#define SLOT_16 5
#define SLOT_17 6
#define SLOT_21 7
#define SLOT_25 8
#define SLOT_26 9
#define SLOT_28 10
