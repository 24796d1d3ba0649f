/* The linker names of the capture's routines that capture.h and
   screen_choice.h declare with C++ names (mangled), for the assembly of
   klix/resident/pc that calls them or stands in for them: whichever side
   is assembly, the call goes to the C++ declaration.  The capture's steps
   have C names of their own. */
#pragma once

/* For a routine that changes only the low halves of BX, SI, DI and BP:
   the caller's upper halves stay as they are, so 16-bit saves keep its
   registers (called_from_cpp.h) in half the bytes. */
#define SAVE_LOW_HALVES pushw %bx; pushw %si; pushw %di; pushw %bp
#define RETURN_FROM_LOW_HALVES popw %bp; popw %di; popw %si; popw %bx; retl

#define SaveChosenScreenName _Z16SaveChosenScreenR14ResidentRecord
#define SaveTextScreenName _Z14SaveTextScreenR14ResidentRecordt
#define SaveTextPictureName _Z15SaveTextPictureR14ResidentRecord
#define SaveGraphicsScreenName _Z18SaveGraphicsScreenR14ResidentRecordRKN6pcxkit11CaptureModeE
#define FindCaptureModeName _ZN6pcxkit15FindCaptureModeEh
