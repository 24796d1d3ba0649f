#include "pcxkit/kit.h"

#include <cstring>

#include "pcxkit/display_types.h"
#include "pcxkit/kit_state.h"
#include "pcxkit/palette.h"
#include "pcxkit/palette_registers.h"
#include "pcxkit/pcx_header.h"
#include "pcxkit/rle.h"
#include "pcxkit/scratch.h"
#include "pcxkit/screen_reader.h"
#include "pcxkit/vga_ports.h"
#include "pcxkit/vesa.h"
#include "platform/dos.h"
#include "platform/ports.h"

namespace pcxkit {

uint8_t kitScratch[kScratchBytes];

// The display type of the following calls, copied from the table or read
// from the VESA BIOS; kitChosen is false until KitSetDisplay succeeds.
bool kitChosen = false;
DisplayType kitType;
VesaWindow kitWindow;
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

namespace {

// The type a display type number stands for; false for a number that is
// none, or for the VESA type while no usable VESA mode is in force.
bool Describe(int16_t displayType, DisplayType& type, VesaWindow& window) {
  if (displayType == kVesaDisplayType) {
    VesaScreen screen = ReadVesaScreen(kitScratch);
    type = screen.type;
    window = screen.window;
    return screen.kind == VesaScreenKind::Picture;
  }
  if (displayType < 0 || displayType >= kDisplayTypeCount) return false;
  type = kDisplayTypes[displayType];
  window = VesaWindow{vga::kGraphicsSegment, 0, 1, 0};
  return true;
}

// The trailer of a 256-colour picture: its mark, then the DAC's 256
// colours, a quarter at a time through the scratch buffer.
bool WriteDacTrailer(uint16_t file) {
  static constexpr uint8_t kMark = kTrailerMark;
  if (dos::Write(file, &kMark, 1) != 1) return false;
  constexpr uint16_t kColors = 64;
  static_assert(kColors * 3 <= kScratchBytes && 256 % kColors == 0);
  uint8_t writeIndex = ports::In(vga::kDacWriteIndex);
  bool written = true;
  for (uint16_t first = 0; first < 256 && written; first = static_cast<uint16_t>(first + kColors)) {
    ReadDac(static_cast<uint8_t>(first), kColors, kitScratch);
    written = dos::Write(file, kitScratch, kColors * 3) == kColors * 3;
  }
  // A program loading the DAC goes on where it was.
  ports::Out(vga::kDacWriteIndex, writeIndex);
  return written;
}

}  // namespace

uint8_t* KitIdleBuffer() { return kitPiece; }

int16_t KitSetDisplay(int16_t displayType) {
  kitChosen = Describe(displayType, kitType, kitWindow);
  return kitChosen ? kKitDone : kBadDisplayType;
}

int16_t KitGetPalette(uint8_t* palette) {
  if (!kitChosen) return kBadDisplayType;
  if (kitType.palette == PaletteSource::Dac) return kKitDone;  // read by KitWritePalette
  return ReadScreenPalette(kitType, palette) ? kKitDone : kNoPalette;
}

int16_t KitWritePalette(int16_t displayType, const uint8_t* countedName, const uint8_t* palette) {
  DisplayType type;
  VesaWindow window;
  if (!Describe(displayType, type, window)) return kBadDisplayType;
  uint16_t bytes = PaletteBytes(type);
  if (bytes == 0) return kNoPalette;
  if (!CopyName(countedName)) return kCannotOpen;
  int16_t handle = dos::OpenReadWrite(reinterpret_cast<char*>(kitScratch));
  if (handle < 0) return kCannotOpen;
  uint16_t file = static_cast<uint16_t>(handle);

  // The header goes into the scratch buffer, whose name is no longer
  // needed: the palette may lie in the line buffer.  The DAC's colours
  // pass through the scratch buffer after it.
  int16_t result = kKitDone;
  PcxHeader& header = *reinterpret_cast<PcxHeader*>(kitScratch);
  static_assert(sizeof(PcxHeader) <= kScratchBytes);
  if (dos::Read(file, &header, sizeof(PcxHeader)) != static_cast<int16_t>(sizeof(PcxHeader)) ||
      !HeaderFitsType(header, type)) {
    result = kNotOurPicture;
  } else if (type.palette == PaletteSource::Dac) {
    if (dos::Seek(file, 0, dos::SeekFrom::End) < 0 || !WriteDacTrailer(file)) result = kWriteFailed;
  } else {
    if (dos::Seek(file, kColorMapOffset, dos::SeekFrom::Start) < 0 ||
        dos::Write(file, palette, bytes) != static_cast<int16_t>(bytes))
      result = kWriteFailed;
  }
  dos::Close(file);
  return result;
}

}  // namespace pcxkit
