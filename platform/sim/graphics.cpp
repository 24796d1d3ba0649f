// The graphics adapter of the simulated PC: planes behind the read map
// select, the attribute controller and DAC read back through their ports,
// and the bank registers of the Tseng ET4000, Paradise and Video Seven
// chipsets, each as the hardware reference gives it.  Writes to video
// memory are not modelled: tests draw straight into the planes and banks.
#include <algorithm>

#include "platform/bda.h"
#include "platform/sim/internal.h"
#include "platform/vbe.h"
#include "platform/vga_ports.h"

namespace sim {

namespace {

// Keeps an adapter's registers as plain byte arrays in the machine's GraphicsAdapter and answers a
// program's port and video memory accesses from them. GraphicsPortOut stores what is written,
// ReadBankBase works out from those registers, or from the VESA window, which bank reads see, and
// GraphicsMemoryRead adds the offset in the window to it. The bios functions at the end use the
// same state. A test calls SetGraphicsAdapter first, because it clears every adapter field and
// gives the planes and banks their storage; registers, modes and pixels come after.
constexpr uint32_t kWindowStart = 0xA0000;
constexpr uint32_t kWindowSize = 0x10000;
constexpr uint32_t kBankedBytes = 0x800000;  // 8 MiB: up to 1280 x 1024 at 32 bits a pixel
constexpr uint32_t kPlaneBytes = 0x40000;

GraphicsAdapter& G() { return M().graphics; }

// The lock register, 0Fh, lies just past the range tested here, so a program can still write it to
// unlock the others.
bool ParadiseLocked(uint8_t index) {
  return G().chip == SvgaChip::Paradise && index >= vga::kParadiseBankA && index <= 0x0E &&
         (G().graphics[vga::kParadiseLock] & 0x07) != vga::kParadiseUnlocked;
}

bool Video7Locked(uint8_t index) {
  return G().chip == SvgaChip::Video7 && index >= 0x80 && !G().video7Extensions;
}

// The sum wraps at the 256 KiB of a plane: bank base 50000h with offset 0010h reads plane offset
// 10010h.
uint8_t PlanarRead(uint16_t windowOffset) {
  GraphicsAdapter& g = G();
  uint32_t offset = (ReadBankBase() + windowOffset) % kPlaneBytes;
  if (!(g.graphics[vga::kGraphicsMode] & vga::kReadModeCompare)) return g.planes[g.graphics[vga::kReadMapSelect] & 3][offset];
  // Read mode 1: a bit is set where every plane that counts matches the
  // colour compare register.
  uint8_t match = 0xFF;
  for (int plane = 0; plane < 4; ++plane) {
    // A plane whose bit is 0 in register 7 has no say; with all four bits 0 the result stays FFh.
    if (!(g.graphics[7] & (1 << plane))) continue;
    uint8_t wanted = (g.graphics[2] & (1 << plane)) ? 0xFF : 0x00;
    // The XOR leaves 1 where a bit differs, so its complement marks the matches: plane byte F0h
    // gives F0h when 1 is wanted and 0Fh when 0 is wanted.
    match &= static_cast<uint8_t>(~(g.planes[plane][offset] ^ wanted));
  }
  return match;
}

}  // namespace

void SetGraphicsAdapter(GraphicsMemory memory, SvgaChip chip, bool readsBack) {
  GraphicsAdapter& g = G();
  // Registers, VESA mode blocks, textMode and counters all go back to their defaults here, so
  // whatever a test set before this call is lost.
  g = GraphicsAdapter{};
  g.memory = memory;
  g.chip = chip;
  g.readsBack = readsBack;
  for (auto& plane : g.planes) plane.assign(kPlaneBytes, 0);
  g.video7Bios = chip == SvgaChip::Video7;
  g.vesaBios = chip == SvgaChip::Vesa;
  g.banked.assign(kBankedBytes, 0);
}

uint32_t ReadBankBase() {
  const GraphicsAdapter& g = G();
  switch (g.chip) {
    // The high four bits select the read bank in steps of 64 KiB: 35h gives 30000h. The low four
    // do not affect reads.
    case SvgaChip::Tseng: return static_cast<uint32_t>(g.tsengSegment >> 4) << 16;
    // Seven bits in steps of 4 KiB: 10h gives 10000h.
    case SvgaChip::Paradise: return static_cast<uint32_t>(g.graphics[vga::kParadiseBankA] & 0x7F) << 12;
    case SvgaChip::Video7: {
      // The bank number is put together from three registers: bit 0 from the page select, bit 1
      // from the miscellaneous output, bits 2 and 3 from the same bits of the high bank register.
      // Page select 1, the page bit set and 04h in the high register give 1 + 2 + 4 = 7, base
      // 70000h.
      uint32_t bank = (g.sequencer[vga::kVideo7PageSelect] & 1) | ((g.miscOutput & vga::kMiscPageBit) ? 2 : 0) |
                      ((g.sequencer[vga::kVideo7BankHigh] >> 2) & 3) << 2;
      return bank << 16;
    }
    case SvgaChip::Vesa: {
      // The mask drops flag bits that the current mode may carry, since the blocks are looked up
      // by the bare mode number.
      auto info = g.vesaModeInfo.find(g.vesaMode & vbe::kModeNumberBits);
      uint32_t granularity = vbe::kWholeBank;
      if (info != g.vesaModeInfo.end())
        granularity = reinterpret_cast<const vbe::ModeInfo*>(info->second.data())->granularityKb;
      // The position counts units of the mode's granularity in KiB: position 3 at 64 KiB gives
      // 30000h. Only window A decides what is read.
      return g.vesaWindow[0] * granularity * 1024;
    }
    case SvgaChip::None: return 0;
  }
  return 0;
}

namespace {

constexpr uint32_t kTextBufferStart = 0xB8000, kVideoEnd = 0xC0000;
constexpr uint8_t kOddEven = 0x10;

// No value means the address is left to plain memory. That covers B800h under map 3, and B000h to
// B7FFh under every map.
std::optional<uint8_t> TextModeRead(const GraphicsAdapter& g, uint32_t linear) {
  uint8_t map = static_cast<uint8_t>((g.graphics[6] >> 2) & 3);
  if (linear >= kWindowStart && linear < kWindowStart + kWindowSize) {
    if (map > 1 || (g.graphics[5] & kOddEven)) return 0xFF;
    return PlanarRead(static_cast<uint16_t>(linear - kWindowStart));
  }
  if (linear >= kTextBufferStart && linear < kVideoEnd && map != 3) return 0xFF;
  return std::nullopt;
}

}  // namespace

std::optional<uint8_t> GraphicsMemoryRead(uint32_t linear) {
  const GraphicsAdapter& g = G();
  // Has to precede the window test below, because in text mode the adapter also answers for
  // addresses from B8000h up.
  if (g.textMode && g.memory == GraphicsMemory::Planar) return TextModeRead(g, linear);
  if (g.memory == GraphicsMemory::Flat || linear < kWindowStart || linear >= kWindowStart + kWindowSize)
    return std::nullopt;
  uint16_t offset = static_cast<uint16_t>(linear - kWindowStart);
  if (g.memory == GraphicsMemory::Planar) return PlanarRead(offset);
  return g.banked[(ReadBankBase() + offset) % kBankedBytes];
}

// Both ranges exclude their end: one byte at 9FFFFh does not overlap, two bytes there do. In text
// mode the range runs on to C0000h to take in the text buffer.
bool GraphicsWindowOverlaps(uint32_t linear, uint32_t count) {
  uint32_t end = G().textMode ? kVideoEnd : kWindowStart + kWindowSize;
  return G().memory != GraphicsMemory::Flat && linear < end && kWindowStart < linear + count;
}

namespace {

struct VgaModeRegisters {
  uint8_t mode;
  uint8_t sequencer[4];  // 01h-04h
  uint8_t crtc[25];      // 00h-18h
  uint8_t graphics[2];   // 05h-06h
  uint8_t attribute[4];  // 10h-13h
};

// Values stand in register order, since LoadVgaRegisters copies them by position; the order of the
// rows themselves does not matter.
constexpr VgaModeRegisters kVgaModes[] = {
    {0x0D, {0x09, 0x0F, 0x00, 0x06},
     {0x2D, 0x27, 0x28, 0x90, 0x2B, 0x80, 0xBF, 0x1F, 0x00, 0xC0, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x14, 0x00, 0x96, 0xB9, 0xE3, 0xFF},
     {0x00, 0x05}, {0x01, 0x00, 0x0F, 0x00}},
    {0x0E, {0x01, 0x0F, 0x00, 0x06},
     {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0xC0, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x00, 0x96, 0xB9, 0xE3, 0xFF},
     {0x00, 0x05}, {0x01, 0x00, 0x0F, 0x00}},
    {0x0F, {0x01, 0x0F, 0x00, 0x06},
     {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x40, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x83, 0x85, 0x5D, 0x28, 0x0F, 0x63, 0xBA, 0xE3, 0xFF},
     {0x00, 0x05}, {0x0B, 0x00, 0x05, 0x00}},
    {0x10, {0x01, 0x0F, 0x00, 0x06},
     {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x40, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x83, 0x85, 0x5D, 0x28, 0x0F, 0x63, 0xBA, 0xE3, 0xFF},
     {0x00, 0x05}, {0x01, 0x00, 0x0F, 0x00}},
    {0x11, {0x01, 0x0F, 0x00, 0x06},
     {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00, 0x40, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0xEA, 0x8C, 0xDF, 0x28, 0x00, 0xE7, 0x04, 0xC3, 0xFF},
     {0x00, 0x05}, {0x01, 0x00, 0x0F, 0x00}},
    {0x12, {0x01, 0x0F, 0x00, 0x06},
     {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00, 0x40, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0xEA, 0x8C, 0xDF, 0x28, 0x00, 0xE7, 0x04, 0xE3, 0xFF},
     {0x00, 0x05}, {0x01, 0x00, 0x0F, 0x00}},
    {0x13, {0x01, 0x0F, 0x00, 0x0E},
     {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF},
     {0x40, 0x05}, {0x41, 0x00, 0x0F, 0x00}},
};

// The offsets 1, 0, 5 and 10h are the first register index of each array in VgaModeRegisters and
// must change together with it. Registers outside those ranges, such as the read map select, keep
// their values.
void LoadVgaRegisters(const VgaModeRegisters& mode) {
  GraphicsAdapter& g = G();
  std::copy(std::begin(mode.sequencer), std::end(mode.sequencer), g.sequencer.begin() + 1);
  std::copy(std::begin(mode.crtc), std::end(mode.crtc), g.crtc.begin());
  std::copy(std::begin(mode.graphics), std::end(mode.graphics), g.graphics.begin() + 5);
  std::copy(std::begin(mode.attribute), std::end(mode.attribute), g.attribute.begin() + 0x10);
}

}  // namespace

void SetVgaRegisters(uint8_t mode) {
  for (const VgaModeRegisters& row : kVgaModes)
    if (row.mode == mode) LoadVgaRegisters(row);
}

void SetUnchainedRegisters(Unchained geometry) {
  // Loads the whole of mode 13h first; done later, it would overwrite the changes below.
  SetVgaRegisters(0x13);
  GraphicsAdapter& g = G();
  g.sequencer[4] = 0x06;  // chain 4 off
  g.crtc[0x14] = 0x00;    // no doubleword addresses
  g.crtc[0x17] = 0xE3;    // byte addresses
  // Mode 13h has 41h here, which shows each row on two scan lines; 40h shows it on one, so 400
  // lines hold 400 rows instead of 200.
  if (geometry == Unchained::Mode320x400) g.crtc[0x09] = 0x40;
  // 320 x 240 keeps the doubled rows of mode 13h, so its 480 lines show 240 rows.
  if (geometry == Unchained::Mode320x240 || geometry == Unchained::Mode360x480) {
    static constexpr uint8_t kTiming[][2] = {{0x06, 0x0D}, {0x07, 0x3E}, {0x10, 0xEA}, {0x11, 0xAC},
                                             {0x12, 0xDF}, {0x15, 0xE7}, {0x16, 0x06}};
    for (const auto& [index, value] : kTiming) g.crtc[index] = value;
  }
  // Register 13h counts words: 2Dh is 45, so a row takes 90 bytes in each plane, and four planes
  // make 360 pixels. Register 09h becomes 40h to show all 480 rows.
  if (geometry == Unchained::Mode360x480) {
    static constexpr uint8_t kWide[][2] = {{0x00, 0x6B}, {0x01, 0x59}, {0x02, 0x5A}, {0x03, 0x8E},
                                           {0x04, 0x5E}, {0x05, 0x8A}, {0x09, 0x40}, {0x13, 0x2D}};
    for (const auto& [index, value] : kWide) g.crtc[index] = value;
  }
}

namespace {

// The CRT controller answers at the base the BIOS data area names.
bool IsCrtcPort(uint16_t port, uint16_t offset) {
  // The base is read from the BIOS data area on each call, so a test that changes that word moves
  // the CRTC ports at once.
  return port == static_cast<uint16_t>(Word(bda::kSegment, bda::kCrtcPort) + offset);
}

}  // namespace

std::optional<uint8_t> GraphicsPortIn(uint16_t port) {
  GraphicsAdapter& g = G();
  // Answered at both the colour and the monochrome address, and ahead of the readsBack test, so
  // that an EGA too has its next write to 3C0h taken as an index.
  if (port == vga::kColorCrtc + vga::kStatusFromCrtc || port == vga::kMonoCrtc + vga::kStatusFromCrtc) {
    g.attributeData = false;
    return 0x00;
  }
  // Tested before the range check below, which would turn the CRTC ports away.
  if (IsCrtcPort(port, 0) || IsCrtcPort(port, 1)) {
    if (!g.readsBack) return 0xFF;
    return IsCrtcPort(port, 0) ? g.crtcIndex : g.crtc[g.crtcIndex];
  }
  if (port < vga::kAttribute || port > vga::kGraphicsData) return std::nullopt;
  if (!g.readsBack) return 0xFF;
  switch (port) {
    case vga::kAttributeRead: return g.attribute[g.attributeIndex & 0x1F];
    case vga::kSequencerIndex: return g.sequencerIndex;
    case vga::kSequencerData:
      if (g.chip == SvgaChip::Video7 && g.sequencerIndex == vga::kVideo7Extensions) return g.video7Extensions ? 1 : 0;
      return Video7Locked(g.sequencerIndex) ? 0xFF : g.sequencer[g.sequencerIndex];
    case vga::kDacWriteIndex: return g.dacWriteIndex;
    case vga::kDacData: {
      uint8_t value = g.dac[g.dacReadIndex * 3 + g.dacPart];
      // After blue the index moves to the next colour, so a program can read the palette in one
      // run; as a byte it wraps from 255 to 0.
      if (++g.dacPart == 3) {
        g.dacPart = 0;
        ++g.dacReadIndex;
      }
      return value;
    }
    case vga::kMiscOutputRead: return g.miscOutput;
    case vga::kTsengSegment: return g.chip == SvgaChip::Tseng ? g.tsengSegment : 0xFF;
    case vga::kGraphicsIndex: return g.graphicsIndex;
    case vga::kGraphicsData: return ParadiseLocked(g.graphicsIndex) ? 0xFF : g.graphics[g.graphicsIndex];
    default: return 0xFF;
  }
}

bool GraphicsPortOut(uint16_t port, uint8_t value) {
  GraphicsAdapter& g = G();
  // Taken before the write so that the end of the function can tell whether it moved the read
  // bank. CRTC writes return early, as no chipset here takes its bank from them.
  uint32_t bankBefore = ReadBankBase();
  if (IsCrtcPort(port, 0)) {
    g.crtcIndex = value;
    return true;
  }
  if (IsCrtcPort(port, 1)) {
    g.crtc[g.crtcIndex] = value;
    return true;
  }
  switch (port) {
    case vga::kAttribute:
      // Writes alternate between index and data. The index keeps bit 5 as written, but only its
      // low five bits choose the register: 30h selects 10h.
      if (g.attributeData) g.attribute[g.attributeIndex & 0x1F] = value;
      else g.attributeIndex = value;
      g.attributeData = !g.attributeData;
      break;
    case vga::kMiscOutputWrite: g.miscOutput = value; break;
    case vga::kSequencerIndex: g.sequencerIndex = value; break;
    case vga::kSequencerData:
      if (g.chip == SvgaChip::Video7 && g.sequencerIndex == vga::kVideo7Extensions) {
        if (value == vga::kVideo7Enable) g.video7Extensions = true;
        if (value == vga::kVideo7Disable) g.video7Extensions = false;
      } else if (!Video7Locked(g.sequencerIndex)) {
        g.sequencer[g.sequencerIndex] = value;
      }
      break;
    // Reads and writes share one component counter, so choosing either index starts again at red.
    case vga::kDacReadIndex: g.dacReadIndex = value; g.dacPart = 0; break;
    case vga::kDacWriteIndex: g.dacWriteIndex = value; g.dacPart = 0; break;
    case vga::kDacData:
      // Unless the DAC is set to 8 bits the top two bits are lost: FFh is stored as 3Fh.
      g.dac[g.dacWriteIndex * 3 + g.dacPart] = g.vesaDacBits == 8 ? value : value & 0x3F;
      if (++g.dacPart == 3) {
        g.dacPart = 0;
        ++g.dacWriteIndex;
      }
      break;
    case vga::kTsengSegment:
      if (g.chip == SvgaChip::Tseng) g.tsengSegment = value;
      break;
    case vga::kGraphicsIndex: g.graphicsIndex = value; break;
    case vga::kGraphicsData:
      // A write to a locked register is dropped, yet the port still counts as handled.
      if (!ParadiseLocked(g.graphicsIndex)) g.graphics[g.graphicsIndex] = value;
      break;
    default: return false;
  }
  // Counts a change of the base, not a write: selecting the same bank again adds nothing.
  if (ReadBankBase() != bankBefore) ++g.bankChanges;
  return true;
}

}  // namespace sim

