#include "pcxkit/adapter.h"

#include "pcxkit/graphics_controller.h"
#include "pcxkit/vga_ports.h"
#include "platform/bios.h"
#include "platform/farmem.h"
#include "platform/ports.h"

namespace pcxkit {

namespace {

constexpr uint8_t kTsengProbe = 0xA5;    // different banks in both halves
constexpr uint8_t kParadiseProbe = 0x5A;
constexpr uint8_t kMiscGraphics = 0x01;  // graphics controller index 06h
constexpr uint8_t kMemoryMapShift = 2;
constexpr uint8_t kAttributeGraphics = 0x01;
constexpr uint16_t kCrtcBase = 0x63;     // 40:63, 3B4h or 3D4h

bool IsTseng() {
  uint8_t saved = ports::In(vga::kTsengSegment);
  ports::Out(vga::kTsengSegment, kTsengProbe);
  bool keeps = ports::In(vga::kTsengSegment) == kTsengProbe;
  ports::Out(vga::kTsengSegment, saved);
  return keeps;
}

// PR0A takes a value only while PR5 holds the unlock code; another VGA's
// graphics controller has no such lock.
bool IsParadise() {
  uint8_t index = ports::In(vga::kGraphicsIndex);
  uint8_t lock = ReadGraphics(vga::kParadiseLock);
  WriteGraphics(vga::kParadiseLock, vga::kParadiseUnlocked);
  uint8_t bank = ReadGraphics(vga::kParadiseBankA);
  WriteGraphics(vga::kParadiseLock, 0);
  WriteGraphics(vga::kParadiseBankA, kParadiseProbe);
  bool lockedOut = ReadGraphics(vga::kParadiseBankA) != kParadiseProbe;
  WriteGraphics(vga::kParadiseLock, vga::kParadiseUnlocked);
  WriteGraphics(vga::kParadiseBankA, kParadiseProbe);
  bool unlockedIn = ReadGraphics(vga::kParadiseBankA) == kParadiseProbe;
  WriteGraphics(vga::kParadiseBankA, bank);
  WriteGraphics(vga::kParadiseLock, lock);
  ports::Out(vga::kGraphicsIndex, index);
  return lockedOut && unlockedIn;
}

}  // namespace

bool ChipsetPresent(Chipset chipset) {
  switch (chipset) {
    case Chipset::None: return true;
    case Chipset::Tseng: return IsTseng();
    case Chipset::Paradise: return IsParadise();
    case Chipset::Video7: return bios::IsVideoSevenBios();
    case Chipset::Vesa: return false;  // a VESA mode is read from the VESA BIOS, not from a row
  }
  return false;
}

uint16_t ShownTextSegment() {
  if (!GraphicsRegistersReadBack()) return 0;
  uint8_t index = ports::In(vga::kGraphicsIndex);
  uint8_t misc = ReadGraphics(vga::kMiscellaneous);
  ports::Out(vga::kGraphicsIndex, index);
  uint16_t status = static_cast<uint16_t>(farmem::PeekWord(bda::kSegment, kCrtcBase) + vga::kStatusFromCrtc);
  uint8_t modeControl = ReadAttributeControl(status, vga::kModeControl);
  if ((misc & kMiscGraphics) || (modeControl & kAttributeGraphics)) return 0;
  switch ((misc >> kMemoryMapShift) & 3) {
    case 2: return vga::kHerculesSegment;  // B000h, 32 KB
    case 3: return vga::kCgaSegment;       // B800h, 32 KB
    default: return 0;                     // text at A000h is no screen a DOS program shows
  }
}

}  // namespace pcxkit
