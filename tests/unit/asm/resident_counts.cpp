// resident_counts: the instructions the DOS build's resident assembly
// executes, counted in the emulator, for whole captures of the test
// screens (the DOS helpers' pattern) and for each routine within them.
// Unlike timings these counts do not depend on the machine or its load
// (`make bench` prints them beside DOSBox's timings).  A REP string
// instruction counts once for each repetition.
#include <unicorn/unicorn.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <cstdio>
#include <map>
#include <string>

#include "asm_offsets.h"
#include "klix/record.h"
#include "pcxkit/display_types.h"
#include "platform/bda.h"
#include "platform/keyboard.h"
#include "platform/ports.h"
#include "pcxkit/text_picture.h"
#include "platform/dos.h"
#include "platform/sim/machine.h"
#include "tests/pattern.h"
#include "tests/pcx/screen_painter.h"
#include "tests/unit/asm/emulator.h"
#include "tests/unit/asm/image.h"
#include "tests/unit/asm/machines.h"
#include "tests/unit/asm/routines.h"

namespace {

using namespace asmcheck;
namespace r = routine;

struct Screen {
  const char* name;
  int16_t type;  // a display type, or one of the two text captures
};
constexpr int16_t kRawText = -1;      // the raw image of the text buffer: the whole captures below count it
constexpr int16_t kTextPicture = -2;  // KLIX /P: the text drawn as a 16-colour picture

// A VGA's 80 x 25 text screen of 9 x 16 cells in the tests' own font.
pcxkit::TextScreen PaintText() {
  sim::SetTextMode(3, 80, 24);
  sim::SetByte(bda::kSegment, bda::kCharHeight, 16);
  auto& g = sim::M().graphics;
  sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar, sim::SvgaChip::None, true);
  g.textMode = true;
  for (uint32_t c = 0; c < 256; ++c)
    for (uint32_t line = 0; line < 32; ++line) g.planes[2][c * 32 + line] = testpattern::OwnGlyph(c, line);
  for (uint32_t row = 0; row < 25; ++row)
    for (uint32_t column = 0; column < 80; ++column) {
      sim::SetByte(0xB800, static_cast<uint16_t>((row * 80 + column) * 2), testpattern::OwnChar(row, column));
      sim::SetByte(0xB800, static_cast<uint16_t>((row * 80 + column) * 2 + 1), testpattern::OwnAttr(row, column));
    }
  for (uint32_t i = 0; i < 768; ++i) g.dac[i] = testpattern::DacPart(i / 3, i % 3);
  return pcxkit::TextScreen{0xB800, 0, 80, 25, 9, 16, true, true, true, false, {0, 0}};
}

// The assembly's part of a text picture, called as KitSaveTextPicture (the
// compiled C++ that leads it) calls it: each cell row's glyphs line by
// line, each line's four planes drawn and encoded, then the last flush.
uint64_t TextPicture(Emulator& e) {
  const pcxkit::TextScreen screen = PaintText();
  const uint16_t bytes = static_cast<uint16_t>((screen.columns * screen.cellWidth + 7) / 8);
  const uint16_t bytesPerLine = static_cast<uint16_t>(bytes + (bytes & 1));
  uint16_t s = e.Put(&screen, sizeof screen), cells = e.Reserve(2 * screen.columns);
  uint16_t glyphs = e.Reserve(screen.columns), line = e.Reserve(bytesPerLine);
  // The kit's work buffer, as KitSaveTextPicture hands it to its sink.
  uint16_t buffer = e.Reserve(KIT_SCRATCH_BYTES), sink = e.Reserve(SINK_BYTES);
  uint16_t capacity = KIT_SCRATCH_BYTES, handle = static_cast<uint16_t>(dos::Create("TEXT.PCX")), flush = SymbolAddress(r::kWriteToFile);
  e.Write(static_cast<uint16_t>(sink + SINK_BUFFER), &buffer, 2);
  e.Write(static_cast<uint16_t>(sink + SINK_CAPACITY), &capacity, 2);
  e.Write(static_cast<uint16_t>(sink + SINK_FLUSH), &flush, 2);
  e.Write(static_cast<uint16_t>(sink + SINK_HANDLE), &handle, 2);
  uint64_t count = 0;
  auto call = [&](const char* routine, const std::vector<uint32_t>& arguments) {
    e.Call(routine, arguments);
    count += e.lastInstructions;
  };
  for (uint16_t row = 0; row < screen.rows; ++row) {
    e.Write(cells, sim::Bytes(screen.segment, static_cast<uint16_t>(row * screen.columns * 2), 2u * screen.columns).data(),
            static_cast<uint16_t>(2 * screen.columns));
    for (uint8_t l = 0; l < screen.cellHeight; ++l) {
      call(r::kReadGlyphLines, {s, cells, screen.columns, l, glyphs});
      for (uint8_t plane = 0; plane < 4; ++plane) {
        call(r::kDrawPlaneLine, {s, cells, glyphs, plane, bytesPerLine, line});
        call(r::kEncodeBytes, {line, bytesPerLine, sink});
        call(r::kEndRun, {sink});
      }
    }
  }
  call(r::kFlushSink, {sink});
  return count;
}

