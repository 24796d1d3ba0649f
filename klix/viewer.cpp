#include "klix/viewer.h"

#include "klix/resident/capture.h"
#include "klix/texts.h"
#include "pcxkit/adapter.h"
#include "platform/bda.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/stream.h"

namespace {

// The largest screen the viewer puts back: 132 x 60 cells.  Larger text
// screens exist on no adapter KLIX knows.
constexpr uint16_t kLargestScreenBytes = 132 * 60 * 2;
constexpr uint16_t kWidestRowBytes = 255 * 2;
constexpr uint8_t kCaptureWidths[] = {80, 132, 40};
constexpr uint8_t kRowsWithoutCount = 25;  // CGA and MDA BIOSes keep no row count
constexpr uint16_t kBlankCell = 0x0720;    // a blank, light grey on black
constexpr uint16_t kLongestImage = 0x7FFE;

// Not resident: the viewer runs in the transient part only.
uint8_t savedScreen[kLargestScreenBytes];
uint8_t rowBuffer[kWidestRowBytes];

struct [[gnu::packed]] CaptureHeader {
  uint8_t mark;
  uint16_t segment;
  uint16_t offset;
  uint16_t length;
};
static_assert(sizeof(CaptureHeader) == kTextImageHeaderBytes);

struct TextScreen {
  uint16_t segment;
  uint16_t pageOffset;
  uint8_t columns;
  uint8_t rows;
};

uint8_t Refuse(const char* before, const char* name, const char* after) {
  OutputStream error;
  error.handle = dos::kStderr;
  error.used = 0;
  error.isConsole = false;
  stream::PutText(error, before);
  stream::PutText(error, name);
  stream::PutText(error, after);
  stream::PutText(error, "\r\n");
  stream::Flush(error);
  return kNotShownExitCode;
}

// The text screen in force, or a segment of 0 when the screen shows
// graphics.
TextScreen CurrentTextScreen() {
  bios::VideoMode mode = bios::GetVideoMode();
  TextScreen screen{};
  if (mode.mode == video::kMonoTextMode)
    screen.segment = video::kMonoTextSegment;
  else if (mode.mode < 4)
    screen.segment = video::kColorTextSegment;
  else
    screen.segment = pcxkit::ShownTextSegment();
  screen.pageOffset = farmem::PeekWord(bda::kSegment, bda::kPageOffset);
  screen.columns = mode.columns;
  uint8_t rowsMinusOne = farmem::PeekByte(bda::kSegment, bda::kRowsMinusOne);
  screen.rows = rowsMinusOne == 0 ? kRowsWithoutCount : static_cast<uint8_t>(rowsMinusOne + 1);
  return screen;
}

uint8_t CaptureWidth(uint16_t cells, uint8_t screenColumns) {
  for (uint8_t width : kCaptureWidths)
    if (cells % width == 0) return width;
  return screenColumns;
}

// The file's header, when the file is a text capture: the mark, a text
// buffer's segment, a byte count of whole cells, and the cells the count
// says, no more and no less.
bool ReadCaptureHeader(uint16_t file, CaptureHeader& header) {
  if (dos::Read(file, &header, sizeof header) != static_cast<int16_t>(sizeof header)) return false;
  bool textBuffer = header.segment == video::kColorTextSegment || header.segment == video::kMonoTextSegment;
  if (header.mark != kTextImageMark || !textBuffer || header.length == 0 || header.length % 2 != 0 ||
      header.length > kLongestImage)
    return false;
  int32_t size = dos::Seek(file, 0, dos::SeekFrom::End);
  return size == kTextImageHeaderBytes + header.length &&
         dos::Seek(file, kTextImageHeaderBytes, dos::SeekFrom::Start) == kTextImageHeaderBytes;
}

const uint16_t* cellsOf(const uint8_t* bytes) { return reinterpret_cast<const uint16_t*>(bytes); }

// A word at a time, through the accessor the resident part keeps anyway:
// a string move of its own would be resident code that nothing resident
// calls.
void PutBack(const TextScreen& screen, uint16_t bytes) {
  for (uint16_t at = 0; at < bytes; at = static_cast<uint16_t>(at + 2))
    farmem::PokeWord(screen.segment, static_cast<uint16_t>(screen.pageOffset + at), cellsOf(savedScreen)[at / 2]);
}

// The capture's rows into the screen, from its top left corner.
bool ShowCapture(uint16_t file, const CaptureHeader& header, const TextScreen& screen) {
  uint16_t cells = header.length / 2;
  uint8_t width = CaptureWidth(cells, screen.columns);
  uint16_t rowBytes = static_cast<uint16_t>(screen.columns * 2);
  uint16_t left = cells;
  for (uint8_t row = 0; row < screen.rows; ++row) {
    uint16_t at = static_cast<uint16_t>(screen.pageOffset + row * rowBytes);
    uint16_t taken = left < width ? left : width;
    if (taken != 0) {
      uint16_t bytes = static_cast<uint16_t>(taken * 2);
      if (dos::Read(file, rowBuffer, bytes) != static_cast<int16_t>(bytes)) return false;
      left = static_cast<uint16_t>(left - taken);
    }
    uint16_t shown = taken < screen.columns ? taken : screen.columns;
    for (uint16_t column = 0; column < screen.columns; ++column)
      farmem::PokeWord(screen.segment, static_cast<uint16_t>(at + column * 2),
                       column < shown ? cellsOf(rowBuffer)[column] : kBlankCell);
  }
  return true;
}

}  // namespace

uint16_t FindViewSwitch(const CommandTail& tail) {
  for (uint16_t at = 0; at + 1 < tail.length; ++at)
    if (IsViewSwitch(tail.text + at)) return at;
  return tail.length;
}

uint8_t ViewTextCapture(const CommandTail& tail, uint16_t at) {
  // The name: the word after the switch.
  char name[psp::kTailCapacity + 1];
  uint16_t from = static_cast<uint16_t>(at + 2);
  while (from < tail.length && (tail.text[from] == ' ' || tail.text[from] == '\t')) ++from;
  uint16_t length = 0;
  while (from < tail.length && tail.text[from] != ' ' && tail.text[from] != '\t')
    name[length++] = tail.text[from++];
  name[length] = '\0';
  if (length == 0) return Refuse("Name the text capture to show: KLIX /V FRAME0.PCX", "", "");

  TextScreen screen = CurrentTextScreen();
  if (screen.segment == 0) return Refuse("KLIX /V shows a capture only on a text screen", "", "");
  uint16_t screenBytes = static_cast<uint16_t>(screen.columns * screen.rows * 2);
  if (screen.columns == 0 || screen.columns * screen.rows * 2 > kLargestScreenBytes)
    return Refuse("The screen is too large for KLIX /V", "", "");

  int16_t handle = dos::Open(name);
  if (handle < 0) return Refuse("Cannot open ", name, "");
  uint16_t file = static_cast<uint16_t>(handle);
  CaptureHeader header;
  if (!ReadCaptureHeader(file, header)) {
    dos::Close(file);
    return Refuse("", name, " is not a KLIX text capture");
  }
  farmem::CopyIn(screen.segment, screen.pageOffset, savedScreen, screenBytes);
  bool shown = ShowCapture(file, header, screen);
  dos::Close(file);
  if (shown) bios::ReadKey();
  PutBack(screen, screenBytes);
  return shown ? 0 : Refuse("Cannot read ", name, "");
}
