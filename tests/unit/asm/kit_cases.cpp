// The kit's operations (kit.S, save_window.S, write_palette.S) and the
// palette routines (palette.S, palette_registers.S) against their C++.
#include <cstring>
#include <random>

#include "pcxkit/kit.h"
#include "pcxkit/kit_state.h"
#include "pcxkit/palette.h"
#include "pcxkit/palette_registers.h"
#include "platform/bda.h"
#include "platform/sim/machine.h"
#include "tests/unit/asm/cases.h"
#include "tests/unit/asm/image.h"
#include "tests/unit/asm/machines.h"
#include "tests/unit/asm/routines.h"

namespace asmcheck {
namespace {

using namespace pcxkit;
namespace r = routine;

// Puts a length byte before the characters: "SHOT.PCX" becomes 08h and its eight letters. The byte
// holds at most 255, so a longer name would get a wrong length.
std::string Counted(const std::string& name) { return std::string(1, static_cast<char>(name.size())) + name; }

// Makes a C++ result comparable with the emulator's, which is masked to 16 bits: -1 becomes 65535
// on both sides, where a plain widening would give FFFFFFFFh.
uint32_t Word(int16_t value) { return static_cast<uint16_t>(value); }
// A signed 16-bit argument as compiled code passes it: sign-extended.
uint32_t Signed(int16_t value) { return static_cast<uint32_t>(static_cast<int32_t>(value)); }


// ---------------------------------------------------------------------------
// palette.S and palette_registers.S

// The table's types, and types the table does not have but the routines
// must take as their fields say.
std::vector<DisplayType> PaletteTypes() {
  std::vector<DisplayType> types(kDisplayTypes, kDisplayTypes + kDisplayTypeCount);
  std::mt19937 random(Seed(18));
  // Adds at most 12 types, because the check at the end of the loop drops some of the draws.
  for (int i = 0; i < 12; ++i) {
    DisplayType t = kDisplayTypes[random() % kDisplayTypeCount];
    t.palette = static_cast<PaletteSource>(random() % 4);
    // Pairs of bits per pixel and planes. Their product decides the number of colours: {1, 4}
    // gives 4 bits and 16 colours, {8, 1} gives 8 bits and 256.
    const uint8_t forms[][2] = {{1, 1}, {2, 1}, {1, 4}, {8, 1}, {1, 2}};
    const auto& form = forms[random() % 5];
    t.bitsPerPixel = form[0];
    t.planes = form[1];
    // Colours through the attribute controller or the CGA's registers are
    // at most 16, as in every type of the table.
    if (t.palette != PaletteSource::Dac && t.palette != PaletteSource::None && t.bitsPerPixel * t.planes > 4) continue;
    types.push_back(t);
  }
  return types;
}

// Runs the size, the default map and the screen palette of each type in one case, on a VGA and on
// an EGA. The three results share one text, so a difference in any of them fails the case.
std::vector<TwinCase> PaletteCases() {
  std::vector<TwinCase> cases;
  std::vector<DisplayType> types = PaletteTypes();
  for (size_t i = 0; i < types.size(); ++i) {
    for (Registers16 registers : {Registers16::Vga, Registers16::Ega}) {
      const DisplayType type = types[i];
      // Derived from the index, so that types start from different adapter contents and a case can
      // be repeated from its description: type 3 gets seed 22.
      const uint32_t seed = static_cast<uint32_t>(i * 7 + 1);
      std::string input = "type #" + std::to_string(i) + " (palette " + std::to_string(int(type.palette)) + ", " +
                          std::to_string(type.bitsPerPixel) + "x" + std::to_string(type.planes) + "), " +
                          (registers == Registers16::Vga ? "VGA" : "EGA") + ", seed " + std::to_string(seed);
      cases.push_back(TwinCase{
          input, [=] { FillAdapter(seed, registers); },
          [=](Emulator& e) {
            uint16_t t = e.Put(&type, sizeof type);
            // Both buffers have the largest size whatever the type uses: 48 bytes for 16 colours
            // and 768 for 256, at three bytes each. The EEh fill shows which bytes a routine left
            // alone, so writing too many colours is noticed as well as writing too few.
            uint16_t map = e.Reserve(48, 0xEE), palette = e.Reserve(768, 0xEE);
            std::string out = Result("bytes", e.Call(r::kPaletteBytes, {t}) & 0xFFFF);
            e.Call(r::kDefaultColorMap, {t, map});
            out += "map=" + Hex(e.Read(map, 48)) + "; ";
            out += Result("read", e.Call(r::kReadScreenPalette, {t, palette}) & 0xFF);
            return out + "palette=" + Hex(e.Read(palette, 768));
          },
          [=] {
            // The same sizes and the same fill as on the assembly side; if either differed,
            // untouched bytes would be reported as a mismatch.
            uint8_t map[48], palette[768];
            std::memset(map, 0xEE, sizeof map);
            std::memset(palette, 0xEE, sizeof palette);
            std::string out = Result("bytes", PaletteBytes(type));
            DefaultColorMap(type, map);
            out += "map=" + Hex(map, 48) + "; ";
            out += Result("read", ReadScreenPalette(type, palette));
            return out + "palette=" + Hex(palette, 768);
          }});
    }
  }
  // The CGA types on an adapter whose registers cannot be read: the
  // BIOS's copies of the mode select and colour select registers decide.
  for (int16_t t : {0, 1})
    for (int select = 0; select < 0x40; select += 5)
      for (uint8_t mode : {0x00, 0x04}) {
        // Colour select runs 0, 5, 10 up to 60, which is 13 values; with two modes and two types
        // that makes 52 cases.
        const DisplayType type = kDisplayTypes[t];
        cases.push_back(TwinCase{
            TypeName(t) + " on an EGA, colour select " + std::to_string(select) + ", mode select " + std::to_string(mode),
            [=] {
              // The two BIOS bytes are set after the adapter is filled, so that the values named
              // in the description are the ones the routines find.
              FillAdapter(static_cast<uint32_t>(select), Registers16::Ega);
              sim::SetByte(bda::kSegment, bda::kCgaModeSelect, mode);
              sim::SetByte(bda::kSegment, bda::kCgaColorSelect, static_cast<uint8_t>(select));
            },
            [=](Emulator& e) {
              uint16_t at = e.Put(&type, sizeof type), palette = e.Reserve(48, 0xEE);
              return Result("read", e.Call(r::kReadScreenPalette, {at, palette}) & 0xFF) + Hex(e.Read(palette, 48));
            },
            [=] {
              uint8_t palette[48];
              std::memset(palette, 0xEE, sizeof palette);
              return Result("read", ReadScreenPalette(type, palette)) + Hex(palette, 48);
            }});
      }
  return cases;
}

// Tests the register readers directly, below the level of the screen palette: first the attribute
// controller's colours for each type of up to 16, then runs of DAC entries.
std::vector<TwinCase> PaletteRegisterCases() {
  std::vector<TwinCase> cases;
  std::vector<DisplayType> types = PaletteTypes();
  for (size_t i = 0; i < types.size(); ++i) {
    const DisplayType type = types[i];
    // The attribute controller gives the colours of at most 16 pixel values.
    if (type.bitsPerPixel * type.planes > 4) continue;
    // Another multiplier and offset than in PaletteCases, so that most types meet different
    // adapter contents here.
    const uint32_t seed = static_cast<uint32_t>(i * 11 + 3);
    cases.push_back(TwinCase{"attribute colours of type #" + std::to_string(i) + ", seed " + std::to_string(seed),
                             [=] { FillAdapter(seed); },
                             [=](Emulator& e) {
                               uint16_t t = e.Put(&type, sizeof type), palette = e.Reserve(48, 0xEE);
                               e.Call(r::kReadVgaAttributeColors, {t, palette});
                               return Hex(e.Read(palette, 48));
                             },
                             [=] {
                               uint8_t palette[48];
                               std::memset(palette, 0xEE, sizeof palette);
                               ReadVgaAttributeColors(type, palette);
                               return Hex(palette, 48);
                             }});
  }
  // Pairs of first entry and count. They take in the whole table, its first and last entries
  // alone, a run that ends exactly on entry 255 (250 and 6), and a count of zero. No pair goes
  // past entry 255.
  const uint16_t dacRanges[][2] = {{0, 256}, {0, 1}, {255, 1}, {16, 16}, {250, 6}, {100, 0}, {7, 200}};
  for (const auto& range : dacRanges) {
    const uint8_t first = static_cast<uint8_t>(range[0]);
    const uint16_t count = range[1];
    cases.push_back(TwinCase{"DAC from " + std::to_string(first) + ", " + std::to_string(count) + " colours",
                             [=] { FillAdapter(first + 1000u); },
                             [=](Emulator& e) {
                               // 256 colours take 768 bytes; the other 32 keep their EEh unless
                               // the routine writes too far. For the count of zero, all 800 bytes
                               // show whether anything was written.
                               uint16_t rgb = e.Reserve(800, 0xEE);
                               e.Call(r::kReadDac, {first, count, rgb});
                               return Hex(e.Read(rgb, 800));
                             },
                             [=] {
                               uint8_t rgb[800];
                               std::memset(rgb, 0xEE, sizeof rgb);
                               ReadDac(first, count, rgb);
                               return Hex(rgb, 800);
                             }});
  }
  return cases;
}

// ---------------------------------------------------------------------------
// The kit's operations, in the orders a caller makes them.

struct Step {
  // StandardTypesOnly: the kit offers the standard types alone, as in KLIX
  // installed without a chipset.
  enum Kind : uint8_t { SetDisplay, GetPalette, SaveWindow, WritePalette, IdleBuffer, StandardTypesOnly } kind;
  // Which fields count depends on the kind: a is the type number for SetDisplay and WritePalette,
  // while SaveWindow takes the two corners and the page. Steps are written as positional lists, so
  // the order of the fields must stay: in {SaveWindow, 0, x1, y1, ...} the 0 fills the unused a.
  int16_t a = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, page = 0;
  std::string name = "SHOT.PCX";  // counted on the way in
  // Makes GetPalette and WritePalette use the kit's own piece buffer instead of the caller's. Both
  // steps of a capture need the same value, or the palette written is not the one that was read.
  bool paletteInIdleBuffer = false;
};

// The text names the whole case and, given a single step, one call of it. File names are cut to 20
// characters to keep the 255-character one readable; the step itself still passes the full name.
std::string Describe(const std::vector<Step>& steps) {
  std::string text;
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::SetDisplay: text += "KitSetDisplay(" + std::to_string(s.a) + ") "; break;
      case Step::GetPalette: text += std::string("KitGetPalette(") + (s.paletteInIdleBuffer ? "idle" : "buffer") + ") "; break;
      case Step::SaveWindow:
        text += "KitSaveWindow(\"" + s.name.substr(0, 20) + "\", " + std::to_string(s.x1) + ", " + std::to_string(s.y1) +
                ", " + std::to_string(s.x2) + ", " + std::to_string(s.y2) + ", " + std::to_string(s.page) + ") ";
        break;
      case Step::WritePalette: text += "KitWritePalette(" + std::to_string(s.a) + ", \"" + s.name.substr(0, 20) + "\") "; break;
      case Step::IdleBuffer: text += "KitIdleBuffer() "; break;
      case Step::StandardTypesOnly: text += "(standard types only) "; break;
    }
  }
  return text;
}