constexpr uint16_t kRecord = REC_PSP_OFFSET;

void PaintPattern(const pcxkit::DisplayType& type) {
  uint16_t colors = static_cast<uint16_t>(1u << (type.bitsPerPixel * type.planes));
  pcxtest::Paint(type, [colors](int x, int y) {
    return testpattern::PatternColor(static_cast<uint32_t>(x), static_cast<uint32_t>(y), colors);
  });
  for (uint32_t i = 0; i < 768; ++i) sim::M().graphics.dac[i] = testpattern::DacPart(i / 3, i % 3);
}

// The hotkey pressed and the next tick serving it: the handlers' part of
// every capture, up to the pop-up's C++ (not in the image).
uint64_t PopUpEntry(Emulator& e) {
  for (int slot = SLOT_08; slot <= SLOT_28; ++slot) {
    sim::SetWord(kImageSegment, static_cast<uint16_t>(kRecord + REC_VECTORS + 4 * slot),
                 static_cast<uint16_t>(kChainOffset + slot));
    sim::SetWord(kImageSegment, static_cast<uint16_t>(kRecord + REC_VECTORS + 4 * slot + 2), kChainSegment);
  }
  dos::FarPointer inDos = sim::InDosByte();
  sim::SetWord(kImageSegment, kRecord + REC_INDOS, inDos.offset);
  sim::SetWord(kImageSegment, kRecord + REC_INDOS + 2, inDos.segment);
  sim::SetWord(kImageSegment, kRecord + REC_ERROR_MODE, static_cast<uint16_t>(inDos.offset - 1));
  sim::SetWord(kImageSegment, kRecord + REC_ERROR_MODE + 2, inDos.segment);
  sim::SetWord(kImageSegment, kRecord + REC_OWN_STACK_TOP, SymbolAddress(r::kPopupStackTop));
  sim::SetWord(kImageSegment, kRecord + REC_RESIDENT_FLAG, 1);
  sim::SetByte(kImageSegment, kRecord + REC_HOTKEY_SCAN, 0x1F);
  sim::SetByte(kImageSegment, kRecord + REC_HOTKEY_SHIFT, keyboard::kAlt);
  sim::SetByte(bda::kSegment, bda::kShiftFlags, keyboard::kAlt);
  sim::M().portValues[ports::kKeyboardData] = 0x1F;
  e.onChained = [](int) {};
  e.onInterrupt = [&e](uint8_t number) {
    if (number == 0x16) e.SetReg(UC_X86_REG_AL, sim::Byte(bda::kSegment, bda::kShiftFlags));
    // DOS's break check and last error, which the simulated DOS does not
    // keep, and the stand-in capture's look at the machine: answered as
    // calls that change nothing.
    return number == 0x16 || number == 0x21 || number == 0xFE;
  };
  e.Interrupt(r::kInt09, Registers{});
  uint64_t count = e.lastInstructions;
  e.Interrupt(r::kInt08, Registers{});
  return count + e.lastInstructions;
}

// Whole captures from CaptureScreen, as the pop-up calls it: the
// instructions of everything it runs (the compiled C++ of the resident
// part too) and the deepest it reaches into the stack below its return
// address.  The pop-up's own frame (KlixDosState) and what the BIOS and
// DOS push come on top in a real capture.
struct WholeCapture {
  const char* name;
  std::function<void()> screen;
  uint8_t textPictures = 0;
};

void WholeCaptures(Emulator& e) {
  const WholeCapture captures[] = {
      {"VGA 640 x 480 x 16", [] { PaintPattern(pcxkit::kDisplayTypes[7]); sim::SetByte(bda::kSegment, bda::kVideoMode, 0x12); }},
      {"VGA 320 x 200 x 256", [] { PaintPattern(pcxkit::kDisplayTypes[8]); sim::SetByte(bda::kSegment, bda::kVideoMode, 0x13); }},
      {"SVGA 1024 x 768 x 256", [] { PaintPattern(pcxkit::kDisplayTypes[23]); sim::SetByte(bda::kSegment, bda::kVideoMode, 0x38); }},
      {"VESA 640 x 480 x 256", [] { BuildVesaScreen(VesaModes()[0], 1); }},
      {"text 80 x 25", [] { PaintText(); }},
      {"text 80 x 25 picture", [] { PaintText(); }, 1},
  };
  constexpr uint16_t kStackFill = 0x1000;  // bytes below the stack's top, marked before the call
  std::printf("\nWhole captures from CaptureScreen (the compiled C++ it calls included):\n");
  std::printf("  %-22s %12s %12s\n", "screen", "instructions", "stack bytes");
  for (const WholeCapture& capture : captures) {
    sim::WritableRange(0, sim::kMemoryBytes);
    sim::Reset();
    capture.screen();
    e.Load();
    e.SetTracing(true);
    ResidentRecord record{};
    record.residentCodeSegment = kImageSegment;
    record.chipsets = 0xFF;
    record.textPictures = capture.textPictures;
    e.Write(kRecord, &record, sizeof record);
    const uint16_t bottom = kStackTop - kStackFill;
    std::vector<uint8_t> marks(kStackFill, 0xA5);
    e.Write(bottom, marks.data(), kStackFill);
    e.Call(r::kCaptureScreen, {});
    uint16_t deepest = bottom;
    while (deepest < kStackTop && e.Byte(deepest) == 0xA5) ++deepest;
    // The stack's top less the return address (calll: 4 bytes).
    std::printf("  %-22s %12llu %12u\n", capture.name, (unsigned long long)e.lastInstructions,
                unsigned(kStackTop - 4 - deepest));
  }
}

}  // namespace

