// The kit's display type and buffers, and its small operations.  The DOS
// build has them in assembly (pcxkit/pc/kit.S), as they are resident in
// KLIX; this is their meaning, for the host build and the unit tests.
#include "pcxkit/kit.h"

#include <cstring>

#include "pcxkit/display_types.h"
#include "pcxkit/kit_state.h"
#include "pcxkit/palette.h"
#include "pcxkit/scratch.h"
#include "platform/vga_ports.h"
#include "pcxkit/vesa.h"

namespace pcxkit {

uint8_t kitScratch[kScratchBytes];

// The display type of the following calls, copied from the table or read
// from the VESA BIOS; kitChosen is false until KitSetDisplay succeeds.
bool kitChosen = false;
DisplayType kitType;
VesaWindow kitWindow;
DirectColour kitDirect;
uint8_t kitPiece[kPieceBytes + 1];
static_assert(kColorMapBytes <= kKitIdleBufferBytes);

// The zero-terminated copy of the file name lives in the scratch buffer:
// it is needed only to create or open the file, before the buffer takes
// the encoded bytes.
bool CopyName(const uint8_t* countedName) {
  static_assert(kLongestName + 1 <= kScratchBytes);
  char* fileName = reinterpret_cast<char*>(kitScratch);
  uint8_t length = countedName[0];
  if (length == 0 || length > kLongestName) return false;
  memcpy(fileName, countedName + 1, length);
  fileName[length] = '\0';
  return true;
}

bool DescribeLayout(int16_t displayType, DisplayType& type, VesaWindow& window) {
  if (displayType == kVesaDisplayType) {
    VesaScreen screen = ReadVesaScreen(kitScratch);
    type = screen.type;
    window = screen.window;
    return screen.kind == VesaScreenKind::Picture;
  }
  if (displayType < 0 || displayType >= kitTypeCount) return false;
  type = kDisplayTypes[displayType];
  window = VesaWindow{vga::kGraphicsSegment, 0, 1, 0};
  return true;
}

uint8_t* KitIdleBuffer() { return kitPiece; }

int16_t KitSetDisplay(int16_t displayType) {
  kitChosen = Describe(displayType, kitType, kitWindow);
  return kitChosen ? kKitDone : kBadDisplayType;
}

int16_t KitGetPalette(uint8_t* palette) {
  if (!kitChosen) return kBadDisplayType;
  return ReadScreenPalette(kitType, palette) ? kKitDone : kNoPalette;
}

}  // namespace pcxkit