// Makes the steps one after another in the same emulator, so what one call leaves in the kit's
// variables is what the next one finds. The returned text holds every result in order and then the
// kit's final state.
std::string AssemblySteps(Emulator& e, const std::vector<Step>& steps) {
  std::string out;
  // Filled with 5Ah here and in CppSteps, so that a WritePalette with no GetPalette before it
  // still passes the same known bytes on both sides.
  uint16_t palette = e.Reserve(768, 0x5A);
  const uint16_t piece = SymbolAddress(r::kKitPiece);
  for (const Step& s : steps) {
    uint16_t buffer = s.paletteInIdleBuffer ? piece : palette;
    switch (s.kind) {
      case Step::SetDisplay: out += Result("set", e.Call(r::kKitSetDisplay, {Signed(s.a)}) & 0xFFFF); break;
      case Step::GetPalette:
        out += Result("get", e.Call(r::kKitGetPalette, {buffer}) & 0xFFFF);
        // Only the first 16 colours go into the text here, whatever the type has.
        out += "palette=" + Hex(e.Read(buffer, 48)) + "; ";
        break;
      case Step::SaveWindow: {
        // The letters after the name stand where a zero byte might be expected. Code that ignored
        // the length byte would go on to read "SHOT.PCXTRAILING" and use another file name.
        uint16_t name = e.Put(Counted(s.name) + "TRAILING");
        // The coordinates and the page go through Signed, so a negative value fills the upper half
        // of its argument: -5 is passed as FFFFFFFBh.
        out += Result("save", e.Call(r::kKitSaveWindow, {name, Signed(s.x1), Signed(s.y1), Signed(s.x2), Signed(s.y2),
                                                         Signed(s.page)}) &
                                  0xFFFF);
        break;
      }
      case Step::WritePalette: {
        uint16_t name = e.Put(Counted(s.name));
        out += Result("write", e.Call(r::kKitWritePalette, {Signed(s.a), name, buffer}) & 0xFFFF);
        break;
      }
      // The buffer has different addresses in the image and in the C++ program, so only whether it
      // is the piece is compared, not the pointer.
      case Step::IdleBuffer: out += Result("idle is the piece", (e.Call(r::kKitIdleBuffer, {}) & 0xFFFF) == piece); break;
      case Step::StandardTypesOnly: {
        // Writes the kit's count variable directly; the C++ side gets the same state by calling
        // KeepChipsetTypes(false).
        uint8_t count = kStandardTypeCount;
        e.Write(SymbolAddress(r::kKitTypeCount), &count, 1);
        break;
      }
    }
  }
  // The type, window and colour layout are compared only when a type is chosen. Without one,
  // whatever they hold is left out of the text on both sides.
  out += Result("chosen", e.Byte(SymbolAddress(r::kKitChosen)));
  if (e.Byte(SymbolAddress(r::kKitChosen)))
    out += "type=" + Hex(e.Read(SymbolAddress(r::kKitType), sizeof(DisplayType))) +
           " window=" + Hex(e.Read(SymbolAddress(r::kKitWindow), sizeof(VesaWindow))) +
           " direct=" + Hex(e.Read(SymbolAddress(r::kKitDirect), sizeof(DirectColour)));
  return out;
}

