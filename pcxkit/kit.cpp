#include "pcxkit/kit.h"

#include <cstring>

#include "pcxkit/display_types.h"
#include "pcxkit/palette.h"
#include "pcxkit/pcx_header.h"
#include "pcxkit/rle.h"
#include "pcxkit/scratch.h"
#include "pcxkit/screen_reader.h"
#include "pcxkit/vga_ports.h"
#include "pcxkit/vesa.h"
#include "platform/dos.h"

namespace pcxkit {

uint8_t kitScratch[kScratchBytes];

namespace {

// The display type of the following calls, copied from the table or read
// from the VESA BIOS; chosen is false until KitSetDisplay succeeds.
bool chosen = false;
DisplayType current;
VesaWindow currentWindow;
// The zero-terminated copy of the file name lives in the scratch buffer:
// it is needed only to create or open the file, before the buffer takes
// the encoded bytes.
char* const fileName = reinterpret_cast<char*>(kitScratch);
static_assert(kLongestName + 1 <= kScratchBytes);
// One plane of one scan line; the header is built here too before the
// first line is read.  Between calls it may hold the caller's palette.
union {
  uint8_t line[kWidestLineBytes];
  PcxHeader header;
} work;

static_assert(kWidestLineBytes == kKitIdleBufferBytes);

bool CopyName(const uint8_t* countedName) {
  uint8_t length = countedName[0];
  if (length == 0 || length > kLongestName) return false;
  memcpy(fileName, countedName + 1, length);
  fileName[length] = '\0';
  return true;
}

bool WriteToFile(ByteSink& sink) {
  return dos::Write(static_cast<uint16_t>(sink.handle), sink.buffer, sink.used) == static_cast<int16_t>(sink.used);
}

int16_t Clamp(int16_t value, int16_t low, int16_t high) {
  return value < low ? low : value > high ? high : value;
}

// The type a display type number stands for; false for a number that is
// none, or for the VESA type while no usable VESA mode is in force.
bool Describe(int16_t displayType, DisplayType& type, VesaWindow& window) {
  if (displayType == kVesaDisplayType) {
    VesaScreen screen = ReadVesaScreen(kitScratch);
    type = screen.type;
    window = screen.window;
    return screen.kind == VesaScreenKind::Picture;
  }
  if (displayType < 0 || displayType >= kDisplayTypeCount) return false;
  type = kDisplayTypes[displayType];
  window = VesaWindow{vga::kGraphicsSegment, 0, 1, 0};
  return true;
}

}  // namespace

uint8_t* KitIdleBuffer() { return work.line; }

int16_t KitSetDisplay(int16_t displayType) {
  chosen = Describe(displayType, current, currentWindow);
  return chosen ? kKitDone : kBadDisplayType;
}

int16_t KitGetPalette(uint8_t* palette) {
  if (!chosen) return kBadDisplayType;
  return ReadScreenPalette(current, palette) ? kKitDone : kNoPalette;
}

int16_t KitSaveWindow(const uint8_t* countedName, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                      int16_t page) {
  if (!chosen) return kBadDisplayType;
  const DisplayType& type = current;
  if (page < 0 || page >= type.pages) return kBadPage;
  int16_t right = static_cast<int16_t>(type.width - 1), bottom = static_cast<int16_t>(type.height - 1);
  if (x2 < 0 || y2 < 0 || x1 > right || y1 > bottom || x1 > x2 || y1 > y2) return kEmptyWindow;
  uint16_t left = static_cast<uint16_t>(Clamp(x1, 0, right));
  uint16_t top = static_cast<uint16_t>(Clamp(y1, 0, bottom));
  uint16_t width = static_cast<uint16_t>(Clamp(x2, 0, right) - left + 1);
  uint16_t height = static_cast<uint16_t>(Clamp(y2, 0, bottom) - top + 1);
  if (!CopyName(countedName)) return kCannotCreate;

  int16_t handle = dos::Create(fileName);
  if (handle < 0) return kCannotCreate;
  ByteSink sink{kitScratch, kScratchBytes, 0, WriteToFile, handle, false};
  BuildHeader(type, width, height, work.header);
  uint16_t bytesPerLine = work.header.bytesPerLine;
  PutBytes(sink, work.line, sizeof(PcxHeader));

  ScreenReader reader;
  BeginScreenReads(type, currentWindow, static_cast<uint8_t>(page), reader);
  for (uint16_t y = 0; y < height && !sink.failed; ++y) {
    for (uint8_t plane = 0; plane < type.planes; ++plane) {
      // A line of one byte a pixel wider than the buffer (the VESA modes
      // from 1024 pixels on) is read and encoded in pieces: a run may end
      // anywhere inside a scan line, only never cross its end.
      for (uint16_t done = 0; done < bytesPerLine;) {
        uint16_t piece = static_cast<uint16_t>(bytesPerLine - done);
        if (piece > kWidestLineBytes) piece = kWidestLineBytes;
        uint16_t pixels = width;
        if (type.bitsPerPixel == 8) pixels = done >= width ? 0 : width - done < piece ? width - done : piece;
        ReadPlaneRow(reader, plane, static_cast<uint16_t>(top + y), static_cast<uint16_t>(left + done), pixels,
                     piece, work.line);
        EncodeRow(work.line, piece, sink);
        done = static_cast<uint16_t>(done + piece);
      }
    }
  }
  EndScreenReads(reader);
  bool written = FlushSink(sink);
  dos::Close(static_cast<uint16_t>(handle));
  return written ? kKitDone : kWriteFailed;
}

int16_t KitWritePalette(int16_t displayType, const uint8_t* countedName, const uint8_t* palette) {
  DisplayType type;
  VesaWindow window;
  if (!Describe(displayType, type, window)) return kBadDisplayType;
  uint16_t bytes = PaletteBytes(type);
  if (bytes == 0) return kNoPalette;
  if (!CopyName(countedName)) return kCannotOpen;
  int16_t handle = dos::OpenReadWrite(fileName);
  if (handle < 0) return kCannotOpen;
  uint16_t file = static_cast<uint16_t>(handle);

  // The header goes into the scratch buffer, whose name is no longer
  // needed: the palette may lie in the line buffer.
  int16_t result = kKitDone;
  PcxHeader& header = *reinterpret_cast<PcxHeader*>(kitScratch);
  static_assert(sizeof(PcxHeader) <= kScratchBytes);
  if (dos::Read(file, &header, sizeof(PcxHeader)) != static_cast<int16_t>(sizeof(PcxHeader)) ||
      !HeaderFitsType(header, type)) {
    result = kNotOurPicture;
  } else if (type.palette == PaletteSource::Dac) {
    static constexpr uint8_t kMark = kTrailerMark;
    if (dos::Seek(file, 0, dos::SeekFrom::End) < 0 || dos::Write(file, &kMark, 1) != 1 ||
        dos::Write(file, palette, bytes) != static_cast<int16_t>(bytes))
      result = kWriteFailed;
  } else {
    if (dos::Seek(file, kColorMapOffset, dos::SeekFrom::Start) < 0 ||
        dos::Write(file, palette, bytes) != static_cast<int16_t>(bytes))
      result = kWriteFailed;
  }
  dos::Close(file);
  return result;
}

}  // namespace pcxkit
