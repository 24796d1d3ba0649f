#include "pcxkit/adapter.h"

#include "pcxkit/graphics_controller.h"
#include "platform/vga_ports.h"
#include "platform/bios.h"
#include "platform/farmem.h"
#include "platform/ports.h"

namespace pcxkit {

namespace {

constexpr uint8_t kMiscGraphics = 0x01;  // graphics controller index 06h
constexpr uint8_t kAttributeGraphics = 0x01;
// The memory map (bits 2-3): 0 and 1 are A000h, 2 is B000h, 3 is B800h, so
// the map's bits times 200h are the segment's distance from A000h.
constexpr uint8_t kMemoryMap = 0x0C;
constexpr uint8_t kMapAboveA000 = 0x08;
constexpr uint16_t kMapSegmentsPerBit = 0x200;

}  // namespace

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
