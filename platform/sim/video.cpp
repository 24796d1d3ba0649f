// The video BIOS (interrupt 10h) of the simulated PC.  Like a real BIOS it
// keeps its state in the BIOS data area, so a test that pokes 40:49 or 40:84
// changes what the services do, and text cells live in video memory.
#include <algorithm>
#include <cstring>

#include "platform/bios.h"
#include "platform/sim/internal.h"
#include "platform/vga_ports.h"

namespace sim {
namespace {

constexpr uint8_t kBlank = 0x20;
constexpr uint8_t kNormalAttribute = 0x07;
constexpr uint32_t kTextAreaBytes = 0x8000;  // B000h and B800h each hold 32 KiB

uint8_t Mode() { return Byte(bda::kSegment, bda::kVideoMode); }
uint16_t Columns() { return Word(bda::kSegment, bda::kColumns); }
uint16_t Rows() { return static_cast<uint16_t>(Byte(bda::kSegment, bda::kRowsMinusOne) + 1); }
uint8_t ActivePage() { return Byte(bda::kSegment, bda::kActivePage); }
uint16_t CursorField(uint8_t page) {
  return static_cast<uint16_t>(bda::kCursors + (page % bda::kVideoPages) * 2);
}

// Where the BIOS keeps a cell of a page: pages follow one another at the
// page size of 40:4C.
uint32_t CellAddress(uint8_t page, uint16_t row, uint16_t column) {
  uint32_t offset = static_cast<uint32_t>(page) * Word(bda::kSegment, bda::kPageSize) +
                    (static_cast<uint32_t>(row) * Columns() + column) * 2;
  return (Linear(TextSegment(Mode()), 0) + offset) & 0xFFFFF;
}

// What the user sees: the cells from the offset of 40:4E.
uint32_t VisibleCellAddress(uint16_t row, uint16_t column) {
  uint32_t offset = Word(bda::kSegment, bda::kPageOffset) +
                    (static_cast<uint32_t>(row) * Columns() + column) * 2;
  return (Linear(TextSegment(Mode()), 0) + offset) & 0xFFFFF;
}

void SetCell(uint32_t address, uint8_t character, uint8_t attribute) {
  MemoryAt(address) = character;
  MemoryAt((address + 1) & 0xFFFFF) = attribute;
}

// The rows a scroll keeps, on their way up the window.
uint8_t keptRows[kTextAreaBytes];

void Record(uint8_t ah, uint8_t al, uint8_t bh, uint8_t bl, uint16_t cx, uint16_t dx) {
  M().biosCalls.push_back(BiosCall{ah, al, bh, bl, cx, dx});
}

void BlankTextArea(uint16_t segment) {
  uint32_t base = Linear(segment, 0);
  for (uint32_t i = 0; i < kTextAreaBytes; i += 2) SetCell(base + i, kBlank, kNormalAttribute);
}

}  // namespace

bool IsTextMode(uint8_t mode) { return mode <= 3 || mode == video::kMonoTextMode; }

uint16_t TextSegment(uint8_t mode) {
  return mode == video::kMonoTextMode ? video::kMonoTextSegment : video::kColorTextSegment;
}

void SetTextMode(uint8_t mode, uint8_t columns, uint8_t rowsMinusOne) {
  SetByte(bda::kSegment, bda::kVideoMode, mode);
  SetWord(bda::kSegment, bda::kColumns, columns);
  SetByte(bda::kSegment, bda::kRowsMinusOne, rowsMinusOne);
  // The regen buffer of a page, rounded up to whole KiB as the BIOS sizes it
  // (4000 bytes of an 80 x 25 page take 4096).
  uint32_t bytes = static_cast<uint32_t>(columns) * (rowsMinusOne + 1) * 2;
  SetWord(bda::kSegment, bda::kPageSize, static_cast<uint16_t>((bytes + 1023) / 1024 * 1024));
  SetByte(bda::kSegment, bda::kActivePage, 0);
  SetWord(bda::kSegment, bda::kPageOffset, 0);
  for (uint8_t page = 0; page < bda::kVideoPages; ++page) SetWord(bda::kSegment, CursorField(page), 0);
  bool mono = mode == video::kMonoTextMode;
  uint16_t equipment = Word(bda::kSegment, bda::kEquipment) & ~0x30u;
  equipment |= mono ? 0x30 : (columns <= 40 ? 0x10 : 0x20);
  SetWord(bda::kSegment, bda::kEquipment, equipment);
  SetWord(bda::kSegment, bda::kCrtcPort, mono ? vga::kMonoCrtc : vga::kColorCrtc);
  BlankTextArea(TextSegment(mode));
}

void SetActivePage(uint8_t page) {
  SetByte(bda::kSegment, bda::kActivePage, page);
  SetWord(bda::kSegment, bda::kPageOffset,
          static_cast<uint16_t>(page * Word(bda::kSegment, bda::kPageSize)));
}

void SetCursor(uint8_t row, uint8_t column, uint8_t page) {
  SetWord(bda::kSegment, CursorField(page), static_cast<uint16_t>(row << 8 | column));
}

bios::CursorPosition CursorOf(uint8_t page) {
  uint16_t field = Word(bda::kSegment, CursorField(page));
  return bios::CursorPosition{static_cast<uint8_t>(field >> 8), static_cast<uint8_t>(field)};
}

std::string TextAt(uint8_t row, uint8_t column, uint16_t length) {
  std::string text;
  uint32_t address = VisibleCellAddress(row, column);
  for (uint16_t i = 0; i < length; ++i) text += static_cast<char>(M().memory[(address + i * 2) & 0xFFFFF]);
  return text;
}

std::string RowText(uint8_t row) { return TextAt(row, 0, Columns()); }

uint8_t AttrAt(uint8_t row, uint8_t column) {
  return M().memory[(VisibleCellAddress(row, column) + 1) & 0xFFFFF];
}

void PutText(uint8_t row, uint8_t column, std::string_view text, uint8_t attribute) {
  uint32_t address = VisibleCellAddress(row, column);
  for (char c : text) {
    SetCell(address, static_cast<uint8_t>(c), attribute);
    address = (address + 2) & 0xFFFFF;
  }
}

}  // namespace sim