// The C++ half of AssemblySteps: same steps, labels and order. The kit's state is in globals here,
// so it too carries over from one step to the next.
std::string CppSteps(const std::vector<Step>& steps) {
  std::string out;
  uint8_t palette[768];
  std::memset(palette, 0x5A, sizeof palette);
  for (const Step& s : steps) {
    uint8_t* buffer = s.paletteInIdleBuffer ? kitPiece : palette;
    switch (s.kind) {
      case Step::SetDisplay: out += Result("set", Word(KitSetDisplay(s.a))); break;
      case Step::GetPalette:
        out += Result("get", Word(KitGetPalette(buffer)));
        out += "palette=" + Hex(buffer, 48) + "; ";
        break;
      case Step::SaveWindow: {
        // The string must live until the call returns, since the kit gets a pointer into it. The
        // trailing letters match the assembly side.
        std::string name = Counted(s.name) + "TRAILING";
        out += Result("save", Word(KitSaveWindow(reinterpret_cast<const uint8_t*>(name.data()), s.x1, s.y1, s.x2,
                                                 s.y2, s.page)));
        break;
      }
      case Step::WritePalette: {
        std::string name = Counted(s.name);
        out += Result("write", Word(KitWritePalette(s.a, reinterpret_cast<const uint8_t*>(name.data()), buffer)));
        break;
      }
      case Step::IdleBuffer: out += Result("idle is the piece", KitIdleBuffer() == kitPiece); break;
      case Step::StandardTypesOnly: KeepChipsetTypes(false); break;
    }
  }
  out += Result("chosen", kitChosen);
  if (kitChosen)
    out += "type=" + Hex(&kitType, sizeof kitType) + " window=" + Hex(&kitWindow, sizeof kitWindow) +
           " direct=" + Hex(&kitDirect, sizeof kitDirect);
  return out;
}

