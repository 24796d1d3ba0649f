#include "pcxkit/kit.h"

#include <cstring>

#include "pcxkit/display_types.h"
#include "pcxkit/palette.h"
#include "pcxkit/palette_registers.h"
#include "pcxkit/pcx_header.h"
#include "pcxkit/rle.h"
#include "pcxkit/scratch.h"
#include "pcxkit/screen_reader.h"
#include "pcxkit/vga_ports.h"
#include "pcxkit/vesa.h"
#include "platform/dos.h"
#include "platform/ports.h"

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
// A piece of one plane of one scan line (see KitSaveWindow); one byte
// more for the byte a shifted read takes in after the piece's last.
// Between calls it may hold the caller's palette.
constexpr uint16_t kPieceBytes = kKitIdleBufferBytes;
uint8_t piece[kPieceBytes + 1];
static_assert(kColorMapBytes <= kKitIdleBufferBytes && kWidestScreen / 8 <= kPieceBytes);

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

// The trailer of a 256-colour picture: its mark, then the DAC's 256
// colours, a quarter at a time through the scratch buffer.
bool WriteDacTrailer(uint16_t file) {
  static constexpr uint8_t kMark = kTrailerMark;
  if (dos::Write(file, &kMark, 1) != 1) return false;
  constexpr uint16_t kColors = 64;
  static_assert(kColors * 3 <= kScratchBytes && 256 % kColors == 0);
  uint8_t writeIndex = ports::In(vga::kDacWriteIndex);
  bool written = true;
  for (uint16_t first = 0; first < 256 && written; first = static_cast<uint16_t>(first + kColors)) {
    ReadDac(static_cast<uint8_t>(first), kColors, kitScratch);
    written = dos::Write(file, kitScratch, kColors * 3) == kColors * 3;
  }
  // A program loading the DAC goes on where it was.
  ports::Out(vga::kDacWriteIndex, writeIndex);
  return written;
}

}  // namespace

uint8_t* KitIdleBuffer() { return piece; }

int16_t KitSetDisplay(int16_t displayType) {
  chosen = Describe(displayType, current, currentWindow);
  return chosen ? kKitDone : kBadDisplayType;
}

int16_t KitGetPalette(uint8_t* palette) {
  if (!chosen) return kBadDisplayType;
  if (current.palette == PaletteSource::Dac) return kKitDone;  // read by KitWritePalette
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
  // The header is built where the encoded lines follow it.
  PcxHeader& header = *reinterpret_cast<PcxHeader*>(kitScratch);
  static_assert(sizeof(PcxHeader) <= kScratchBytes);
  BuildHeader(type, width, height, header);
  uint16_t bytesPerLine = header.bytesPerLine;
  ByteSink sink{kitScratch, kScratchBytes, sizeof(PcxHeader), WriteToFile, handle, false, 0, 0};

  // Each plane of a scan line is read and encoded a piece at a time; its
  // runs go on from one piece to the next and end with the line.  A piece
  // starts on a byte of the picture's line, so on a pixel: the types have
  // 1, 2 or 8 bits a pixel.
  ScreenReader reader;
  BeginScreenReads(type, currentWindow, static_cast<uint8_t>(page), reader);
  uint8_t pixelsPerByte = static_cast<uint8_t>(8 / type.bitsPerPixel);
  for (uint16_t y = 0; y < height && !sink.failed; ++y) {
    for (uint8_t plane = 0; plane < type.planes; ++plane) {
      for (uint16_t done = 0; done < bytesPerLine;) {
        uint16_t bytes = static_cast<uint16_t>(bytesPerLine - done);
        if (bytes > kPieceBytes) bytes = kPieceBytes;
        uint16_t first = static_cast<uint16_t>(done * pixelsPerByte);
        uint16_t pixels = first >= width ? 0 : static_cast<uint16_t>(width - first);
        if (pixels > bytes * pixelsPerByte) pixels = static_cast<uint16_t>(bytes * pixelsPerByte);
        ReadPlaneRow(reader, plane, static_cast<uint16_t>(top + y), static_cast<uint16_t>(left + first), pixels,
                     bytes, piece);
        EncodeBytes(piece, bytes, sink);
        done = static_cast<uint16_t>(done + bytes);
      }
      EndRun(sink);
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
  // needed: the palette may lie in the line buffer.  The DAC's colours
  // pass through the scratch buffer after it.
  int16_t result = kKitDone;
  PcxHeader& header = *reinterpret_cast<PcxHeader*>(kitScratch);
  static_assert(sizeof(PcxHeader) <= kScratchBytes);
  if (dos::Read(file, &header, sizeof(PcxHeader)) != static_cast<int16_t>(sizeof(PcxHeader)) ||
      !HeaderFitsType(header, type)) {
    result = kNotOurPicture;
  } else if (type.palette == PaletteSource::Dac) {
    if (dos::Seek(file, 0, dos::SeekFrom::End) < 0 || !WriteDacTrailer(file)) result = kWriteFailed;
  } else {
    if (dos::Seek(file, kColorMapOffset, dos::SeekFrom::Start) < 0 ||
        dos::Write(file, palette, bytes) != static_cast<int16_t>(bytes))
      result = kWriteFailed;
  }
  dos::Close(file);
  return result;
}

}  // namespace pcxkit
