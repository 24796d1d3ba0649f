// A text screen saved as the raw image of the text buffer: a 7-byte header
// (FDh, segment, offset, byte count) and the bytes of video memory from
// segment:offset, cells of character and attribute, row after row.
//
// The BIOS data area says what the screen shows: the rows (40:84, rows
// minus one), the columns (40:4A) and where the active page starts in the
// buffer (40:4E).  An 80 x 25 screen on page 0 is 4000 bytes from offset 0;
// 80 x 50 is 8000, 132 x 25 is 6600, page 1 of 80 x 25 starts at 1000h.  A
// CGA or MDA BIOS keeps no row count (40:84 stays 0): their screens have 25
// rows.
#include "klix/resident/capture.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/farmem.h"

namespace {

// The file's header, as it lies in the file (little-endian words).
struct [[gnu::packed]] TextImageHeader {
  uint8_t mark;
  uint16_t segment;
  uint16_t offset;
  uint16_t length;
};
static_assert(sizeof(TextImageHeader) == kTextImageHeaderBytes);

// The BIOS's text geometry, 40:4A to 40:4F, taken in one string move.
struct TextGeometry {
  uint16_t columns;     // 40:4A
  uint16_t pageBytes;   // 40:4C
  uint16_t pageOffset;  // 40:4E
};
static_assert(bda::kPageSize == bda::kColumns + 2 && bda::kPageOffset == bda::kColumns + 4 && sizeof(TextGeometry) == 6);

}  // namespace

bool SaveTextScreen(ResidentRecord& record, uint16_t segment) {
  TextGeometry screen;
  farmem::CopyIn(bda::kSegment, bda::kColumns, &screen, sizeof screen);
  uint8_t rowsMinusOne = farmem::PeekByte(bda::kSegment, bda::kRowsMinusOne);
  if (rowsMinusOne == 0) rowsMinusOne = kRowsWithoutCount - 1;
  uint32_t length = (rowsMinusOne + 1u) * screen.columns * 2;
  // Nothing past the end of the segment: a damaged data area must not make
  // the write wrap around.
  uint16_t offset = screen.pageOffset;
  uint16_t most = offset > 0x10000 - kLongestImage ? static_cast<uint16_t>(-offset) : kLongestImage;
  TextImageHeader header{kTextImageMark, segment, offset, length > most ? most : static_cast<uint16_t>(length)};
  int16_t handle = dos::Create(record.captureFileName);
  if (handle < 0) return false;
  uint16_t file = static_cast<uint16_t>(handle);
  // A full disk takes fewer bytes than asked, without an error.
  bool whole = dos::Write(file, &header, kTextImageHeaderBytes) == kTextImageHeaderBytes &&
               dos::WriteFar(file, dos::FarPointer{offset, segment}, header.length) ==
                   static_cast<int16_t>(header.length);
  dos::Close(file);
  // A critical error answered with "ignore" can make a write look done.
  whole = whole && record.errorNumber != kCriticalErrorNumber;
  if (!whole) dos::Delete(record.captureFileName);
  return whole;
}
