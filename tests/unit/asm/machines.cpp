#include "tests/unit/asm/machines.h"

#include <functional>

#include "platform/bda.h"
#include "platform/vga_ports.h"
#include "platform/sim/machine.h"
#include "tests/unit/asm/twin.h"
#include "tests/pcx/screen_painter.h"

namespace asmcheck {
namespace {



// The last screen built, kept: each case builds its machine twice, and
// neighbouring cases share a screen; painting is most of a case's time.
struct BuiltScreen {
  std::string key;
  std::vector<uint8_t> memory;
  sim::GraphicsAdapter graphics;
};

void BuildOnce(const std::string& key, const std::function<void()>& build) {
  static BuiltScreen last;
  sim::Machine& m = sim::M();
  if (last.key == key) {
    std::copy(last.memory.begin(), last.memory.end(), sim::WritableRange(0, sim::kMemoryBytes));
    m.graphics = last.graphics;
    return;
  }
  build();
  last.key = key;
  last.memory.assign(m.memory.begin(), m.memory.end());
  last.graphics = m.graphics;
}

}  // namespace

void PaintScreen(const pcxkit::DisplayType& type, uint32_t seed, uint8_t page, uint16_t lineBytes) {
  const int colors = 1 << (type.bitsPerPixel * type.planes);
  const uint32_t mix = Seed(seed) * 2654435761u;
  pcxtest::Paint(
      type,
      [colors, mix](int x, int y) {
        if (y % 16 < 3) return static_cast<uint8_t>((y / 16 + mix) % colors);  // long runs
        if (x < (y + static_cast<int>(mix % 97)) % 90) return static_cast<uint8_t>((colors - 1) & 0xC5);
        uint32_t h = (static_cast<uint32_t>(x) * 7 + static_cast<uint32_t>(y) * 3 + static_cast<uint32_t>(x / 5) + mix);
        return static_cast<uint8_t>(h % colors);
      },
      page, lineBytes);
}

void FillAdapter(uint32_t seed, Registers16 registers) {
  std::mt19937 random(Seed(seed));
  auto& g = sim::M().graphics;
  // The mode's own geometry stays (the attribute controller's mode bits,
  // colour plane enable and panning; the graphics mode's shift bits): the
  // shown screen is the painted one.
  const auto kept = g.attribute;
  const uint8_t keptMode = g.graphics[vga::kGraphicsMode];
  for (auto& value : g.attribute) value = static_cast<uint8_t>(random());
  g.attribute[vga::kModeControl] = static_cast<uint8_t>((kept[vga::kModeControl] & 0x7F) | (g.attribute[vga::kModeControl] & 0x80));
  g.attribute[vga::kColorPlaneEnable] = kept[vga::kColorPlaneEnable];
  g.attribute[vga::kPixelPanning] = kept[vga::kPixelPanning];
  for (auto& value : g.dac) value = static_cast<uint8_t>(random() & 63);
  g.attributeIndex = static_cast<uint8_t>(random() & 0x3F);
  g.dacReadIndex = static_cast<uint8_t>(random());
  g.dacWriteIndex = static_cast<uint8_t>(random());
  g.graphicsIndex = static_cast<uint8_t>(random() & 0x0F);
  g.sequencerIndex = static_cast<uint8_t>(random() & 0x07);
  g.graphics[vga::kReadMapSelect] = static_cast<uint8_t>(random() & 3);
  g.graphics[vga::kGraphicsMode] = static_cast<uint8_t>((random() & 0x0B) | (keptMode & 0x70));
  g.tsengSegment = static_cast<uint8_t>(random());
  g.graphics[vga::kParadiseBankA] = static_cast<uint8_t>(random() & 0x7F);
  g.graphics[vga::kParadiseLock] = static_cast<uint8_t>(random() & 1 ? vga::kParadiseUnlocked : 0x00);
  g.sequencer[vga::kVideo7PageSelect] = static_cast<uint8_t>(random() & 1);
  g.sequencer[vga::kVideo7BankHigh] = static_cast<uint8_t>(random());
  g.miscOutput = static_cast<uint8_t>(0x43 | (random() & vga::kMiscPageBit));
  g.readsBack = registers == Registers16::Vga;
  sim::SetByte(bda::kSegment, bda::kCgaModeSelect, static_cast<uint8_t>(random() & 0x3F));
  sim::SetByte(bda::kSegment, bda::kCgaColorSelect, static_cast<uint8_t>(random() & 0x3F));
}

void BuildVesaScreenNow(const pcxtest::VesaMode& mode, uint32_t seed);

void BuildScreen(int16_t type, uint32_t seed, Registers16 registers) {
  BuildOnce("type " + std::to_string(type) + " seed " + std::to_string(seed) + " " + std::to_string(int(registers)), [=] {
    const pcxkit::DisplayType& t = pcxkit::kDisplayTypes[type];
    PaintScreen(t, seed);
    for (uint8_t page = 1; page < t.pages && page < 2; ++page)
      if (t.memory != pcxkit::VideoMemory::CgaInterleaved) PaintScreen(t, seed + 77, page);
    FillAdapter(seed, registers);
  });
}

void BuildVesaScreen(const pcxtest::VesaMode& mode, uint32_t seed) {
  BuildOnce("VESA " + Hex(&mode, sizeof mode) + " seed " + std::to_string(seed), [=] { BuildVesaScreenNow(mode, seed); });
}

void BuildVesaScreenNow(const pcxtest::VesaMode& mode, uint32_t seed) {
  bool planar = mode.bitsPerPixel == 4;
  sim::SetGraphicsAdapter(planar ? sim::GraphicsMemory::Planar : sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
  pcxtest::SetVesaMode(mode, 0x62);
  if (mode.memoryModel == 6) {  // direct colour: every byte value is some pixel's
    std::mt19937 random(Seed(seed));
    uint32_t bytes = static_cast<uint32_t>(pcxtest::LineBytesOf(mode)) * mode.height;
    auto& banked = sim::M().graphics.banked;
    for (uint32_t i = 0; i < bytes && i < banked.size(); ++i) banked[i] = static_cast<uint8_t>(random());
  } else if (mode.bitsPerPixel == 4 || mode.bitsPerPixel == 8) {
    PaintScreen(pcxtest::VesaPaintType(mode), seed, 0, pcxtest::LineBytesOf(mode));
    // Painting prepares a fresh adapter: the mode goes in again.
    pcxtest::SetVesaMode(mode, 0x62);
  }
  FillAdapter(seed);
  // The window where the program left it.
  sim::M().graphics.vesaWindow = {static_cast<uint16_t>(seed % 3), 0};
}

const std::vector<pcxtest::VesaMode>& VesaModes() {
  static const std::vector<pcxtest::VesaMode> modes = {
      {0x101, 640, 480, 8, 4},                        // 640 x 480 x 256
      {0x103, 800, 600, 8, 4, 0, 4},                  // 4 KB granularity
      {0x105, 1024, 768, 8, 4, 1056},                 // lines with a gap
      {0x102, 800, 600, 4, 3},                        // planar 16 colours
      {0x104, 1024, 768, 4, 3, 0, 16, 0x00, 0x07},    // only window B readable
      {0x107, 1280, 1024, 8, 4},                      // the widest
      {0x110, 640, 480, 15, 6},                       // direct colour, 1:5:5:5
      {0x111, 640, 480, 16, 6, 1282},                 // 5:6:5, lines with a gap
      {0x112, 640, 480, 24, 6},                       // 8:8:8, pixels across banks
      {0x118, 1024, 768, 32, 6},                      // 8:8:8 in 32 bits
      {0x112, 640, 480, 8, 6},                        // direct colour of 8 bits: unusable
      {0x101, 640, 480, 8, 4, 0, 64, 0x05},           // window A not readable, no B
      {0x101, 640, 480, 8, 4, 0, 48},                 // granularity not a divisor of 64 KB
      {0x101, 640, 480, 8, 4, 0, 64, 0x07, 0, 0x19},  // VBE 1.0 without the resolution
      {0x108, 80, 60, 4, 0, 0, 64, 0x07, 0, 0x0F},    // text mode
      {0x101, 1600, 1200, 8, 4},                      // wider than the kit reads
  };
  return modes;
}

std::string TypeName(int16_t type) { return "display type " + std::to_string(type); }

}  // namespace asmcheck
