// KitSaveWindow: the window of the screen as a PCX picture.  The DOS build
// has it in assembly (pcxkit/pc/save_window.S), as it is resident in KLIX;
// this is its meaning, for the host build and the unit tests.
#include "pcxkit/kit.h"
#include "pcxkit/kit_state.h"
#include "pcxkit/pcx_header.h"
#include "pcxkit/rle.h"
#include "pcxkit/scratch.h"
#include "pcxkit/screen_reader.h"
#include "platform/dos.h"

namespace pcxkit {

namespace {

bool WriteToFile(ByteSink& sink) {
  return dos::Write(static_cast<uint16_t>(sink.handle), sink.buffer, sink.used) == static_cast<int16_t>(sink.used);
}

int16_t Clamp(int16_t value, int16_t low, int16_t high) {
  return value < low ? low : value > high ? high : value;
}

}  // namespace

int16_t KitSaveWindow(const uint8_t* countedName, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                      int16_t page) {
  if (!kitChosen) return kBadDisplayType;
  const DisplayType& type = kitType;
  if (page < 0 || page >= type.pages) return kBadPage;
  int16_t right = static_cast<int16_t>(type.width - 1), bottom = static_cast<int16_t>(type.height - 1);
  if (x2 < 0 || y2 < 0 || x1 > right || y1 > bottom || x1 > x2 || y1 > y2) return kEmptyWindow;
  uint16_t left = static_cast<uint16_t>(Clamp(x1, 0, right));
  uint16_t top = static_cast<uint16_t>(Clamp(y1, 0, bottom));
  uint16_t width = static_cast<uint16_t>(Clamp(x2, 0, right) - left + 1);
  uint16_t height = static_cast<uint16_t>(Clamp(y2, 0, bottom) - top + 1);
  if (!CopyName(countedName)) return kCannotCreate;

  int16_t handle = dos::Create(reinterpret_cast<char*>(kitScratch));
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
  BeginScreenReads(type, kitWindow, static_cast<uint8_t>(page), reader);
  uint8_t pixelsPerByte = static_cast<uint8_t>(8 / type.bitsPerPixel);
  for (uint16_t y = 0; y < height && !sink.failed; ++y) {
    for (uint8_t plane = 0; plane < type.planes; ++plane) {
      // The whole bytes of the line are encoded where they lie, a bank at a
      // time; only what is left (a shifted window, a last byte's pixels
      // inside it, the line's padding) goes through the piece.
      uint16_t done = 0;
      for (VideoSpan span; done < bytesPerLine;) {
        uint16_t first = static_cast<uint16_t>(done * pixelsPerByte);
        if (first >= width || !MapPlaneRow(reader, plane, static_cast<uint16_t>(top + y),
                                           static_cast<uint16_t>(left + first), static_cast<uint16_t>(width - first),
                                           span))
          break;
        EncodeVideoBytes(span, sink);
        done = static_cast<uint16_t>(done + span.count);
      }
      while (done < bytesPerLine) {
        uint16_t bytes = static_cast<uint16_t>(bytesPerLine - done);
        if (bytes > kPieceBytes) bytes = kPieceBytes;
        uint16_t first = static_cast<uint16_t>(done * pixelsPerByte);
        uint16_t pixels = first >= width ? 0 : static_cast<uint16_t>(width - first);
        if (pixels > bytes * pixelsPerByte) pixels = static_cast<uint16_t>(bytes * pixelsPerByte);
        ReadPlaneRow(reader, plane, static_cast<uint16_t>(top + y), static_cast<uint16_t>(left + first), pixels,
                     bytes, kitPiece);
        EncodeBytes(kitPiece, bytes, sink);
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

}  // namespace pcxkit
