// The capture's flow (klix/resident/pc: capture.S, screen_choice.S,
// picture.S, text_image.S) against its C++ (klix/resident): whole captures
// from the record and the screen to the file, the record and the tones, on
// text screens, the kit's graphics modes, VESA modes and modes no rule
// takes, with /P, /N and a forced drive, and with each way a file can
// fail.  The assembly calls the resident part's C++ that remains as the
// DOS build has it (compiled, in the image), the C++ twin the host's.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "asm_offsets.h"
#include "klix/record.h"
#include "klix/resident/capture.h"
#include "pcxkit/chipset_id.h"
#include "platform/bda.h"
#include "platform/bios.h"
#include "platform/sim/machine.h"
#include "tests/pattern.h"
#include "tests/unit/asm/cases.h"
#include "tests/unit/asm/image.h"
#include "tests/unit/asm/image_record.h"
#include "tests/unit/asm/machines.h"
#include "tests/unit/asm/routines.h"

namespace asmcheck {
namespace {

namespace r = routine;

constexpr uint32_t kImageRecordLinear = (static_cast<uint32_t>(kImageSegment) << 4) + REC_PSP_OFFSET;
constexpr uint16_t kProgramCriticalHandler[2] = {0x1234, 0x5678};  // the program's int 24h

// What a case sets in the record; the rest is as the installation leaves it.
struct Options {
  int16_t counter = 0;
  char forcedDrive = 0;  // 'A' or 'B', 0 for the current drive
  uint8_t nextFreeName = 0;
  uint8_t textPictures = 0;
  uint8_t quietTunes = 0;
  uint8_t chipsets = 0;
};

// How the case's file calls go wrong.
struct Trouble {
  enum Kind : uint8_t { None, DiskFree, FailingCall, CriticalAtWrite, CriticalAtPalette } kind = None;
  uint32_t value = 0;
};

void BuildRecord(const Options& o) {
  ResidentRecord& record = Own();
  record = ResidentRecord{};
  record.residentCodeSegment = kImageSegment;
  record.captureCounter = o.counter;
  record.nextFreeName = o.nextFreeName;
  record.textPictures = o.textPictures;
  record.quietTunes = o.quietTunes;
  record.chipsets = o.chipsets;
  if (o.forcedDrive) {
    const char prefix[4] = {o.forcedDrive, ':', '\\', 0};
    std::memcpy(record.forcedDrivePrefix, prefix, sizeof prefix);
    record.forcedDriveSet = 1;
  }
  // The last graphics capture's window, which only a mode of the table changes.
  record.kitMode = 3;
  record.captureWidth = 11;
  record.captureHeight = 13;
  sim::SetWord(0, 0x24 * 4, kProgramCriticalHandler[0]);
  sim::SetWord(0, 0x24 * 4 + 2, kProgramCriticalHandler[1]);
}

// A critical error answered with "ignore", as KLIX's handler notes it: in
// the record of whichever side runs (the other copy is not compared).
void NoteCriticalError() {
  uint16_t error = CRITICAL_ERROR_NUMBER;
  std::memcpy(&sim::MemoryAt(kImageRecordLinear + REC_ERROR_NUMBER), &error, 2);
  Own().errorNumber = error;
}

void MakeTrouble(const Trouble& t) {
  sim::Machine& m = sim::M();
  switch (t.kind) {
    case Trouble::None: break;
    case Trouble::DiskFree: m.diskFree = t.value; break;
    case Trouble::FailingCall: m.failingFileCall = t.value; break;
    case Trouble::CriticalAtWrite: {
      auto writes = std::make_shared<uint32_t>(0);
      m.onFileWrite = [writes, t] {
        if (++*writes == t.value) NoteCriticalError();
      };
      break;
    }
    case Trouble::CriticalAtPalette: {
      // The palette's writes follow the kit's read and seek of the file.
      auto writes = std::make_shared<uint32_t>(0);
      m.onFileWrite = [writes] {
        if (sim::M().fileCalls >= ++*writes + 1) NoteCriticalError();
      };
      break;
    }
  }
}

TwinCase CaptureCase(const std::string& input, std::function<void()> screen, Options options = {},
                     Trouble trouble = {}) {
  auto build = [screen, options, trouble] {
    screen();
    BuildRecord(options);
    MakeTrouble(trouble);
  };
  return TwinCase{input, build,
                  [](Emulator& e) {
                    PutImageRecord(e, Own());
                    e.Call(r::kCaptureScreen, {});
                    // The record where the host keeps it too, so that the
                    // memory compares alike.
                    Own() = ImageRecord(e);
                    return RecordText(Own());
                  },
                  [] {
                    CaptureScreen();
                    return RecordText(Own());
                  }};
}

// ---------------------------------------------------------------------------
// The screens.

// A text screen of the mode: its buffer filled with the pattern's cells,
// the adapter showing text at its buffer.
void TextScreen(uint8_t mode, uint8_t columns, uint8_t rowsMinusOne) {
  sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar, sim::SvgaChip::None, true);
  auto& g = sim::M().graphics;
  g.textMode = true;
  for (uint32_t c = 0; c < 256; ++c)
    for (uint32_t line = 0; line < 32; ++line) g.planes[2][c * 32 + line] = testpattern::OwnGlyph(c, line);
  for (uint32_t i = 0; i < 768; ++i) g.dac[i] = testpattern::DacPart(i / 3, i % 3);
  sim::SetTextMode(mode, columns, rowsMinusOne);
  sim::SetByte(bda::kSegment, bda::kCharHeight, 16);
  bool mono = mode == video::kMonoTextMode;
  uint16_t segment = mono ? video::kMonoTextSegment : video::kColorTextSegment;
  for (uint32_t cell = 0; cell < 0x4000; ++cell) {
    sim::SetByte(segment, static_cast<uint16_t>(cell * 2), testpattern::OwnChar(cell / 80, cell % 80));
    sim::SetByte(segment, static_cast<uint16_t>(cell * 2 + 1), testpattern::OwnAttr(cell / 80, cell % 80));
  }
  g.graphics[0x06] = mono ? 0x0A : 0x0E;  // text at B000h or B800h
  g.attribute[0x10] = 0x0C;
}

// A graphics screen of the kit's type, the BIOS showing `mode`.
void GraphicsScreen(int16_t type, uint8_t mode, uint32_t seed) {
  BuildScreen(type, seed);
  sim::SetByte(bda::kSegment, bda::kVideoMode, mode);
}

std::vector<TwinCase> TextCases() {
  std::vector<TwinCase> cases;
  struct Geometry {
    const char* name;
    uint8_t mode, columns, rowsMinusOne;
    uint16_t pageOffset;
  };
  const Geometry geometries[] = {
      {"colour 80 x 25", 3, 80, 24, 0},   {"40 x 25, mode 1", 1, 40, 24, 0},
      {"mode 0", 0, 40, 24, 0},           {"mode 2", 2, 80, 24, 0},
      {"monochrome", 7, 80, 24, 0},       {"80 x 50", 3, 80, 49, 0},
      {"page 1", 3, 80, 24, 0x1000},      {"no row count (CGA)", 3, 80, 0, 0},
      {"132 x 25", 3, 132, 24, 0},        {"a page that reaches the segment's end", 3, 80, 24, 0xF830},
      {"a page offset just past the longest image", 3, 80, 24, 0x8003},
      {"a page offset at the longest image", 3, 255, 255, 0x8002},
  };
  for (const Geometry& g : geometries) {
    auto screen = [g] {
      TextScreen(g.mode, g.columns, g.rowsMinusOne);
      sim::SetWord(bda::kSegment, bda::kPageOffset, g.pageOffset);
    };
    cases.push_back(CaptureCase(std::string("text, ") + g.name, screen));
  }
  // A damaged data area: every geometry at its largest.
  cases.push_back(CaptureCase("text, a damaged data area", [] {
    TextScreen(3, 80, 24);
    sim::SetWord(bda::kSegment, bda::kColumns, 0xFFFF);
    sim::SetByte(bda::kSegment, bda::kRowsMinusOne, 0xFF);
    sim::SetWord(bda::kSegment, bda::kPageOffset, 0xF001);
  }));
  cases.push_back(CaptureCase("text, no columns", [] {
    TextScreen(3, 80, 24);
    sim::SetWord(bda::kSegment, bda::kColumns, 0);
  }));
  // The marker of the monochrome buffer, and /P on each buffer.
  auto mono = [] { TextScreen(7, 80, 24); };
  auto colour = [] { TextScreen(3, 80, 24); };
  cases.push_back(CaptureCase("text, the monochrome marker 99", [] {
    TextScreen(7, 80, 24);
    sim::SetByte(bda::kSegment, bda::kVideoMode, 99);
  }));
  Options pictures;
  pictures.textPictures = 1;
  cases.push_back(CaptureCase("text, /P on the colour buffer", colour, pictures));
  cases.push_back(CaptureCase("text, /P on the monochrome buffer", mono, pictures));
  cases.push_back(CaptureCase("text, /P and a disk error", colour, pictures, {Trouble::FailingCall, 1}));
  cases.push_back(CaptureCase("text, /P and a critical error", colour, pictures, {Trouble::CriticalAtWrite, 1}));
  return cases;
}

std::vector<TwinCase> GraphicsCases() {
  std::vector<TwinCase> cases;
  struct Row {
    uint8_t mode;
    int16_t type;
  };
  const uint8_t tseng = 1 << static_cast<uint8_t>(pcxkit::Chipset::Tseng);
  const uint8_t paradise = 1 << static_cast<uint8_t>(pcxkit::Chipset::Paradise);
  const Row rows[] = {{0x04, 0}, {0x06, 1}, {0x0D, 2}, {0x10, 5}, {0x11, 6}, {0x12, 7},
                      {0x13, 8}, {0x08, 9}, {0x2E, 12}, {0x5F, 17}, {0x6A, 7}};
  for (const Row& row : rows) {
    for (uint8_t chipsets : {uint8_t(tseng | paradise), uint8_t(0)}) {
      if (chipsets == 0 && pcxkit::kDisplayTypes[row.type].chipset == pcxkit::Chipset::None) continue;
      Options o;
      o.chipsets = chipsets;
      cases.push_back(CaptureCase("mode " + std::to_string(row.mode) + ", " + TypeName(row.type) +
                                      (chipsets ? "" : ", its chipset not found"),
                                  [row] { GraphicsScreen(row.type, row.mode, 3); }, o));
    }
  }
  // Another chipset's row, and one found among others.
  Options others;
  others.chipsets = paradise;
  cases.push_back(CaptureCase("mode 2Eh, only a Paradise found", [] { GraphicsScreen(12, 0x2E, 4); }, others));
  // The registers show more rows than the table's mode: the window covers them.
  cases.push_back(CaptureCase("mode 13h unchained at 320 x 240", [] {
    pcxkit::DisplayType type = pcxkit::kDisplayTypes[8];
    type.memory = pcxkit::VideoMemory::Unchained;
    type.height = 240;
    PaintScreen(type, 33, 0, 80);
    FillAdapter(33);
    sim::SetUnchainedRegisters(sim::Unchained::Mode320x240);
    sim::SetByte(bda::kSegment, bda::kVideoMode, 0x13);
  }));
  // VESA modes: pictures, direct colour in 15, 16 and 24 bits (a line of
  // 110h ends where a bank does), refusals, a text mode.
  const auto& modes = VesaModes();
  for (size_t i : {0u, 3u, 6u, 7u, 8u, 10u, 11u, 14u, 15u}) {
    const pcxtest::VesaMode mode = modes[i];
    cases.push_back(CaptureCase("VESA mode " + std::to_string(mode.number) + " (case " + std::to_string(i) + ")",
                                [mode, i] { BuildVesaScreen(mode, static_cast<uint32_t>(i + 90)); }));
  }
  // Modes no rule takes: text where the adapter shows text, else nothing.
  cases.push_back(CaptureCase("mode 55h on a graphics screen", [] { GraphicsScreen(7, 0x55, 5); }));
  cases.push_back(CaptureCase("mode 55h showing colour text", [] {
    TextScreen(3, 80, 24);
    sim::SetByte(bda::kSegment, bda::kVideoMode, 0x55);
  }));
  cases.push_back(CaptureCase("mode 55h showing monochrome text", [] {
    TextScreen(7, 80, 24);
    sim::SetByte(bda::kSegment, bda::kVideoMode, 0x55);
  }));
  Options pictures;
  pictures.textPictures = 1;
  cases.push_back(CaptureCase("mode 55h showing colour text, /P",
                              [] {
                                TextScreen(3, 80, 24);
                                sim::SetByte(bda::kSegment, bda::kVideoMode, 0x55);
                              },
                              pictures));
  cases.push_back(CaptureCase("mode 55h on an EGA", [] {
    TextScreen(3, 80, 24);
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar, sim::SvgaChip::None, false);
    sim::SetByte(bda::kSegment, bda::kVideoMode, 0x55);
  }));
  return cases;
}

