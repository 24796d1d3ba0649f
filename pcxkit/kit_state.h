// What the kit's operations share between their files: the display type
// KitSetDisplay chose and the buffer that holds a piece of a scan line.
#pragma once
#include <cstdint>

#include <cstddef>

#include "pcxkit/display_types.h"
#include "pcxkit/kit.h"
#include "pcxkit/pcx_header.h"
#include "pcxkit/rle.h"
#include "pcxkit/scratch.h"
#include "pcxkit/screen_reader.h"
#include "pcxkit/vesa.h"

namespace pcxkit {

extern "C" bool kitChosen;  // false until KitSetDisplay succeeds
extern "C" DisplayType kitType;
extern "C" VesaWindow kitWindow;

// A piece of one plane of one scan line (see KitSaveWindow): what is not
// encoded where it lies in video memory (a shifted window, a last byte's
// pixels inside it, the line's padding).  One byte more for the byte a
// shifted read takes in after the piece's last.  Between calls it may hold
// the caller's palette, which sets its size.
constexpr uint16_t kPieceBytes = kKitIdleBufferBytes;
extern "C" uint8_t kitPiece[kPieceBytes + 1];

// The layout a display type number stands for: the table's row, or the
// VESA mode in force; false for a number that is none, or for the VESA
// type while no usable VESA mode is in force.
extern "C" bool DescribeLayout(int16_t displayType, DisplayType& type, VesaWindow& window);
// The screen a display type number shows now: DescribeLayout, then
// FindShownScreen (shown_screen.h), which sets kitShown; false when either
// refuses.  The DOS build has the two in one routine (pcxkit/pc/kit.S).
extern "C" bool Describe(int16_t displayType, DisplayType& type, VesaWindow& window);

// The zero-terminated copy of a counted file name, in the scratch buffer;
// false for a name that is empty or longer than kLongestName.
bool CopyName(const uint8_t* countedName);

}  // namespace pcxkit
