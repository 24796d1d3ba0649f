// The screen reader, its row reads and the SVGA banks (screen_reader.S,
// read_plane_row.S, svga_banks.S) against their C++.
#include <algorithm>
#include <cstring>
#include <random>

// The DOS build's own layout of the reader, as the assembly reads it.
#include "asm_offsets.h"
#include "pcxkit/screen_reader.h"
#include "pcxkit/shown_screen.h"
#include "pcxkit/svga_banks.h"
#include "pcxkit/vesa.h"
#include "platform/vga_ports.h"
#include "platform/sim/machine.h"
#include "tests/unit/asm/cases.h"
#include "tests/unit/asm/image.h"
#include "tests/unit/asm/machines.h"
#include "tests/unit/asm/routines.h"

namespace asmcheck {
namespace {

using namespace pcxkit;
namespace r = routine;

// ---------------------------------------------------------------------------
// svga_banks.S, screen_reader.S and read_plane_row.S: a screen read row by
// row, piece by piece, as KitSaveWindow reads it.

constexpr uint16_t kReaderBytes = READER_BYTES;
// A screen shown from the first byte, every plane.
constexpr ShownScreen kWholeScreen{0, 0, 0x0F, false};

struct RowRead {
  uint8_t plane;
  uint16_t y, x, width, bytesPerLine;
};

// The reader past its type pointer, its padding byte (5) left out.
std::string ReaderText(std::string bytes) {
  bytes[5] = 0;
  return Hex(bytes.substr(4, 26)) + "; ";
}

std::string CppReaderText(const ScreenReader& reader) {
  std::string bytes(30, '\0');
  bytes[4] = static_cast<char>(reader.page);
  std::memcpy(&bytes[6], &reader.segment, 2);
  std::memcpy(&bytes[8], &reader.rowBytes, 2);
  std::memcpy(&bytes[10], &reader.planes, 4);
  std::memcpy(&bytes[14], &reader.banks, 16);
  return ReaderText(bytes);
}

// Each row mapped in place where it can be, then read into OUT: what both
// calls give, as text.
std::string AsmRowReads(Emulator& e, uint16_t reader, uint16_t out, const std::vector<RowRead>& reads) {
  std::string text;
  uint16_t span = e.Reserve(sizeof(VideoSpan));
  for (const RowRead& read : reads) {
    e.Write(span, "\xEE\xEE\xEE\xEE\xEE\xEE", sizeof(VideoSpan));
    bool mapped = e.Call(r::kMapPlaneRow, {reader, read.plane, read.y, read.x, read.width, span}) & 0xFF;
    text += mapped ? "mapped " + Hex(e.Read(span, sizeof(VideoSpan))) + " " : "not mapped ";
    e.Call(r::kReadPlaneRow, {reader, read.plane, read.y, read.x, read.width, read.bytesPerLine, out});
    text += Hex(e.Read(out, read.bytesPerLine + 2)) + " ";
  }
  return text;
}

std::string CppRowReads(ScreenReader& reader, uint8_t* out, const std::vector<RowRead>& reads) {
  std::string text;
  for (const RowRead& read : reads) {
    VideoSpan span;
    std::memset(&span, 0xEE, sizeof span);
    bool mapped = MapPlaneRow(reader, read.plane, read.y, read.x, read.width, span);
    text += mapped ? "mapped " + Hex(&span, sizeof span) + " " : "not mapped ";
    ReadPlaneRow(reader, read.plane, read.y, read.x, read.width, read.bytesPerLine, out);
    text += Hex(out, read.bytesPerLine + 2u) + " ";
  }
  return text;
}

// The reads go by the shown screen that Describe leaves in kitShown: the
// first byte, the panning and the planes shown are set alike on both sides.
TwinCase ReadsCase(const std::string& screen, std::function<void()> build, const DisplayType& type,
                   const VesaWindow& window, uint8_t page, std::vector<RowRead> reads, const ShownScreen& shown) {
  std::string input = screen + ", page " + std::to_string(page) + ", " + std::to_string(reads.size()) +
                      " row reads, shown " + Hex(&shown, sizeof shown);
  return TwinCase{
      input, std::move(build),
      [=](Emulator& e) {
        e.Write(SymbolAddress(r::kKitShown), &shown, sizeof shown);
        uint16_t t = e.Put(&type, sizeof type), w = e.Put(&window, sizeof window);
        uint16_t reader = e.Reserve(kReaderBytes, 0xEE), out = e.Reserve(200, 0xEE);
        // The reader's padding as the C++ leaves it does not count.
        e.Call(r::kBeginScreenReads, {t, w, page, reader});
        std::string text = ReaderText(e.Read(reader, kReaderBytes));
        text += AsmRowReads(e, reader, out, reads);
        text += ReaderText(e.Read(reader, kReaderBytes));
        e.Call(r::kEndScreenReads, {reader});
        return text;
      },
      [=] {
        kitShown = shown;
        ScreenReader reader;
        std::memset(&reader, 0xEE, sizeof reader);
        uint8_t out[200];
        std::memset(out, 0xEE, sizeof out);
        BeginScreenReads(type, window, page, reader);
        std::string text = CppReaderText(reader);
        text += CppRowReads(reader, out, reads);
        text += CppReaderText(reader);
        EndScreenReads(reader);
        return text;
      }};
}

std::vector<RowRead> RandomReads(const DisplayType& type, uint16_t lineBytes, std::mt19937& random, int count) {
  std::vector<RowRead> reads;
  const bool packed = type.memory == VideoMemory::Linear || type.memory == VideoMemory::Banked;
  for (int i = 0; i < count; ++i) {
    RowRead read;
    read.plane = static_cast<uint8_t>(random() % type.planes);
    read.y = static_cast<uint16_t>(i == 0 ? type.height - 1 : random() % type.height);
    read.x = static_cast<uint16_t>(i == 1 ? 0 : random() % type.width);
    uint16_t room = static_cast<uint16_t>(type.width - read.x);
    uint16_t widest = static_cast<uint16_t>(packed ? 160 : 1200);
    read.width = static_cast<uint16_t>(1 + random() % std::min<uint16_t>(room, widest));
    uint16_t bytes = packed ? read.width : static_cast<uint16_t>((read.width * type.bitsPerPixel + 7) / 8);
    read.bytesPerLine = static_cast<uint16_t>(bytes + (bytes & 1) + (random() % 3 == 0 ? 2 : 0));
    if (read.bytesPerLine > 190) read.bytesPerLine = static_cast<uint16_t>(bytes + (bytes & 1));
    if (read.bytesPerLine > 190) continue;
    reads.push_back(read);
  }
  // No pixels at all, at an odd bit: a line of padding.
  reads.push_back(RowRead{0, 1, static_cast<uint16_t>(type.width / 2 + 3), 0, 2});
  // A piece ending at the line's last byte of a banked screen: the bank
  // boundary inside one row read.
  if (type.memory == VideoMemory::Banked) {
    const uint32_t rowBytes = lineBytes ? lineBytes : RowBytes(type);
    const uint16_t y = static_cast<uint16_t>(0x10000 / rowBytes);
    const uint32_t x = 0x10000 % rowBytes;  // the bank's end lies in row y at x
    if (x >= 40 && x + 40 <= type.width) reads.push_back(RowRead{0, y, static_cast<uint16_t>(x - 40), 80, 80});
  }
  return reads;
}

// A direct-colour VESA screen read as the kit reads it: the VESA reader
// first, which describes its pixels in kitDirect, then the row reads of
// each of the picture's three planes (red, green, blue).
TwinCase DirectReadsCase(const pcxtest::VesaMode& mode, uint32_t seed, std::vector<RowRead> reads) {
  std::string input = "direct-colour VESA mode " + std::to_string(mode.number) + " of " +
                      std::to_string(mode.bitsPerPixel) + " bits, " + std::to_string(reads.size()) + " row reads";
  return TwinCase{
      input, [mode, seed] { BuildVesaScreen(mode, seed); },
      [=](Emulator& e) {
        e.Write(SymbolAddress(r::kKitShown), &kWholeScreen, sizeof kWholeScreen);
        uint16_t screen = e.Reserve(VESA_SCREEN_SIZE), info = e.Reserve(256);
        e.Call(r::kReadVesaScreen, {screen, info});
        uint16_t reader = e.Reserve(kReaderBytes, 0xEE), out = e.Reserve(200, 0xEE);
        e.Call(r::kBeginScreenReads, {static_cast<uint16_t>(screen + SCREEN_TYPE),
                                     static_cast<uint16_t>(screen + SCREEN_WINDOW), 0, reader});
        std::string text = ReaderText(e.Read(reader, kReaderBytes));
        text += AsmRowReads(e, reader, out, reads);
        e.Call(r::kEndScreenReads, {reader});
        return text;
      },
      [=] {
        kitShown = kWholeScreen;
        uint8_t info[256];
        VesaScreen screen = ReadVesaScreen(info);
        ScreenReader reader;
        std::memset(&reader, 0xEE, sizeof reader);
        uint8_t out[200];
        std::memset(out, 0xEE, sizeof out);
        BeginScreenReads(screen.type, screen.window, 0, reader);
        std::string text = CppReaderText(reader);
        text += CppRowReads(reader, out, reads);
        EndScreenReads(reader);
        return text;
      }};
}

std::vector<TwinCase> ReaderCases() {
  std::vector<TwinCase> cases;
  std::mt19937 random(Seed(1995));
  const VesaWindow plain{vga::kGraphicsSegment, 0, 1, 0};
  for (int16_t t = 0; t < kDisplayTypeCount; ++t) {
    const DisplayType type = kDisplayTypes[t];
    for (Registers16 registers : {Registers16::Vga, Registers16::Ega}) {
      if (registers == Registers16::Ega && type.memory != VideoMemory::Planar) continue;
      const uint32_t seed = static_cast<uint32_t>(t * 3 + 100);
      auto build = [t, seed, registers] { BuildScreen(t, seed, registers); };
      std::string screen = TypeName(t) + (registers == Registers16::Ega ? " on an EGA" : "");
      cases.push_back(ReadsCase(screen, build, type, plain, 0, RandomReads(type, 0, random, 12), kWholeScreen));
      if (type.pages > 1)
        cases.push_back(ReadsCase(screen, build, type, plain, 1, RandomReads(type, 0, random, 6), kWholeScreen));
      // A moved, panned screen (the planar and 256-colour types, where the
      // registers give both), with some planes left out in 16 colours.
      if (type.memory == VideoMemory::Planar || type.memory == VideoMemory::Linear ||
          type.memory == VideoMemory::Banked) {
        ShownScreen moved{static_cast<uint32_t>(random() % 400), static_cast<uint8_t>(random() % 8),
                          static_cast<uint8_t>(type.memory == VideoMemory::Planar ? random() % 16 : 0x0F), false};
        cases.push_back(ReadsCase(screen + ", moved", build, type, plain, 0, RandomReads(type, 0, random, 8), moved));
      }
    }
  }
  // VESA modes with their own windows and line lengths.
  const auto& modes = VesaModes();
  for (size_t i = 0; i < 6; ++i) {
    const pcxtest::VesaMode mode = modes[i];
    const DisplayType type = pcxtest::VesaPaintType(mode);
    const bool onB = mode.windowA == 0;
    const VesaWindow window{vga::kGraphicsSegment, static_cast<uint8_t>(onB), static_cast<uint8_t>(64 / mode.granularityKb),
                            pcxtest::LineBytesOf(mode)};
    cases.push_back(ReadsCase("VESA mode " + std::to_string(mode.number) + " (case " + std::to_string(i) + ")",
                              [mode, i] { BuildVesaScreen(mode, static_cast<uint32_t>(i + 7)); }, type, window, 0,
                              RandomReads(type, window.lineBytes, random, 10), kWholeScreen));
  }
  for (const pcxtest::VesaMode& mode : modes) {
    if (mode.memoryModel != 6 || mode.bitsPerPixel <= 8) continue;
    std::vector<RowRead> reads;
    for (int i = 0; i < 10; ++i) {
      uint16_t x = static_cast<uint16_t>(random() % mode.width);
      uint16_t width = static_cast<uint16_t>(1 + random() % std::min<uint32_t>(160, mode.width - x));
      reads.push_back(RowRead{static_cast<uint8_t>(i % 3), static_cast<uint16_t>(random() % mode.height), x, width,
                              static_cast<uint16_t>(width + (width & 1))});
    }
    reads.push_back(RowRead{1, 7, 5, 0, 2});  // no pixels at all
    cases.push_back(DirectReadsCase(mode, static_cast<uint32_t>(mode.number), reads));
  }
  // The banks on their own: every chipset, every bank, from every state.
  for (Chipset chipset : {Chipset::None, Chipset::Tseng, Chipset::Paradise, Chipset::Video7, Chipset::Vesa}) {
    for (uint32_t seed = 0; seed < 6; ++seed) {
      const VesaWindow window{vga::kGraphicsSegment, static_cast<uint8_t>(seed % 2), static_cast<uint8_t>(seed % 3 ? 1 : 16), 0};
      std::vector<uint8_t> banks;
      for (int i = 0; i < 8; ++i) banks.push_back(static_cast<uint8_t>((seed * 5 + i * 3) % 16));
      banks.push_back(banks.back());  // the same bank again: nothing to move
      std::string input = "chipset " + std::to_string(int(chipset)) + ", seed " + std::to_string(seed);
      auto build = [chipset, seed] {
        sim::SvgaChip chip = static_cast<sim::SvgaChip>(static_cast<int>(chipset));
        sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, chip);
        FillAdapter(seed + 900);
        if (chipset == Chipset::Vesa) pcxtest::SetVesaMode(VesaModes()[seed % 3], 0x62);
      };
      cases.push_back(TwinCase{
          input, build,
          [=](Emulator& e) {
            uint16_t w = e.Put(&window, sizeof window), state = e.Reserve(sizeof(BankState), 0xEE);
            e.Call(r::kBeginBankedReads, {static_cast<uint32_t>(chipset), w, state});
            std::string out = Hex(e.Read(state, sizeof(BankState))) + "; ";
            for (uint8_t bank : banks) {
              e.Call(r::kSelectReadBank, {state, bank});
              out += Hex(e.Read(state, 2)) + " ";
            }
            e.Call(r::kEndBankedReads, {state});
            return out;
          },
          [=] {
            BankState state;
            std::memset(&state, 0xEE, sizeof state);
            BeginBankedReads(chipset, window, state);
            std::string out = Hex(&state, sizeof state) + "; ";
            for (uint8_t bank : banks) {
              SelectReadBank(state, bank);
              out += Hex(&state, 2) + " ";
            }
            EndBankedReads(state);
            return out;
          }});
    }
  }
  return cases;
}

}  // namespace

std::vector<CaseGroup> ReaderGroups() {
  return {{"svga_banks.S, screen_reader.S, read_plane_row.S", ReaderCases}};
}

}  // namespace asmcheck
