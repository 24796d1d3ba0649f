// KitSaveTextPicture and the text screen it draws (text_picture.h).  In
// KLIX it is resident only when installed with /P (klix/klix.ld): it is
// compiled C++ standing apart from the kit's assembly.
#include "pcxkit/text_picture.h"

#include "pcxkit/graphics_controller.h"
#include "pcxkit/kit.h"
#include "pcxkit/kit_state.h"
#include "pcxkit/palette.h"
#include "pcxkit/pcx_header.h"
#include "pcxkit/rle.h"
#include "pcxkit/scratch.h"
#include "pcxkit/text_font.h"
#include "platform/vga_ports.h"
#include "platform/bda.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/ports.h"

namespace pcxkit {

extern "C" const FontRegister kFontRegisters[kFontRegisterCount] = {
    {vga::kSequencerIndex, vga::kMapMask, 0x04, 0x03},     // plane 2
    {vga::kSequencerIndex, vga::kMemoryMode, 0x07, 0x03},  // sequential, odd/even off
    {vga::kGraphicsIndex, vga::kReadMapSelect, 0x02, 0x00},
    {vga::kGraphicsIndex, vga::kGraphicsMode, 0x00, 0x10},   // read mode 0, odd/even off
    {vga::kGraphicsIndex, vga::kMiscellaneous, 0x04, 0x0E},  // A000h, 64 KB; B800h for text
};

namespace {

constexpr uint8_t kCgaRows = 25, kCgaCellHeight = 8;
constexpr uint16_t kTextBufferBytes = 0x8000;

// One text row's cells, one scan line's glyph lines and one plane of it:
// the widest screen's.
uint8_t textCells[kWidestTextScreen * 2];
uint8_t textGlyphs[kWidestTextScreen];
uint8_t textLine[(kWidestTextScreen * 9 + 15) / 16 * 2];

// Font n of the 8 in plane 2: 0 to 3 every 16 KB from 0, 4 to 7 8 KB
// above them.
uint16_t FontOffset(uint8_t map) { return static_cast<uint16_t>((map & 3) << 14 | (map & 4) << 11); }

uint8_t ReadSequencer(uint8_t index) {
  ports::Out(vga::kSequencerIndex, index);
  return ports::In(vga::kSequencerData);
}

bool WriteToFile(ByteSink& sink) {
  return dos::Write(static_cast<uint16_t>(sink.handle), sink.buffer, sink.used) == static_cast<int16_t>(sink.used);
}

// A CGA draws its upper 128 characters from its own ROM, of which the
// BIOS keeps no copy: only a table that int 1Fh points to can stand in.
bool EveryGlyphReadable(const TextScreen& screen) {
  if (screen.planeFont || farmem::PeekWord(0, kUpperFontVector) | farmem::PeekWord(0, kUpperFontVector + 2))
    return true;
  for (uint16_t cell = 0; cell < screen.columns * screen.rows; ++cell)
    if (farmem::PeekByte(screen.segment, static_cast<uint16_t>(screen.start + cell * 2)) >= 0x80) return false;
  return true;
}

}  // namespace

bool DescribeTextScreen(TextScreen& screen) {
  screen.segment = video::kColorTextSegment;
  screen.start = farmem::PeekWord(bda::kSegment, bda::kPageOffset);
  screen.columns = farmem::PeekWord(bda::kSegment, bda::kColumns);
  screen.planeFont = bios::HasEgaBios();
  screen.readsBack = screen.planeFont && GraphicsRegistersReadBack();
  screen.blink = farmem::PeekByte(bda::kSegment, bda::kCgaModeSelect) & vga::kCgaBlink;
  screen.lineGraphics = false;
  screen.cellWidth = 8;
  screen.fontOffset[0] = screen.fontOffset[1] = 0;
  if (screen.planeFont) {
    screen.rows = static_cast<uint16_t>(farmem::PeekByte(bda::kSegment, bda::kRowsMinusOne) + 1);
    screen.cellHeight = farmem::PeekByte(bda::kSegment, bda::kCharHeight);
  } else {
    screen.rows = kCgaRows;
    screen.cellHeight = kCgaCellHeight;
  }
  // An EGA's registers cannot be read: its colour text modes have 8-dot
  // cells and the BIOS's first font for both halves.
  if (screen.readsBack) {
    if (!(ReadSequencer(vga::kClockingMode) & vga::kEightDots)) screen.cellWidth = 9;
    uint8_t maps = ReadSequencer(vga::kCharacterMaps);
    screen.fontOffset[0] = FontOffset(static_cast<uint8_t>((maps & 3) | (maps >> 2 & 4)));
    screen.fontOffset[1] = FontOffset(static_cast<uint8_t>((maps >> 2 & 3) | (maps >> 3 & 4)));
    uint16_t status = static_cast<uint16_t>(farmem::PeekWord(bda::kSegment, bda::kCrtcPort) + vga::kStatusFromCrtc);
    uint8_t modeControl = ReadAttributeControl(status, vga::kModeControl);
    screen.lineGraphics = modeControl & vga::kLineGraphics;
    screen.blink = modeControl & vga::kBlinkEnable;
  }
  uint32_t bytes = static_cast<uint32_t>(screen.columns) * screen.rows * 2;
  return screen.columns > 0 && screen.columns <= kWidestTextScreen && screen.cellHeight > 0 &&
         screen.cellHeight <= kTallestCell && screen.start + bytes <= kTextBufferBytes && EveryGlyphReadable(screen);
}

DisplayType TextPictureType(const TextScreen& screen) {
  return DisplayType{farmem::PeekByte(bda::kSegment, bda::kVideoMode),
                     static_cast<uint16_t>(screen.columns * screen.cellWidth),
                     static_cast<uint16_t>(screen.rows * screen.cellHeight),
                     1,
                     4,
                     VideoMemory::Planar,
                     Chipset::None,
                     PaletteSource::Attribute,
                     1,
                     0};
}

int16_t KitSaveTextPicture(const uint8_t* countedName) {
  TextScreen screen;
  if (!DescribeTextScreen(screen)) return kBadDisplayType;
  DisplayType type = TextPictureType(screen);
  // The kit's zero-terminated copy of the name, in the scratch buffer
  // until the file is created.
  uint8_t length = countedName[0];
  if (length == 0 || length > kLongestName) return kCannotCreate;
  for (uint8_t i = 0; i < length; ++i) kitScratch[i] = countedName[i + 1];
  kitScratch[length] = 0;
  int16_t handle = dos::Create(reinterpret_cast<char*>(kitScratch));
  if (handle < 0) return kCannotCreate;
  // The header, with the colours the screen shows, is built where the
  // encoded lines follow it.
  PcxHeader& header = *reinterpret_cast<PcxHeader*>(kitScratch);
  BuildHeader(type, type.width, type.height, header);
  ReadScreenPalette(type, header.colorMap);
  uint16_t bytesPerLine = header.bytesPerLine;
  ByteSink sink{kitScratch, kScratchBytes, sizeof(PcxHeader), WriteToFile, handle, false, 0, 0};
  for (uint16_t row = 0; row < screen.rows && !sink.failed; ++row) {
    farmem::CopyIn(screen.segment, static_cast<uint16_t>(screen.start + row * screen.columns * 2), textCells,
                   static_cast<uint16_t>(screen.columns * 2));
    for (uint8_t line = 0; line < screen.cellHeight; ++line) {
      ReadGlyphLines(screen, textCells, screen.columns, line, textGlyphs);
      for (uint8_t plane = 0; plane < 4; ++plane) {
        DrawPlaneLine(screen, textCells, textGlyphs, plane, bytesPerLine, textLine);
        EncodeBytes(textLine, bytesPerLine, sink);
        EndRun(sink);
      }
    }
  }
  bool written = FlushSink(sink);
  dos::Close(static_cast<uint16_t>(handle));
  return written ? kKitDone : kWriteFailed;
}

}  // namespace pcxkit
