// What the kit's operations share between their files: the display type
// KitSetDisplay chose and the buffer that holds a piece of a scan line.
#pragma once
#include <cstdint>

#include <cstddef>

#include "pcxkit/display_types.h"
#include "pcxkit/kit.h"
#include "pcxkit/pc/kit_layout.h"
#include "pcxkit/pcx_header.h"
#include "pcxkit/rle.h"
#include "pcxkit/scratch.h"
#include "pcxkit/screen_reader.h"
#include "pcxkit/vesa.h"

namespace pcxkit {

extern bool kitChosen;  // false until KitSetDisplay succeeds
extern DisplayType kitType;
extern VesaWindow kitWindow;

// A piece of one plane of one scan line (see KitSaveWindow): what is not
// encoded where it lies in video memory (a shifted window, a last byte's
// pixels inside it, the line's padding).  One byte more for the byte a
// shifted read takes in after the piece's last.  Between calls it may hold
// the caller's palette, which sets its size.
constexpr uint16_t kPieceBytes = kKitIdleBufferBytes;
extern uint8_t kitPiece[kPieceBytes + 1];

// The DOS build's assembly kit (pcxkit/pc/kit.S, save_window.S,
// write_palette.S) knows these.
static_assert(kKitDone == KIT_DONE && kCannotCreate == KIT_CANNOT_CREATE && kWriteFailed == KIT_WRITE_FAILED &&
              kEmptyWindow == KIT_EMPTY_WINDOW && kBadDisplayType == KIT_BAD_DISPLAY_TYPE && kBadPage == KIT_BAD_PAGE &&
              kCannotOpen == KIT_CANNOT_OPEN && kNotOurPicture == KIT_NOT_OUR_PICTURE && kNoPalette == KIT_NO_PALETTE);
static_assert(kVesaDisplayType == VESA_DISPLAY_TYPE && kDisplayTypeCount == VESA_DISPLAY_TYPE &&
              kTrailerMark == TRAILER_MARK && sizeof(DisplayType) == TYPE_BYTES &&
              sizeof(VesaWindow) == WINDOW_BYTES);
static_assert(kLongestName == KIT_LONGEST_NAME && kPieceBytes == KIT_PIECE_BYTES && kScratchBytes == KIT_SCRATCH_BYTES);
static_assert(offsetof(DisplayType, width) == TYPE_WIDTH && offsetof(DisplayType, height) == TYPE_HEIGHT &&
              offsetof(DisplayType, pages) == TYPE_PAGES && offsetof(DisplayType, palette) == TYPE_PALETTE);
static_assert(sizeof(void*) != 4 ||
              (sizeof(ScreenReader) == READER_BYTES && sizeof(ByteSink) == SINK_BYTES &&
               offsetof(ByteSink, flush) == SINK_FLUSH && offsetof(ByteSink, handle) == SINK_HANDLE &&
               offsetof(ByteSink, failed) == SINK_FAILED));

// The type a display type number stands for; false for a number that is
// none, or for the VESA type while no usable VESA mode is in force.
bool Describe(int16_t displayType, DisplayType& type, VesaWindow& window);

// The zero-terminated copy of a counted file name, in the scratch buffer;
// false for a name that is empty or longer than kLongestName.
bool CopyName(const uint8_t* countedName);

}  // namespace pcxkit
