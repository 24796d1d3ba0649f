// ShownTextSegment.  The DOS build has it in assembly (pcxkit/pc/adapter.S),
// as it is resident in KLIX; this is its meaning, for the host build and
// the unit tests.
#include "pcxkit/adapter.h"

#include "pcxkit/graphics_controller.h"
#include "platform/vga_ports.h"
#include "platform/bios.h"
#include "platform/farmem.h"
#include "platform/ports.h"

namespace pcxkit {

uint16_t ShownTextSegment() {
  if (!GraphicsRegistersReadBack()) return 0;
  uint8_t index = ports::In(vga::kGraphicsIndex);
  uint8_t misc = ReadGraphics(vga::kMiscellaneous);
  ports::Out(vga::kGraphicsIndex, index);
  uint16_t status = static_cast<uint16_t>(farmem::PeekWord(bda::kSegment, bda::kCrtcPort) + vga::kStatusFromCrtc);
  uint8_t modeControl = ReadAttributeControl(status, vga::kModeControl);
  if ((misc & kMiscGraphics) || (modeControl & kAttributeGraphics)) return 0;
  // Text at A000h is no screen a DOS program shows.
  if (!(misc & kMapAboveA000)) return 0;
  return static_cast<uint16_t>(vga::kGraphicsSegment + (misc & kMemoryMap) * kMapSegmentsPerBit);
}
static_assert(vga::kGraphicsSegment + kMapAboveA000 * kMapSegmentsPerBit == vga::kHerculesSegment &&
              vga::kGraphicsSegment + kMemoryMap * kMapSegmentsPerBit == vga::kCgaSegment);

}  // namespace pcxkit
