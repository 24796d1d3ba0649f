// BeginScreenReads and EndScreenReads.  The DOS build has them in assembly
// (pcxkit/pc/screen_reader.S): they are resident, and compiled 16-bit code
// is mostly operand-size prefixes.  This is their meaning, for the host
// build and the unit tests.
#include "pcxkit/screen_reader.h"

namespace pcxkit {

void BeginScreenReads(const DisplayType& type, const VesaWindow& window, uint8_t page, ScreenReader& reader) {
  reader.type = &type;
  reader.page = page;
  reader.segment = window.segment;
  reader.rowBytes = window.lineBytes ? window.lineBytes : RowBytes(type);
  if (type.memory == VideoMemory::Planar || type.memory == VideoMemory::Unchained) BeginPlaneReads(reader.planes);
  if (type.chipset != Chipset::None) BeginBankedReads(type.chipset, window, reader.banks);
}

// In the reverse order of BeginScreenReads: each gives back the index
// registers as the one before it found them.
void EndScreenReads(ScreenReader& reader) {
  if (reader.type->chipset != Chipset::None) EndBankedReads(reader.banks);
  if (reader.type->memory == VideoMemory::Planar || reader.type->memory == VideoMemory::Unchained)
    EndPlaneReads(reader.planes);
}

}  // namespace pcxkit