int main() {
  const Screen screens[] = {{"VGA 640 x 480 x 16", 7},
                            {"VGA 320 x 200 x 256", 8},
                            {"SVGA 1024 x 768 x 256", 23},
                            {"text 80 x 25", kRawText},
                            {"text 80 x 25 picture", kTextPicture}};
  Emulator& e = Emulator::Get();
  std::printf("\nKLIX's resident assembly, instructions executed per capture (emulated, exact):\n");
  std::printf("  %-22s %9s %9s %11s %9s %9s %11s\n", "screen", "pop-up", "set type", "save window", "palette",
              "write pal", "all");
  std::map<std::string, std::map<std::string, std::pair<uint64_t, uint64_t>>> profiles;  // screen: routine: calls, own
  for (const Screen& screen : screens) {
    uint64_t set = 0, save = 0, palette = 0, write = 0;
    sim::WritableRange(0, sim::kMemoryBytes);
    sim::Reset();
    if (screen.type >= 0) PaintPattern(pcxkit::kDisplayTypes[screen.type]);
    e.Load();
    e.Redirect(r::kCaptureScreen, r::kCheckerCaptureScreen);
    e.SetTracing(true);
    std::fill(e.coverage.runs.begin(), e.coverage.runs.end(), 0);
    uint64_t popUp = PopUpEntry(e);
    if (screen.type == kTextPicture) save = TextPicture(e);
    if (screen.type >= 0) {
      const pcxkit::DisplayType& type = pcxkit::kDisplayTypes[screen.type];
      uint16_t name = e.Put(std::string("\x08SHOT.PCX", 9));
      e.Call(r::kKitSetDisplay, {static_cast<uint32_t>(screen.type)});
      set = e.lastInstructions;
      uint32_t result = e.Call(r::kKitSaveWindow, {name, 0, 0, type.width - 1u, type.height - 1u, 0});
      save = e.lastInstructions;
      uint16_t buffer = static_cast<uint16_t>(e.Call(r::kKitIdleBuffer, {}));
      e.Call(r::kKitGetPalette, {buffer});
      palette = e.lastInstructions;
      e.Call(r::kKitWritePalette, {static_cast<uint32_t>(screen.type), name, buffer});
      write = e.lastInstructions;
      if ((result & 0xFFFF) != 0) std::printf("  (the capture of %s failed: %d)\n", screen.name, int16_t(result));
    }
    std::printf("  %-22s %9llu %9llu %11llu %9llu %9llu %11llu\n", screen.name, (unsigned long long)popUp,
                (unsigned long long)set, (unsigned long long)save, (unsigned long long)palette,
                (unsigned long long)write, (unsigned long long)(popUp + set + save + palette + write));
    auto& profile = profiles[screen.name];
    for (uint32_t at = 0; at < 0x10000; ++at) {
      if (!e.coverage.runs[at]) continue;
      std::string routine = RoutineAt(static_cast<uint16_t>(at));
      profile[routine].second += e.coverage.runs[at];
    }
    for (const auto& [at, routine] : TheImage().routines)
      if (profile.count(routine)) profile[routine].first = e.coverage.runs[at];
  }
  std::printf("  (text 80 x 25: only the pop-up's entry counts here, the raw image under the whole captures below;\n"
              "   the picture (KLIX /P, 9 x 16 cells): the glyph reads, line drawing and encoding, under \"save window\")\n");
  constexpr size_t kBusiest = 12;
  std::printf("\nThe %zu busiest routines of each capture: calls, instructions of their own (callees apart):\n",
              kBusiest);
  for (const Screen& screen : screens) {
    std::printf("  %s\n", screen.name);
    std::vector<std::pair<std::string, std::pair<uint64_t, uint64_t>>> rows(profiles[screen.name].begin(),
                                                                            profiles[screen.name].end());
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second.second > b.second.second; });
    if (rows.size() > kBusiest) rows.resize(kBusiest);
    for (const auto& [routine, counts] : rows)
      std::printf("    %-26s %8llu calls %11llu instructions %9.1f a call\n", routine.c_str(),
                  (unsigned long long)counts.first, (unsigned long long)counts.second,
                  counts.first ? double(counts.second) / double(counts.first) : 0.0);
  }
  WholeCaptures(e);
  return 0;
}
