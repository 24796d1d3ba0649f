#include "pcxkit/adapter.h"

#include "pcxkit/graphics_controller.h"
#include "pcxkit/vga_ports.h"
#include "platform/bios.h"
#include "platform/farmem.h"
#include "platform/ports.h"

namespace pcxkit {

namespace {

constexpr uint8_t kMiscGraphics = 0x01;  // graphics controller index 06h
constexpr uint8_t kMemoryMapShift = 2;
constexpr uint8_t kAttributeGraphics = 0x01;

}  // namespace

uint16_t ShownTextSegment() {
  if (!GraphicsRegistersReadBack()) return 0;
  uint8_t index = ports::In(vga::kGraphicsIndex);
  uint8_t misc = ReadGraphics(vga::kMiscellaneous);
  ports::Out(vga::kGraphicsIndex, index);
  uint16_t status = static_cast<uint16_t>(farmem::PeekWord(bda::kSegment, bda::kCrtcPort) + vga::kStatusFromCrtc);
  uint8_t modeControl = ReadAttributeControl(status, vga::kModeControl);
  if ((misc & kMiscGraphics) || (modeControl & kAttributeGraphics)) return 0;
  switch ((misc >> kMemoryMapShift) & 3) {
    case 2: return vga::kHerculesSegment;  // B000h, 32 KB
    case 3: return vga::kCgaSegment;       // B800h, 32 KB
    default: return 0;                     // text at A000h is no screen a DOS program shows
  }
}

}  // namespace pcxkit