// Joins a screen, the function that builds it and the steps into one twin case. Each step is also
// described on its own, and firstCalls makes the same case again with only its first n steps: for
// a Capture, 2 leaves SetDisplay and SaveWindow. n must not exceed the number of steps, as it is
// used to form an iterator without a check.
TwinCase KitCase(const std::string& screen, std::function<void()> build, std::vector<Step> steps) {
  TwinCase twin{screen + ": " + Describe(steps), build, [steps](Emulator& e) { return AssemblySteps(e, steps); },
                [steps] { return CppSteps(steps); }};
  for (const Step& step : steps) twin.calls.push_back(Describe({step}));
  twin.firstCalls = [screen, build, steps](size_t n) {
    return KitCase(screen, build, std::vector<Step>(steps.begin(), steps.begin() + static_cast<long>(n)));
  };
  return twin;
}

// A whole capture as KLIX makes it: type, picture, palette.
std::vector<Step> Capture(int16_t type, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t page = 0,
                          bool idle = false) {
  // SaveWindow comes before WritePalette because the palette goes into the file the picture was
  // saved to; both use the name SHOT.PCX. The idle buffer is asked for after the picture and
  // before the palette, and with idle set the palette is read into that buffer and written from
  // it.
  return {{Step::SetDisplay, type},
          {Step::SaveWindow, 0, x1, y1, x2, y2, page},
          {Step::IdleBuffer},
          {Step::GetPalette, 0, 0, 0, 0, 0, 0, "SHOT.PCX", idle},
          {Step::WritePalette, type, 0, 0, 0, 0, 0, "SHOT.PCX", idle}};
}

// Every type from `first` to `last`: a window of its own, at random, and
// the whole screen of the smaller ones, on a VGA and an EGA.
std::vector<TwinCase> KitTypeCases(int16_t first, int16_t last) {
  std::vector<TwinCase> cases;
  // The range's first type is part of the seed, so the two groups built by this function do not
  // draw the same sequence of windows.
  std::mt19937 random(Seed(1812 + first));
  for (int16_t t = first; t <= last; ++t) {
    const DisplayType& type = kDisplayTypes[t];
    for (Registers16 registers : {Registers16::Vga, Registers16::Ega}) {
      // One seed for each type and adapter: type 3 gets 93 on the VGA and 94 on the EGA.
      uint32_t seed = static_cast<uint32_t>(t * 31 + (registers == Registers16::Ega));
      auto build = [t, seed, registers] { BuildScreen(t, seed, registers); };
      int16_t w = static_cast<int16_t>(type.width), h = static_cast<int16_t>(type.height);
      int16_t x1 = static_cast<int16_t>(random() % w), y1 = static_cast<int16_t>(random() % h);
      // The first corner is always on the screen, but the second lies up to 79 columns and 11 rows
      // further on and may be past the edge. On a screen 320 wide, x1 = 300 can give x2 = 379.
      int16_t x2 = static_cast<int16_t>(x1 + random() % 80), y2 = static_cast<int16_t>(y1 + random() % 12);
      std::string screen = TypeName(t) + (registers == Registers16::Ega ? " on an EGA" : "");
      cases.push_back(KitCase(screen, build, Capture(t, x1, y1, x2, y2, 0, random() & 1)));
      // Keeps whole-screen captures to at most 307,200 pixels: a 640 x 480 screen is captured, an
      // 800 x 600 one with 480,000 is not.
      if (registers == Registers16::Vga && static_cast<uint32_t>(w) * h <= 640u * 480u)
        cases.push_back(KitCase(screen, build, Capture(t, 0, 0, static_cast<int16_t>(w - 1), static_cast<int16_t>(h - 1))));
      // Pages count from 0, so page 1 is the second and exists only if the type has more than one.
      if (type.pages > 1) cases.push_back(KitCase(screen, build, Capture(t, 3, 5, 40, 20, 1)));
      cases.push_back(KitCase(screen, build, Capture(t, 0, 0, 10, 10, type.pages)));  // past the pages
    }
  }
  return cases;
}

