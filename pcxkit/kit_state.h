// What the kit's operations share between their files: the display type
// KitSetDisplay chose and the buffer that holds a piece of a scan line.
#pragma once
#include <cstdint>

#include "pcxkit/display_types.h"
#include "pcxkit/kit.h"
#include "pcxkit/vesa.h"

namespace pcxkit {

extern bool kitChosen;  // false until KitSetDisplay succeeds
extern DisplayType kitType;
extern VesaWindow kitWindow;

// A piece of one plane of one scan line (see KitSaveWindow); one byte
// more for the byte a shifted read takes in after the piece's last.
// Between calls it may hold the caller's palette.
constexpr uint16_t kPieceBytes = kKitIdleBufferBytes;
extern uint8_t kitPiece[kPieceBytes + 1];
static_assert(kWidestScreen / 8 <= kPieceBytes);

// The zero-terminated copy of a counted file name, in the scratch buffer;
// false for a name that is empty or longer than kLongestName.
bool CopyName(const uint8_t* countedName);

}  // namespace pcxkit
