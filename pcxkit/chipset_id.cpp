#include "pcxkit/chipset_id.h"

#include "pcxkit/graphics_controller.h"
#include "platform/vga_ports.h"
#include "platform/bios.h"
#include "platform/ports.h"

namespace pcxkit {

namespace {

constexpr uint8_t kTsengProbe = 0xA5;    // different banks in both halves
constexpr uint8_t kParadiseProbe = 0x5A;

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

uint8_t Bit(Chipset chipset) { return static_cast<uint8_t>(1 << static_cast<uint8_t>(chipset)); }

}  // namespace

uint8_t IdentifyChipsets() {
  uint8_t found = 0;
  if (IsTseng()) found |= Bit(Chipset::Tseng);
  if (IsParadise()) found |= Bit(Chipset::Paradise);
  if (bios::IsVideoSevenBios()) found |= Bit(Chipset::Video7);
  return found;
}

}  // namespace pcxkit