std::vector<TwinCase> KitWindowCases() {
  std::vector<TwinCase> cases;
  // Clipping: windows partly off every edge, missing the screen, reversed,
  // of widths that end inside a byte.
  const int16_t windows[][4] = {{-5, -7, 20, 9},   {630, 470, 700, 500}, {0, 0, -1, -1},      {700, 0, 800, 10},
                                {10, 10, 5, 20},   {10, 20, 30, 10},     {-32768, -32768, 32767, 32767},
                                {639, 479, 639, 479}, {0, 480, 10, 490},  {-10, -10, -1, -1},   {1, 0, 1, 0}};
  // Every window is tried on all four types. The widest one, from -32768 to 32767, covers 65,536
  // columns, a width that is 0 in 16 bits, so it tells whether the edges are clipped before the
  // width is worked out.
  for (const auto& w : windows)
    for (int16_t t : {1, 7, 8, 9})
      cases.push_back(KitCase(TypeName(t), [t] { BuildScreen(t, 5); }, Capture(t, w[0], w[1], w[2], w[3])));
  // The start moves with the width, so that both ends fall at changing places in a byte: width 7
  // runs from column 2 to 8, width 17 from column 2 to 18.
  for (int16_t width = 1; width <= 17; ++width)
    for (int16_t t : {0, 3, 7})
      cases.push_back(KitCase(TypeName(t), [t] { BuildScreen(t, 9); },
                              Capture(t, static_cast<int16_t>(width % 5), 3, static_cast<int16_t>(width % 5 + width - 1), 6)));
  // Refusals: numbers that are no type, no type chosen, names the kit
  // refuses, a file that cannot be made or opened, a foreign file.
  auto plain = [] { BuildScreen(7, 2); };
  // The later calls are made even though the type may have been refused, to compare what the kit
  // answers then. 256 has a low byte of 0, so a check of that byte alone would take it for type 0.
  for (int16_t number : {-32768, -1, 26, 27, 255, 256, 25, 32767})
    cases.push_back(KitCase(TypeName(7), plain,
                            {{Step::SetDisplay, number}, {Step::GetPalette}, {Step::SaveWindow, 0, 0, 0, 10, 10},
                             {Step::WritePalette, number}}));
  // Without the chipsets' types the table ends after the standard ones.
  for (int16_t t : {9, 10, 12, 24}) {
    std::vector<Step> steps = Capture(t, 0, 0, 20, 20);
    // Goes in front of SetDisplay, because the shorter table has to be in force when the type is
    // looked up.
    steps.insert(steps.begin(), Step{Step::StandardTypesOnly});
    cases.push_back(KitCase(TypeName(t), [t] { BuildScreen(t, 2); }, steps));
  }
  // Pages below zero and far above the count. As an unsigned word -1 is 65535, so a signed and an
  // unsigned comparison see it at opposite ends of the range.
  for (int16_t page : {-1, -32768, 32767, 2})
    cases.push_back(KitCase(TypeName(9), [] { BuildScreen(9, 2); }, Capture(9, 0, 0, 20, 20, page)));
  cases.push_back(KitCase("nothing chosen", plain, {{Step::GetPalette}, {Step::SaveWindow, 0, 0, 0, 10, 10}}));
  // 79 and 80 characters differ by one, to compare both sides around a length limit. 255 is the
  // most a length byte can say, and the empty name has a length byte of 0. The same name goes to
  // both the picture and the palette call.
  for (const std::string& name : {std::string(80, 'A'), std::string(79, 'B'), std::string(), std::string("NODIR\\SHOT.PCX"),
                                 std::string("A.PCX"), std::string(255, 'C')})
    cases.push_back(KitCase(TypeName(7), plain,
                            {{Step::SetDisplay, 7}, {Step::SaveWindow, 0, 0, 0, 15, 15, 0, name}, {Step::GetPalette},
                             {Step::WritePalette, 7, 0, 0, 0, 0, 0, name}}));
  // No step saves a window here, so WritePalette is asked to add to a picture that none of the
  // calls has made.
  cases.push_back(KitCase("no picture", plain, {{Step::SetDisplay, 7}, {Step::GetPalette}, {Step::WritePalette, 7}}));
  // The file has 13 bytes, fewer than the 128 of a PCX header, so even reading the header comes up
  // short.
  cases.push_back(KitCase("a foreign file", [] { BuildScreen(8, 3); sim::AddFile("OTHER.PCX", "not a picture"); },
                          {{Step::SetDisplay, 8}, {Step::GetPalette}, {Step::WritePalette, 8, 0, 0, 0, 0, 0, "OTHER.PCX"}}));
  // The old file is far longer than the new picture of 10 x 10 pixels, so any of its bytes left
  // behind the new end would show.
  cases.push_back(KitCase("a long file truncated", [] { BuildScreen(8, 3); sim::AddFile("SHOT.PCX", std::string(200000, 'z')); },
                          Capture(8, 0, 0, 9, 9)));
  // The picture is saved as type 8 and then given palettes for types 7, 12 and 0, so the number
  // passed disagrees with the header in the file each time.
  cases.push_back(KitCase("another type's picture", [] { BuildScreen(8, 4); },
                          {{Step::SetDisplay, 8}, {Step::SaveWindow, 0, 0, 0, 9, 9}, {Step::GetPalette},
                           {Step::WritePalette, 7}, {Step::WritePalette, 12}, {Step::WritePalette, 0}}));
  cases.push_back(KitCase("a full disk", [] { BuildScreen(12, 6); sim::M().diskFree = 1000; }, Capture(12, 0, 0, 639, 40)));
  cases.push_back(KitCase("a disk full at the palette", [] { BuildScreen(8, 6); sim::M().diskFree = 10000; },
                          Capture(8, 0, 0, 319, 199)));
  cases.push_back(KitCase("a disk full at the trailer", [] { BuildScreen(8, 6); sim::M().diskFree = 4; },
                          Capture(8, 0, 0, 319, 199)));
  // A disk error at each read, write and seek of the capture in turn.
  for (int16_t t : {7, 8})
    for (uint32_t call = 1; call <= 10; ++call)
      cases.push_back(KitCase("a disk error at file call " + std::to_string(call) + ", " + TypeName(t),
                              [t, call] { BuildScreen(t, 6); sim::M().failingFileCall = call; },
                              Capture(t, 0, 0, 99, 9)));
  // 21h is the DOS read-only attribute, 01h, together with the archive attribute, 20h.
  cases.push_back(KitCase("a read-only file", [] { BuildScreen(7, 6); sim::AddFile("SHOT.PCX", "x", 0x21); },
                          Capture(7, 0, 0, 39, 39)));
  return cases;
}

