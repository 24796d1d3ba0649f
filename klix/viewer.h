// KLIX /V FILE: a text capture shown on the screen until a key.
//
// A text capture (the image a capture of a text screen writes: FDh, the
// buffer's segment, the page's offset, the byte count, then the cells) is
// put into the text screen in force, cell for cell, from its top left
// corner: its rows that the screen has no room for, and the ends of rows
// wider than the screen, are left out; the screen's cells beyond the
// capture are blank.  The capture holds no column count: its width is the
// first of 80, 132 and 40 columns of which its cells make whole rows (as
// tools/textscreen.py reads it; 80 x 25, 80 x 50, 132 x 25, 132 x 43 and
// 40 x 25 all come out right), else the screen's.  After a key
// (read through the BIOS, so redirected input cannot end it; the key is
// used up) the screen is put back as it was.  Nothing stays in memory.
#pragma once
#include <cstdint>

#include "klix/options.h"

// The offset of the first /V switch in the tail (IsViewSwitch), or the
// tail's length.
uint16_t FindViewSwitch(const CommandTail& tail);
// Shows the capture named after the switch at `at`; the exit code: 0 when
// it was shown, kNotShownExitCode with a message on standard error when not.
uint8_t ViewTextCapture(const CommandTail& tail, uint16_t at);
