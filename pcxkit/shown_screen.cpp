// FindShownScreen and Describe.  The DOS build has them in assembly
// (pcxkit/pc/shown_screen.S), as they are resident in KLIX; this is their
// meaning, for the host build and the unit tests.
#include "pcxkit/shown_screen.h"

#include "pcxkit/graphics_controller.h"
#include "pcxkit/kit_state.h"
#include "platform/vga_ports.h"
#include "platform/bda.h"
#include "platform/bios.h"
#include "platform/farmem.h"
#include "platform/ports.h"

namespace pcxkit {

ShownScreen kitShown;

namespace {

constexpr uint32_t kPlaneBytes = 0x10000;
constexpr uint8_t kCrtcRegisters = vga::kLineCompare + 1;

// A VGA's CRT controller registers 00h to the line compare, at the base
// 40:63 names: that base, or 0 for a base that is neither of the two, which
// is no VGA's (other ports there belong to other devices).  Each index goes
// back as soon as its registers are read.
uint16_t ReadCrtc(uint8_t (&cr)[kCrtcRegisters]) {
  uint16_t crtc = farmem::PeekWord(bda::kSegment, bda::kCrtcPort);
  if (crtc != vga::kColorCrtc && crtc != vga::kMonoCrtc) return 0;
  uint8_t crtcIndex = ports::In(crtc);
  for (uint8_t i = 0; i < kCrtcRegisters; ++i) {
    ports::Out(crtc, i);
    cr[i] = ports::In(static_cast<uint16_t>(crtc + 1));
  }
  ports::Out(crtc, crtcIndex);
  return crtc;
}

// The VGA's registers, in the mode the screen shows: the screen of a
// 256-colour or 16-colour type in the CRTC's words.
bool ReadVgaGeometry(DisplayType& type, VesaWindow& window, ShownScreen& shown) {
  uint8_t cr[kCrtcRegisters];
  uint16_t crtc = ReadCrtc(cr);
  if (crtc == 0) return false;
  uint8_t sequencerIndex = ports::In(vga::kSequencerIndex);
  ports::Out(vga::kSequencerIndex, vga::kClockingMode);
  uint8_t clocking = ports::In(vga::kSequencerData);
  ports::Out(vga::kSequencerIndex, vga::kMemoryMode);
  uint8_t memoryMode = ports::In(vga::kSequencerData);
  ports::Out(vga::kSequencerIndex, sequencerIndex);
  uint8_t graphicsIndex = ports::In(vga::kGraphicsIndex);
  uint8_t graphicsMode = ReadGraphics(vga::kGraphicsMode), misc = ReadGraphics(vga::kMiscellaneous);
  ports::Out(vga::kGraphicsIndex, graphicsIndex);
  uint16_t status = static_cast<uint16_t>(crtc + vga::kStatusFromCrtc);
  uint8_t modeControl = ReadAttributeControl(status, vga::kModeControl);
  uint8_t planeEnable = ReadAttributeControl(status, vga::kColorPlaneEnable) & vga::kAllPlanes;
  uint8_t pan = ReadAttributeControl(status, vga::kPixelPanning);

  uint8_t crtcMode = cr[vga::kCrtcMode], underline = cr[vga::kUnderline], maxScan = cr[vga::kMaxScanLine],
          overflow = cr[vga::kOverflow];
  if (!(modeControl & vga::kAttributeGraphics) || (clocking & vga::kClockingChecked) != vga::kEightDotClocks ||
      (graphicsMode & vga::kOddEvenShifts) || (misc & vga::kMiscChecked) != vga::kMiscGraphicsAtA000 ||
      (crtcMode & vga::kCrtcModeChecked) != vga::kPlainRows || (underline & vga::kCountByFour) || cr[vga::kOffset] == 0)
    return false;
  // Lines 0 to the vertical display end are shown; a line compare inside
  // them starts a split screen from address 0.
  uint16_t displayEnd = static_cast<uint16_t>(cr[vga::kVerticalDisplayEnd] | (overflow & vga::kDisplayEndBit8) << 7 |
                                              (overflow & vga::kDisplayEndBit9) << 3);
  uint16_t lineCompare =
      static_cast<uint16_t>(cr[vga::kLineCompare] | (overflow & vga::kLineCompareBit8) << 4 | (maxScan & vga::kLineCompareBit9) << 3);
  if (lineCompare < displayEnd) return false;
  uint16_t rowLines = static_cast<uint16_t>(((maxScan & vga::kRowScanLines) + 1) << ((maxScan & vga::kDoubleScan) ? 1 : 0));
  uint16_t lines = static_cast<uint16_t>(displayEnd + 1);
  if (lines % rowLines) return false;

  uint16_t clocks = static_cast<uint16_t>(cr[vga::kHorizontalDisplayEnd] + 1);
  uint32_t start = static_cast<uint32_t>(cr[vga::kStartHigh]) << 8 | cr[vga::kStartLow];
  uint16_t lineBytes = static_cast<uint16_t>(cr[vga::kOffset] * 2);  // byte addresses
  bool chained = memoryMode & vga::kChain4;
  bool doublewords = underline & vga::kDoublewordAddresses;
  bool bytes = !doublewords && (crtcMode & vga::kByteAddresses);
  uint16_t width;
  uint32_t shownBytes;
  if (modeControl & vga::kAttributeEightBitPixels) {
    // Two dots a pixel, four pixels a character clock; the panning counts
    // dots.  Chain 4 spreads the CPU's bytes over the planes as the CRTC's
    // doubleword addresses read them; without it every plane holds every
    // fourth pixel at byte addresses.
    if (type.memory != VideoMemory::Linear || !(graphicsMode & vga::kColorShift) || planeEnable != vga::kAllPlanes || (pan & 1) ||
        pan > 6 || (chained ? !doublewords : !bytes))
      return false;
    shown.pan = static_cast<uint8_t>(pan >> 1);
    width = static_cast<uint16_t>(clocks * 4);
    if (chained) {
      start *= 4;
      lineBytes = static_cast<uint16_t>(lineBytes * 4);
      shownBytes = static_cast<uint32_t>(width) + shown.pan;
    } else {
      type.memory = VideoMemory::Unchained;
      shownBytes = (static_cast<uint32_t>(width) + shown.pan + 3) >> 2;
    }
  } else {
    // The blink bit, which the BIOS sets in mode 0Fh, is taken as the
    // emulators show it in graphics modes: no blinking.
    if (type.memory != VideoMemory::Planar || (graphicsMode & vga::kColorShift) || chained || !bytes || pan > 7)
      return false;
    shown.pan = pan;
    shown.planeMask = planeEnable;
    width = static_cast<uint16_t>(clocks * 8);
    shownBytes = (static_cast<uint32_t>(width) + pan + 7) >> 3;
  }
  uint16_t height = static_cast<uint16_t>(lines / rowLines);
  if (width > kWidestScreen || start + static_cast<uint32_t>(height - 1) * lineBytes + shownBytes > kPlaneBytes)
    return false;
  type.width = width;
  type.height = height;
  window.lineBytes = lineBytes;
  shown.start = start;
  return true;
}

}  // namespace

bool FindShownScreen(DisplayType& type, VesaWindow& window) {
  ShownScreen shown{0, 0, vga::kAllPlanes, bios::VesaDacBits() == 8};
  bool known = true;
  if (type.chipset == Chipset::Vesa) {
    uint16_t lineBytes = bios::VesaLineBytes();
    if (lineBytes != 0) {
      // A line the BIOS says is shorter than its pixels is not believed.
      if (lineBytes < RowBytes(type)) known = false;
      window.lineBytes = lineBytes;
    }
    uint16_t x, y;
    if (bios::VesaDisplayStart(&x, &y)) {
      bool planar = type.memory == VideoMemory::Planar;
      uint32_t first = planar ? x >> 3 : type.memory == VideoMemory::Direct ? x * kitDirect.pixelBytes : x;
      shown.start = static_cast<uint32_t>(y) * window.lineBytes + first;
      if (planar) shown.pan = static_cast<uint8_t>(x & 7);
    }
  } else if (type.chipset == Chipset::None &&
             (type.memory == VideoMemory::Planar || type.memory == VideoMemory::Linear)) {
    if (GraphicsRegistersReadBack())
      known = ReadVgaGeometry(type, window, shown);
    else
      shown.start = farmem::PeekWord(bda::kSegment, bda::kPageOffset);
  } else if (GraphicsRegistersReadBack()) {
    // The CGA's modes on a VGA, and the chipsets' own modes: their layout
    // is the table's, read from offset 0, so a screen the CRTC start
    // address shows from anywhere else is refused.
    uint8_t cr[kCrtcRegisters];
    known = ReadCrtc(cr) != 0 && cr[vga::kStartHigh] == 0 && cr[vga::kStartLow] == 0;
  }
  kitShown = shown;
  return known;
}

bool Describe(int16_t displayType, DisplayType& type, VesaWindow& window) {
  return DescribeLayout(displayType, type, window) && FindShownScreen(type, window);
}

}  // namespace pcxkit
