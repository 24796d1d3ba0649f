// The text picture's line drawer and glyph reader (text_draw.S,
// text_font.S) against their C++: cells of every character and attribute,
// 8- and 9-dot cells, blink and line graphics; fonts in plane 2 of a VGA
// and an EGA, and the CGA's ROM font with and without an int 1Fh table.
#include <cstring>
#include <random>

#include "pcxkit/text_font.h"
#include "pcxkit/text_picture.h"
#include "platform/sim/machine.h"
#include "tests/unit/asm/cases.h"
#include "tests/unit/asm/machines.h"
#include "tests/unit/asm/routines.h"

namespace asmcheck {
namespace {

using namespace pcxkit;
namespace r = routine;

// Real-mode linear address, segment times 16 plus offset, as sim::MemoryAt takes it.
constexpr uint32_t kRomFont = (static_cast<uint32_t>(kRomFontSegment) << 4) + kRomFontOffset;
constexpr uint16_t kUpperTableSegment = 0x9000;  // the CGA's int 1Fh table, when it has one

// Names the screen in a case's input. CompareTwins prints this text with a failure, and
// CompareGroup looks for ASMCHECK_ONLY in it.
std::string ScreenText(const TextScreen& s) {
  return std::to_string(s.columns) + " columns, cells of " + std::to_string(s.cellWidth) + " x " +
         std::to_string(s.cellHeight) + (s.planeFont ? (s.readsBack ? ", VGA font" : ", EGA font") : ", CGA font") +
         (s.lineGraphics ? ", line graphics" : "") + (s.blink ? ", blink" : "") + ", fonts at " +
         std::to_string(s.fontOffset[0]) + " and " + std::to_string(s.fontOffset[1]);
}

// The caller fixes the kind of font; the rest comes from the shared generator. A draw added here
// shifts those after it, and so changes the later cases.
TextScreen RandomScreen(std::mt19937& random, bool planeFont, bool readsBack) {
  TextScreen s{};
  s.segment = 0xB800;
  s.columns = static_cast<uint16_t>(random() % 3 == 0 ? (random() % 2 ? 132 : 1) : 1 + random() % kWidestTextScreen);
  s.rows = 25;
  // Only a font in plane 2 gets 9-dot cells or another height; the CGA's stays at 8 x 8, eight
  // bytes a character, as BuildFont lays it out.
  s.cellWidth = static_cast<uint8_t>(planeFont && random() % 2 ? 9 : 8);
  s.cellHeight = static_cast<uint8_t>(planeFont ? 1 + random() % kTallestCell : 8);
  s.planeFont = planeFont;
  s.readsBack = readsBack;
  s.lineGraphics = random() % 2;
  s.blink = random() % 2;
  // Offsets run from 0 to E000h in steps of 2000h: 3 * 4000h + 2000h is the highest. The two may
  // be equal.
  for (uint16_t& offset : s.fontOffset) offset = static_cast<uint16_t>((random() % 4) * 0x4000 + (random() % 2) * 0x2000);
  return s;
}

// Two bytes a cell, character then attribute, so 80 columns give 160 bytes. NULs may be among
// them: the string's length counts, not a terminator.
std::string RandomCells(std::mt19937& random, uint16_t columns) {
  std::string cells;
  for (uint16_t i = 0; i < columns; ++i) {
    // A quarter of the draws are forced into C0h to DFh, the characters whose ninth dot line
    // graphics treats apart; even draws would land there once in eight.
    uint8_t character = static_cast<uint8_t>(random() % 4 == 0 ? 0xC0 + random() % 0x20 : random());
    cells += static_cast<char>(character);
    cells += static_cast<char>(random());
  }
  return cells;
}

std::vector<TwinCase> DrawCases() {
  std::vector<TwinCase> cases;
  std::mt19937 random(Seed(437));
  for (int n = 0; n < 80; ++n) {
    const TextScreen screen = RandomScreen(random, n % 3 != 2, true);
    const std::string cells = RandomCells(random, screen.columns);
    std::string glyphs;
    for (uint16_t i = 0; i < screen.columns; ++i) glyphs += static_cast<char>(random() % 5 == 0 ? (random() % 2 ? 0xFF : 0) : random());
    const uint8_t plane = static_cast<uint8_t>(random() % 4);
    // Dots rounded up to whole bytes: 80 cells of 9 dots are 720 dots, 90 bytes; a single one is 9
    // dots, 2 bytes.
    const uint16_t bytes = static_cast<uint16_t>((screen.columns * screen.cellWidth + 7) / 8);
    // An odd count goes up to the next even one, and about one line in three gets 2 bytes more:
    // 132 cells of 9 dots need 149 bytes and get 150 or 152. This tail is compared too.
    const uint16_t bytesPerLine = static_cast<uint16_t>(bytes + (bytes & 1) + (random() % 3 == 0 ? 2 : 0));
    cases.push_back(TwinCase{
        ScreenText(screen) + ", plane " + std::to_string(plane) + ", " + std::to_string(bytesPerLine) + " bytes (case " +
            std::to_string(n) + ")",
        [] {},
        [=](Emulator& e) {
          uint16_t s = e.Put(&screen, sizeof screen), c = e.Put(cells), g = e.Put(glyphs);
          // Eight bytes of EEh past the line are returned with it, so a write beyond bytesPerLine
          // by one side alone shows.
          uint16_t out = e.Reserve(static_cast<uint16_t>(bytesPerLine + 8), 0xEE);
          e.Call(r::kDrawPlaneLine, {s, c, g, plane, bytesPerLine, out});
          return Hex(e.Read(out, bytesPerLine + 8u));
        },
        [=] {
          std::vector<uint8_t> out(bytesPerLine + 8u, 0xEE);
          DrawPlaneLine(screen, reinterpret_cast<const uint8_t*>(cells.data()),
                        reinterpret_cast<const uint8_t*>(glyphs.data()), plane, bytesPerLine, out.data());
          return Hex(out.data(), out.size());
        }});
  }
  return cases;
}

enum class FontAdapter { Vga, Ega, Cga, CgaWithoutTable };

// Runs before each side of a case, so it must give the same machine both times: the generator
// starts anew from the seed here.
void BuildFont(FontAdapter adapter, uint32_t seed) {
  std::mt19937 random(Seed(seed));
  sim::SetTextMode(3, 80, 24);
  auto& g = sim::M().graphics;
  if (adapter == FontAdapter::Cga || adapter == FontAdapter::CgaWithoutTable) {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Flat, sim::SvgaChip::None, false);
    // 128 characters of 8 bytes, the lower half; the table filled next serves characters 80h to
    // FFh.
    for (uint32_t i = 0; i < 128 * 8; ++i) sim::MemoryAt(kRomFont + i) = static_cast<uint8_t>(random());
    uint32_t table = static_cast<uint32_t>(kUpperTableSegment) << 4;
    for (uint32_t i = 0; i < 128 * 8; ++i) sim::MemoryAt(table + i) = static_cast<uint8_t>(random());
    sim::SetWord(0, kUpperFontVector, 0);
    // The table's bytes are in memory for both CGA kinds; only the vector, 0000:0000 here, tells a
    // PC without one.
    sim::SetWord(0, kUpperFontVector + 2, adapter == FontAdapter::Cga ? kUpperTableSegment : 0);
    return;
  }
  sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar, sim::SvgaChip::None, adapter == FontAdapter::Vga);
  g.textMode = true;
  for (auto& byte : g.planes[2]) byte = static_cast<uint8_t>(random());
  FillAdapter(seed, adapter == FontAdapter::Vga ? Registers16::Vga : Registers16::Ega);
  // The text mode's registers, as the program may have left them.
  g.sequencer[2] = static_cast<uint8_t>(random() % 2 ? 0x03 : 0x0F);
  g.sequencer[4] = static_cast<uint8_t>(random() % 2 ? 0x02 : 0x03);
  // Any of the four planes may be left selected for reading, so a reader has to select plane 2
  // itself. Differences() compares these registers after the call, so what it leaves in them
  // counts as well.
  g.graphics[4] = static_cast<uint8_t>(random() % 4);
  g.graphics[5] = static_cast<uint8_t>(random() % 2 ? 0x10 : 0x00);
  g.graphics[6] = static_cast<uint8_t>(random() % 2 ? 0x0E : 0x0A);
}

