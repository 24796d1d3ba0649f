// KitWritePalette: the screen's colours into a picture KitSaveWindow wrote.
// The DOS build has it in assembly (pcxkit/pc/write_palette.S), as it is
// resident in KLIX; this is its meaning, for the host build and the unit
// tests.
#include "pcxkit/kit.h"
#include "pcxkit/kit_state.h"
#include "pcxkit/palette.h"
#include "pcxkit/palette_registers.h"
#include "pcxkit/pcx_header.h"
#include "pcxkit/scratch.h"
#include "platform/vga_ports.h"
#include "platform/dos.h"
#include "platform/ports.h"

namespace pcxkit {

namespace {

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