namespace bios {

bool IsVideoSevenBios() { return sim::M().graphics.video7Bios; }

bool HasEgaBios() { return sim::M().graphics.egaBios; }

bool VesaCurrentMode(uint16_t* mode) {
  const sim::GraphicsAdapter& g = sim::M().graphics;
  if (!g.vesaBios) return false;
  *mode = g.vesaMode;
  return true;
}

// Copies a whole block, so INFO needs room for 256 bytes; on failure it is left untouched.
bool VesaModeInfo(uint16_t mode, uint8_t* info) {
  const sim::GraphicsAdapter& g = sim::M().graphics;
  auto found = g.vesaModeInfo.find(mode);
  if (!g.vesaBios || found == g.vesaModeInfo.end()) return false;
  std::copy(found->second.begin(), found->second.end(), info);
  return true;
}

uint16_t VesaWindowPosition(uint8_t window) { return sim::M().graphics.vesaWindow[window & 1]; }

uint16_t VesaLineBytes() {
  const sim::GraphicsAdapter& g = sim::M().graphics;
  return g.vesaBios ? g.vesaLineBytes : 0;
}

bool VesaDisplayStart(uint16_t* x, uint16_t* y) {
  const sim::GraphicsAdapter& g = sim::M().graphics;
  if (!g.vesaBios || !g.vesaAnswersStart) return false;
  *x = g.vesaStartX;
  *y = g.vesaStartY;
  return true;
}

// A width of 0 stands for a refused call and is reported as the 6 bits of a plain VGA DAC.
uint8_t VesaDacBits() {
  const sim::GraphicsAdapter& g = sim::M().graphics;
  return g.vesaBios && g.vesaDacBits ? g.vesaDacBits : 6;
}

// Every call counts as a window move, but only one that shifts window A's base counts as a bank
// change; moving window B never does.
void SetVesaWindowPosition(uint8_t window, uint16_t position) {
  sim::GraphicsAdapter& g = sim::M().graphics;
  uint32_t before = sim::ReadBankBase();
  g.vesaWindow[window & 1] = position;
  ++g.vesaWindowMoves;
  if (sim::ReadBankBase() != before) ++g.bankChanges;
}

}  // namespace bios