std::vector<TwinCase> FontCases() {
  std::vector<TwinCase> cases;
  std::mt19937 random(Seed(1981));
  for (FontAdapter adapter : {FontAdapter::Vga, FontAdapter::Ega, FontAdapter::Cga, FontAdapter::CgaWithoutTable}) {
    for (int n = 0; n < 12; ++n) {
      const bool plane = adapter == FontAdapter::Vga || adapter == FontAdapter::Ega;
      const TextScreen screen = RandomScreen(random, plane, adapter == FontAdapter::Vga);
      std::string cells = RandomCells(random, screen.columns);
      if (adapter == FontAdapter::CgaWithoutTable)  // the caller refuses a screen with upper characters then
        for (size_t i = 0; i < cells.size(); i += 2) cells[i] = static_cast<char>(cells[i] & 0x7F);
      const uint16_t count = n == 0 ? 0 : screen.columns;  // no cells at all, once
      const uint8_t line = static_cast<uint8_t>(random() % screen.cellHeight);
      // The adapter's value is at most 3, below 17, so no two cases share a seed: n = 2 on the EGA
      // gives 35.
      const uint32_t seed = static_cast<uint32_t>(n * 17 + static_cast<int>(adapter));
      cases.push_back(TwinCase{
          ScreenText(screen) + ", line " + std::to_string(line) + (adapter == FontAdapter::CgaWithoutTable ? ", no int 1Fh table" : "") +
              " (case " + std::to_string(n) + ")",
          [adapter, seed] { BuildFont(adapter, seed); },
          [=](Emulator& e) {
            // One glyph byte a cell, then four of EEh that show a write past the end, also when
            // count is 0.
            uint16_t s = e.Put(&screen, sizeof screen), c = e.Put(cells), glyphs = e.Reserve(count + 4u, 0xEE);
            e.Call(r::kReadGlyphLines, {s, c, count, line, glyphs});
            return Hex(e.Read(glyphs, count + 4u));
          },
          [=] {
            std::vector<uint8_t> glyphs(count + 4u, 0xEE);
            ReadGlyphLines(screen, reinterpret_cast<const uint8_t*>(cells.data()), count, line, glyphs.data());
            return Hex(glyphs.data(), glyphs.size());
          }});
    }
  }
  return cases;
}

}  // namespace

std::vector<CaseGroup> TextGroups() { return {{"text_draw.S", DrawCases}, {"text_font.S", FontCases}}; }

}  // namespace asmcheck