// Captures from each listed VESA mode through the one type number kVesaDisplayType, so the kit has
// to learn the layout from the BIOS and not from its table.
std::vector<TwinCase> KitVesaCases() {
  std::vector<TwinCase> cases;
  // VESA modes: usable ones captured, the others refused.
  const auto& modes = VesaModes();
  for (size_t i = 0; i < modes.size(); ++i) {
    const pcxtest::VesaMode mode = modes[i];
    auto build = [mode, i] { BuildVesaScreen(mode, static_cast<uint32_t>(i + 40)); };
    std::string screen = "VESA mode " + std::to_string(mode.number) + " (case " + std::to_string(i) + ")";
    // 696 columns wide and 31 rows high, starting inside a byte. On a mode 640 pixels wide it runs
    // off the right edge.
    cases.push_back(KitCase(screen, build, Capture(kVesaDisplayType, 5, 300, 700, 330)));
    // The right edge lies left of the left one, so there is no column to save.
    cases.push_back(KitCase(screen, build, Capture(kVesaDisplayType, 0, 0, -1, 5)));
  }
  // The mode number is replaced after the screen is built, so that the BIOS still answers but the
  // mode in force is 13h.
  cases.push_back(KitCase("VESA BIOS, mode 13h in force", [] { BuildVesaScreen(VesaModes()[0], 1); sim::M().graphics.vesaMode = 0x13; },
                          Capture(kVesaDisplayType, 0, 0, 9, 9)));
  return cases;
}