namespace bios {

VideoMode GetVideoMode() {
  sim::Record(0x0F, 0, 0, 0, 0, 0);
  return VideoMode{sim::Mode(), static_cast<uint8_t>(sim::Columns()), sim::ActivePage()};
}

CursorPosition ReadCursor(uint8_t page) {
  sim::Record(0x03, 0, page, 0, 0, 0);
  return sim::CursorOf(page);
}

void SetCursor(uint8_t page, uint8_t row, uint8_t column) {
  sim::Record(0x02, 0, page, 0, 0, static_cast<uint16_t>(row << 8 | column));
  ++sim::M().setCursorCalls;
  sim::SetCursor(row, column, page);
}

void WriteCharAttr(uint8_t page, uint8_t character, uint8_t attribute) {
  sim::Record(0x09, character, page, attribute, 1, 0);
  ++sim::M().writeCharCalls;
  if (!sim::IsTextMode(sim::Mode())) return;  // graphics modes draw pixels: not modelled
  CursorPosition cursor = sim::CursorOf(page);
  sim::SetCell(sim::CellAddress(page, cursor.row, cursor.column), character, attribute);
}

void ScrollUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
              uint8_t right) {
  sim::Record(0x06, lines, attribute, 0, static_cast<uint16_t>(top << 8 | left),
              static_cast<uint16_t>(bottom << 8 | right));
  ++sim::M().scrollCalls;
  if (!sim::IsTextMode(sim::Mode())) return;
  // The window is cut to the screen; a count of 0 blanks it all, as does
  // one as high as the window, which moves no line.
  uint16_t lastRow = std::min<uint16_t>(bottom, static_cast<uint16_t>(sim::Rows() - 1));
  uint16_t lastColumn = std::min<uint16_t>(right, static_cast<uint16_t>(sim::Columns() - 1));
  if (top > lastRow || left > lastColumn) return;
  uint16_t height = static_cast<uint16_t>(lastRow - top + 1);
  uint16_t shift = lines == 0 ? height : lines;
  // Straight in memory: the pages of the text adapters never reach the end
  // of the megabyte.  With memcpy, since the sanitizer's memmove copies
  // byte by byte: a window as wide as the screen is one block of rows,
  // read out before the window is marked written and put back after (the
  // call between keeps the compiler from folding the two copies into one
  // memmove); a narrower one moves a row at a time (rows never overlap).
  uint32_t rowBytes = sim::Columns() * 2u;
  uint32_t width = (lastColumn - left + 1) * 2u;
  uint16_t kept = shift < height ? static_cast<uint16_t>(height - shift) : 0;
  uint32_t start = sim::CellAddress(sim::ActivePage(), top, left);
  uint32_t keptBytes = kept * rowBytes;
  bool wholeRows = kept != 0 && width == rowBytes && keptBytes <= sizeof sim::keptRows;
  if (wholeRows) std::memcpy(sim::keptRows, &sim::M().memory[start + shift * rowBytes], keptBytes);
  uint8_t* window = sim::WritableRange(start, (height - 1u) * rowBytes + width);
  if (wholeRows) {
    std::memcpy(window, sim::keptRows, keptBytes);
  } else {
    for (uint16_t row = 0; row < kept; ++row)
      std::memcpy(window + row * rowBytes, window + (row + shift) * rowBytes, width);
  }
  for (uint16_t row = kept; row < height; ++row) {
    uint8_t* to = window + row * rowBytes;
    for (uint32_t i = 0; i < width; i += 2) to[i] = sim::kBlank, to[i + 1] = attribute;
  }
}

}  // namespace bios