// The file's name and the ways a file fails, on a text screen and on
// graphics screens with and without a palette to write.
std::vector<TwinCase> FileCases() {
  std::vector<TwinCase> cases;
  auto text = [] { TextScreen(3, 80, 24); };
  auto planar = [] { GraphicsScreen(2, 0x0D, 7); };
  auto dac = [] { GraphicsScreen(8, 0x13, 7); };
  auto hercules = [] { GraphicsScreen(9, 0x08, 7); };
  const std::pair<const char*, std::function<void()>> screens[] = {
      {"text", text}, {"EGA 320 x 200", planar}, {"VGA 320 x 200 x 256", dac}, {"Hercules", hercules}};
  for (const auto& [name, screen] : screens) {
    std::string on = std::string(", ") + name;
    for (uint32_t bytes : {0u, 3u, 7u, 100u, 1000u, 8000u, 8200u})
      cases.push_back(CaptureCase("a disk with " + std::to_string(bytes) + " bytes free" + on, screen, {},
                                  {Trouble::DiskFree, bytes}));
    for (uint32_t call = 1; call <= 6; ++call)
      cases.push_back(CaptureCase("a disk error at file call " + std::to_string(call) + on, screen, {},
                                  {Trouble::FailingCall, call}));
    for (uint32_t write : {1u, 2u})
      cases.push_back(CaptureCase("a critical error at write " + std::to_string(write) + on, screen, {},
                                  {Trouble::CriticalAtWrite, write}));
    cases.push_back(CaptureCase("a critical error at the palette" + on, screen, {}, {Trouble::CriticalAtPalette}));
    cases.push_back(CaptureCase("a read-only FRAME0.PCX" + on, [screen] {
      screen();
      sim::AddFile("FRAME0.PCX", "kept", 0x21);
    }));
    // The names: a forced drive with the longest name, the counter's ends,
    // a drive that answers to the other letter now, /N.
    for (int16_t counter : {0, 9, 10, 99, 100, 999, 1000, -1}) {
      Options o;
      o.counter = counter;
      o.forcedDrive = counter % 2 ? 'A' : 'B';
      cases.push_back(CaptureCase("counter " + std::to_string(counter) + ", drive " + o.forcedDrive + on, screen, o));
    }
  }
  Options forced;
  forced.forcedDrive = 'B';
  cases.push_back(CaptureCase("drive B: answering to A: now", [] {
    TextScreen(3, 80, 24);
    sim::M().driveAnswers[2] = 1;
  }, forced));
  cases.push_back(CaptureCase("the current drive answering to another letter now", [] {
    TextScreen(3, 80, 24);
    sim::M().driveAnswers[3] = 4;
  }));
  Options next;
  next.nextFreeName = 1;
  next.counter = 998;
  cases.push_back(CaptureCase("/N past taken names", [] {
    TextScreen(3, 80, 24);
    for (const char* name : {"FRAME998.PCX", "FRAME999.PCX", "FRAME0.PCX"}) sim::AddFile(name, "taken");
  }, next));
  cases.push_back(CaptureCase("/N with every name taken", [] {
    GraphicsScreen(7, 0x12, 8);
    for (int n = 0; n < kCounterLimit; ++n) sim::AddFile("FRAME" + std::to_string(n) + ".PCX", "taken");
  }, next));
  Options quiet;
  quiet.quietTunes = kQuietTunes;
  cases.push_back(CaptureCase("/Q, a whole file", [] { TextScreen(3, 80, 24); }, quiet));
  cases.push_back(CaptureCase("/Q, no file", [] { GraphicsScreen(7, 0x55, 8); }, quiet));
  return cases;
}

}  // namespace

std::vector<CaseGroup> CaptureGroups() {
  return {{"capture.S, screen_choice.S, text_image.S: text screens", TextCases},
          {"capture.S, screen_choice.S, picture.S: graphics and VESA screens", GraphicsCases},
          {"capture.S, picture.S, text_image.S: file names and failures", FileCases}};
}

}  // namespace asmcheck