// The shown screen (shown_screen.S): tweaks the registers describe or
// leave unclear, unchained screens, moved, panned and masked ones, an
// EGA's page, a CRTC base that is no VGA's, the table's own layouts moved
// by the start address, and the VESA BIOS's logical line, display start
// and DAC width.
std::vector<TwinCase> ShownScreenCases() {
  std::vector<TwinCase> cases;
  struct Tweak {
    const char* name;
    int16_t type;
    char unit;  // c: CRTC, s: sequencer, g: graphics, a: attribute
    uint8_t index, value;
    // Index 0 means there is no second register, so CRTC register 0 cannot be changed through this
    // pair.
    uint8_t crtcIndex2 = 0, crtcValue2 = 0;  // a second CRTC register, when index 2 is not 0
  };
  static const Tweak kTweaks[] = {
      {"split screen", 8, 'c', 0x07, 0x0F},         {"four lines a row", 8, 'c', 0x09, 0x43},
      {"rows that do not divide", 8, 'c', 0x09, 0x42}, {"text", 7, 'a', 0x10, 0x00},
      {"nine-dot clocks", 7, 's', 0x01, 0x00},      {"odd/even reads", 7, 'g', 0x05, 0x10},
      {"memory at B000h", 7, 'g', 0x06, 0x09},      {"CGA rows", 7, 'c', 0x17, 0xE2},
      {"count by four", 7, 'c', 0x14, 0x20},        {"no offset", 7, 'c', 0x13, 0x00},
      {"word addresses", 7, 'c', 0x17, 0xA3},       {"doubleword addresses", 7, 'c', 0x14, 0x40},
      {"chain 4 in 16 colours", 7, 's', 0x04, 0x0E}, {"256-colour shift in 16 colours", 7, 'g', 0x05, 0x40},
      {"256 colours on a 16-colour type", 7, 'a', 0x10, 0x41}, {"16 colours on the 256-colour type", 8, 'a', 0x10, 0x01},
      {"no 256-colour shift", 8, 'g', 0x05, 0x00},   {"a plane left out in 256 colours", 8, 'a', 0x12, 0x07},
      {"odd panning in 256 colours", 8, 'a', 0x13, 0x03}, {"panning past 6", 8, 'a', 0x13, 0x08},
      {"panning 6", 8, 'a', 0x13, 0x06},            {"chain 4 without doublewords", 8, 'c', 0x14, 0x00},
      {"panning 7", 7, 'a', 0x13, 0x07},            {"panning 8", 7, 'a', 0x13, 0x08},
      {"planes 0 and 2", 7, 'a', 0x12, 0x05},       {"past the plane", 7, 'c', 0x13, 0x48},
      {"wider than the widest", 7, 'c', 0x01, 0xFF}, {"a wider line", 7, 'c', 0x13, 0x32},
      {"moved down", 7, 'c', 0x0C, 0x0B},           {"moved past the plane", 8, 'c', 0x0C, 0x40},
      {"a narrow screen", 8, 'c', 0x01, 0x00},
      {"unchained with doubleword addresses", 8, 's', 0x04, 0x06},
      {"unchained with doubleword and byte addresses", 8, 's', 0x04, 0x06, 0x17, 0xE3},
      {"unchained with word addresses", 8, 's', 0x04, 0x06, 0x14, 0x00},
      {"a display end below 256", 8, 'c', 0x07, 0x1D},
      {"a display end past 512", 8, 'c', 0x07, 0x5F},
      {"a split just below the shown lines (line compare bit 8)", 8, 'c', 0x18, 0x90, 0x09, 0x01},
  };
  for (const Tweak& t : kTweaks) {
    Tweak tweak = t;
    // The screen is built first and the single register changed on top, so the rest of the mode
    // stays consistent and only the tweak differs.
    auto build = [tweak] {
      BuildScreen(tweak.type, 21);
      auto& g = sim::M().graphics;
      switch (tweak.unit) {
        case 'c': g.crtc[tweak.index] = tweak.value; break;
        case 's': g.sequencer[tweak.index] = tweak.value; break;
        case 'g': g.graphics[tweak.index] = tweak.value; break;
        default: g.attribute[tweak.index] = tweak.value; break;
      }
      if (tweak.crtcIndex2) g.crtc[tweak.crtcIndex2] = tweak.crtcValue2;
      if (tweak.index == 0x07 && tweak.value == 0x0F) g.crtc[0x09] = 0x01, g.crtc[0x18] = 100;  // the split
    };
    // Columns 3 to 70 begin and end inside a byte, so a wrong start or panning shifts the pixels
    // in the result.
    cases.push_back(KitCase(std::string("shown screen, ") + tweak.name, build, Capture(tweak.type, 3, 2, 70, 9)));
  }
  for (sim::Unchained geometry : {sim::Unchained::Mode320x200, sim::Unchained::Mode320x240, sim::Unchained::Mode360x480}) {
    // In 256 colours the panning register counts two for each pixel, so 0, 2 and 6 move the screen
    // by 0, 1 and 3 pixels.
    for (uint8_t pan : {0, 2, 6}) {
      auto build = [geometry, pan] {
        // This altered copy is used only to paint the memory. The captures below still ask for
        // type 8, so the kit has to find the unchained layout from the registers.
        DisplayType type = kDisplayTypes[8];
        type.memory = VideoMemory::Unchained;
        type.width = geometry == sim::Unchained::Mode360x480 ? 360 : 320;
        type.height = geometry == sim::Unchained::Mode320x200 ? 200 : geometry == sim::Unchained::Mode320x240 ? 240 : 480;
        // Four planes share a line, each holding every fourth pixel, so a line takes a quarter of
        // the width in bytes: 80 for 320 pixels and 90 for 360.
        PaintScreen(type, 33, 0, static_cast<uint16_t>(type.width / 4));
        FillAdapter(33);
        // The order matters: the adapter is filled first, then the geometry's registers are set
        // over it, and the panning comes last so that neither step replaces it.
        sim::SetUnchainedRegisters(geometry);
        sim::M().graphics.attribute[0x13] = pan;
      };
      std::string screen = "unchained, geometry " + std::to_string(int(geometry)) + ", panning " + std::to_string(pan);
      cases.push_back(KitCase(screen, build, Capture(8, 0, 0, 99, 3)));
      cases.push_back(KitCase(screen, build, Capture(8, 5, 1, 5, 2)));  // one pixel: planes without one
      cases.push_back(KitCase(screen, build, Capture(8, 1, 7, 200, 8)));
    }
  }
  // An EGA's registers cannot be read back, so the start of the page shown has to come from the
  // BIOS's word at offset 4Eh of its data area, set here to 4000h.
  cases.push_back(KitCase("an EGA's page 1", [] { BuildScreen(3, 22, Registers16::Ega); sim::SetWord(bda::kSegment, 0x4E, 0x4000); },
                          Capture(3, 0, 0, 99, 9)));
  // 3B4h is the CRTC index port of a monochrome adapter, where a colour one has 3D4h.
  cases.push_back(KitCase("the monochrome CRTC", [] { BuildScreen(4, 23); sim::SetWord(bda::kSegment, bda::kCrtcPort, 0x3B4); },
                          Capture(4, 0, 0, 99, 9)));
  cases.push_back(KitCase("a CRTC base that is no VGA's", [] { BuildScreen(7, 24); sim::SetWord(bda::kSegment, bda::kCrtcPort, 0); },
                          Capture(7, 0, 0, 99, 9)));
  // The types the table lays out (the CGA's, the Hercules card's, the
  // chipsets' own): any start address but 0 refused, a foreign base too.
  for (int16_t t : {0, 1, 9, 10, 12, 16, 21})
    for (uint16_t start : {0x0000, 0x0100, 0x0001, 0x2000}) {
      // The start address is split over two registers, the high byte in 0Ch and the low one in
      // 0Dh. 0100h changes only the first and 0001h only the second, so a check that reads just
      // one of them is noticed.
      auto build = [t, start] {
        BuildScreen(t, 25);
        sim::M().graphics.crtc[0x0C] = static_cast<uint8_t>(start >> 8);
        sim::M().graphics.crtc[0x0D] = static_cast<uint8_t>(start);
      };
      cases.push_back(KitCase(TypeName(t) + ", start " + std::to_string(start), build, Capture(t, 0, 0, 99, 9)));
    }
  // 3D0h is neither 3B4h nor 3D4h, though it differs from the colour port only in its low digit.
  for (int16_t t : {0, 12})
    cases.push_back(KitCase(TypeName(t) + ", a CRTC base that is no VGA's",
                            [t] { BuildScreen(t, 26); sim::SetWord(bda::kSegment, bda::kCrtcPort, 0x3D0); },
                            Capture(t, 0, 0, 99, 9)));
  // The VESA BIOS's answers.
  const auto& modes = VesaModes();
  for (size_t i = 0; i < modes.size(); ++i) {
    const pcxtest::VesaMode mode = modes[i];
    for (int answers = 0; answers < 3; ++answers) {
      // Answers 0 has a 6-bit DAC and no display start; 1 has an 8-bit DAC, a start at column 13
      // and row 7, and the mode's own line length; 2 has an 8-bit DAC, a start at row 1, and a
      // line of only 8 bytes, too short for the columns asked for.
      auto build = [mode, i, answers] {
        BuildVesaScreen(mode, static_cast<uint32_t>(i + 60));
        auto& g = sim::M().graphics;
        g.vesaDacBits = answers == 0 ? 6 : 8;
        g.vesaAnswersStart = answers > 0;
        g.vesaStartX = static_cast<uint16_t>(answers == 1 ? 13 : 0);
        g.vesaStartY = static_cast<uint16_t>(answers == 1 ? 7 : 1);
        g.vesaLineBytes = static_cast<uint16_t>(answers == 2 ? 8 : answers == 1 ? pcxtest::LineBytesOf(mode) : 0);
      };
      cases.push_back(KitCase("VESA mode " + std::to_string(mode.number) + ", answers " + std::to_string(answers), build,
                              Capture(kVesaDisplayType, 5, 3, 300, 9)));
    }
  }
  return cases;
}

}  // namespace

// Names the groups and the function that builds each one's cases. The display types are split into
// two ranges that include both ends, 0 to 11 and 12 to 24, so they must meet without a gap, and a
// type added after 24 is not captured by them until the second range is extended.
std::vector<CaseGroup> KitGroups() {
  return {{"palette.S", PaletteCases}, {"palette_registers.S", PaletteRegisterCases},
          {"kit.S, save_window.S, write_palette.S: display types 0-11", [] { return KitTypeCases(0, 11); }},
          {"kit.S, save_window.S, write_palette.S: display types 12-24", [] { return KitTypeCases(12, 24); }},
          {"kit.S, save_window.S, write_palette.S: windows, pages, names, refusals", KitWindowCases},
          {"kit.S, save_window.S, write_palette.S: VESA modes", KitVesaCases},
          {"kit.S, shown_screen.S: the shown screen", ShownScreenCases}};
}

}  // namespace asmcheck
