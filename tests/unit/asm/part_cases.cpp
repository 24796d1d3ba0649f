// The kit's parts against their C++: the run-length encoder, the header,
// the graphics controller, the SVGA banks, the screen reader and its row
// reads, the VESA mode reader.
#include <cstring>
#include <optional>
#include <random>

// The DOS build's own layout of the structures, as the assembly reads it.
#include "asm_offsets.h"
#include "pcxkit/graphics_controller.h"
#include "pcxkit/pcx_header.h"
#include "pcxkit/rle.h"
#include "pcxkit/screen_reader.h"
#include "pcxkit/svga_banks.h"
#include "pcxkit/vesa.h"
#include "platform/dos.h"
#include "pcxkit/vga_ports.h"
#include "platform/sim/machine.h"
#include "tests/unit/asm/cases.h"
#include "tests/unit/asm/image.h"
#include "tests/unit/asm/machines.h"
#include "tests/unit/asm/routines.h"

namespace asmcheck {
namespace {

using namespace pcxkit;
namespace r = routine;

// Both sides of a case build their text from the same helpers, so a value can only differ in its
// digits, never in its layout. The label is there to show which step a difference belongs to.
std::string Result(const std::string& what, uint32_t value) { return what + "=" + std::to_string(value) + "; "; }

// ---------------------------------------------------------------------------
// rle.S: pieces of a line into a small sink that flushes into a file.

constexpr uint16_t kSinkBytes = SINK_BYTES;

// The C++ side's flush callback, doing the job that kWriteToFile does on the assembly side. A
// short write counts as a failure: with 3 bytes of disk left and 4 used, the count returned is not
// 4 and the result is false.
bool HostWriteToFile(ByteSink& sink) {
  return dos::Write(static_cast<uint16_t>(sink.handle), sink.buffer, sink.used) == static_cast<int16_t>(sink.used);
}

// The sink's changing fields as text. The emulated failed byte passes through a bool here, so any
// nonzero value prints as 1, the same as the C++ flag.
std::string SinkText(uint16_t used, bool failed, uint8_t runValue, uint8_t runLength) {
  return "used " + std::to_string(used) + " failed " + std::to_string(failed) + " run " + std::to_string(runValue) +
         "x" + std::to_string(runLength) + "; ";
}

// The lines of a case, each in pieces; EndRun after each line, FlushSink
// at the end.
struct RleLine {
  std::string bytes;
  // Lengths of the successive EncodeBytes calls, in order. They have to add up to the size of
  // bytes, since each call starts where the one before ended; a 0 is allowed and makes a call with
  // no bytes.
  std::vector<uint16_t> pieces;
};

// Runs the same encoder calls twice, once on a sink laid out by hand in emulated memory and once
// on a ByteSink. The sink's state is added to the text after each call, so the first difference
// points at the call that caused it.
TwinCase RleCase(const std::string& input, const std::vector<RleLine>& lines, uint16_t capacity,
                 std::optional<uint32_t> diskBytes = std::nullopt) {
  // Both sides write through handle 5 without looking at what Create returns. This depends on
  // SINK.BIN being the first file opened on the machine, after the five standard DOS handles 0 to
  // 4.
  auto build = [diskBytes] {
    dos::Create("SINK.BIN");
    sim::M().diskFree = diskBytes;
  };
  return TwinCase{
      input + ", a sink of " + std::to_string(capacity) +
          (diskBytes ? ", a disk of " + std::to_string(*diskBytes) + " bytes" : ""),
      build,
      [=](Emulator& e) {
        // Only the buffer, capacity, flush and handle fields are written below. The used count,
        // the failed flag and the pending run must start at zero like those of the C++ sink, and
        // so must the buffer, because all of it is compared at the end.
        uint16_t buffer = e.Reserve(capacity), sink = e.Reserve(kSinkBytes);
        uint16_t handle = 5;
        e.Write(static_cast<uint16_t>(sink + SINK_BUFFER), &buffer, 2);
        e.Write(static_cast<uint16_t>(sink + SINK_CAPACITY), &capacity, 2);
        // The sink holds a 16-bit code address, so the assembly flushes through its own write
        // routine and not through the host callback.
        uint16_t flush = SymbolAddress(r::kWriteToFile);
        e.Write(static_cast<uint16_t>(sink + SINK_FLUSH), &flush, 2);
        e.Write(static_cast<uint16_t>(sink + SINK_HANDLE), &handle, 2);
        auto state = [&] {
          return SinkText(e.Word(static_cast<uint16_t>(sink + SINK_USED)), e.Byte(static_cast<uint16_t>(sink + SINK_FAILED)),
                          e.Byte(static_cast<uint16_t>(sink + SINK_RUN_VALUE)),
                          e.Byte(static_cast<uint16_t>(sink + SINK_RUN_LENGTH)));
        };
        std::string out;
        for (const RleLine& line : lines) {
          uint16_t at = e.Put(line.bytes);
          // The sink is not reset between pieces, so a run left open by one piece can go on in the
          // next. That is what the cases with pieces test.
          for (uint16_t piece : line.pieces) {
            e.Call(r::kEncodeBytes, {at, piece, sink});
            at = static_cast<uint16_t>(at + piece);
            out += state();
          }
          // Closing the run here keeps equal bytes of neighbouring lines apart: for the rows "ab"
          // and "bb" the b ending the first must not be counted with the two of the second.
          e.Call(r::kEndRun, {sink});
          out += state();
        }
        // A bool comes back in the low byte only; the rest of the returned value may hold anything
        // and is masked off.
        out += Result("flushed", e.Call(r::kFlushSink, {sink}) & 0xFF) + state();
        // The whole buffer is shown, not just the used part, so bytes left over from earlier
        // flushes have to agree as well.
        return out + Hex(e.Read(buffer, capacity));
      },
      [=] {
        std::vector<uint8_t> buffer(capacity);
        // Filled by position, so it depends on the order of ByteSink's fields. The handle is the
        // same 5 as on the assembly side.
        ByteSink sink{buffer.data(), capacity, 0, HostWriteToFile, 5, false, 0, 0};
        auto state = [&] { return SinkText(sink.used, sink.failed, sink.runValue, sink.runLength); };
        std::string out;
        for (const RleLine& line : lines) {
          const uint8_t* at = reinterpret_cast<const uint8_t*>(line.bytes.data());
          for (uint16_t piece : line.pieces) {
            EncodeBytes(at, piece, sink);
            at += piece;
            out += state();
          }
          EndRun(sink);
          out += state();
        }
        out += Result("flushed", FlushSink(sink)) + state();
        return out + Hex(buffer.data(), capacity);
      }};
}

// A line in a single piece. An empty line still gets one piece of length 0, so EncodeBytes is
// called with nothing to encode.
RleLine Whole(const std::string& bytes) { return RleLine{bytes, {static_cast<uint16_t>(bytes.size())}}; }

std::vector<TwinCase> RleCases() {
  std::vector<TwinCase> cases;
  // The encoder's own table: runs at the limits, bytes from C0h up, lines
  // that do not join, an empty line; in sinks of every size down to one.
  const std::vector<std::pair<const char*, std::vector<std::string>>> table = {
      {"single low byte", {"A"}},
      {"run of two", {"AA"}},
      {"run of 63", {std::string(63, 'x')}},
      {"run of 64", {std::string(64, 'x')}},
      {"run of 127", {std::string(127, 'x')}},
      {"byte C0h alone", {"\xC0"}},
      {"byte FFh alone", {"\xFF"}},
      {"byte BFh alone", {"\xBF"}},
      {"zero bytes", {std::string(3, '\0')}},
      {"runs end with the row", {"ab", "bb"}},
      {"equal rows do not join", {std::string(10, 'q'), std::string(10, 'q')}},
      {"empty row", {""}},
  };
  // Each row set goes through four sink sizes. A PCX run takes two bytes, a count and a value, so
  // a sink of 1 cannot hold the pair and has to flush between its halves; 256 holds the longest
  // entry without filling.
  for (const auto& [what, rows] : table)
    for (uint16_t capacity : {1, 2, 7, 256}) {
      std::vector<RleLine> lines;
      for (const std::string& row : rows) lines.push_back(Whole(row));
      cases.push_back(RleCase(what, lines, capacity));
    }
  // No two neighbours are equal, so nothing forms a run. The 64 values from C0h up still need a
  // count byte each in PCX, which makes 192 + 2 * 64 = 320 bytes for a sink of 16.
  std::string every;
  for (int value = 0; value < 256; ++value) every += static_cast<char>(value);
  cases.push_back(RleCase("every byte once", {Whole(every)}, 16));
  // One line in pieces of each size around a run's limit.
  std::string line;
  // Stretches of 70 bytes of C3h, each longer than the 63 a PCX run can count, with 27 differing
  // bytes between them. The 300 bytes hold three such rounds and end with 9 more of C3h.
  for (int i = 0; i < 300; ++i) line += static_cast<char>(i % 97 < 70 ? 0xC3 : i);
  // Sizes 62, 63 and 64 put the edge of a piece just before, on and just after the longest run,
  // where carrying a run over is easiest to get wrong.
  for (uint16_t piece : {1, 2, 3, 62, 63, 64}) {
    RleLine pieces{line, {}};
    // The last piece is cut to what is left: in pieces of 64 the 300 bytes go as four of 64 and
    // one of 44.
    for (size_t at = 0; at < line.size(); at += piece)
      pieces.pieces.push_back(static_cast<uint16_t>(std::min<size_t>(piece, line.size() - at)));
    cases.push_back(RleCase("a line in pieces of " + std::to_string(piece), {pieces}, 32));
  }
  // With no disk space the first flush fails. The 40 equal bytes take two bytes and the six
  // letters one each, 8 in all for a sink of 4, so the failure comes during the first line and the
  // second runs on a sink that has already failed.
  cases.push_back(RleCase("a refused flush", {Whole(std::string(40, 'r') + "abcdef"), Whole("more")}, 4, 0));

  // Random lines: runs of every length around the limits, bytes from C0h
  // up, pieces of every size (empty ones too), disks that fill.
  std::mt19937 random(Seed(63));
  // One generator feeds all the cases in turn, so an added or removed draw changes each case after
  // it.
  for (int n = 0; n < 60; ++n) {
    std::vector<RleLine> lines;
    size_t total = 0;
    for (int count = 1 + static_cast<int>(random() % 3); count > 0; --count) {
      RleLine l;
      size_t length = random() % 700;
      while (l.bytes.size() < length) {
        // Two thirds of the values come from BEh to C1h, on both sides of the C0h limit. With only
        // four of them, neighbouring runs often have the same value and merge into a longer one.
        uint8_t value = static_cast<uint8_t>(random() % 3 ? random() % 4 + 0xBE : random());
        // A quarter of the runs are 0 to 129 long, enough to pass the limit of 63 twice; the
        // others are 1 to 3. The last run may carry the line past the chosen length, and a length
        // of 0 gives a line with no pieces, where only EndRun is called.
        size_t run = random() % 4 == 0 ? random() % 130 : random() % 3 + 1;
        l.bytes.append(run, static_cast<char>(value));
      }
      for (size_t at = 0; at < l.bytes.size();) {
        // The draw can be 0, which adds an empty piece and leaves the position where it was; the
        // loop then simply draws again.
        uint16_t piece = static_cast<uint16_t>(std::min<size_t>(l.bytes.size() - at, random() % 90));
        l.pieces.push_back(piece);
        at += piece;
        if (random() % 5 == 0) l.pieces.push_back(0);
      }
      total += l.bytes.size();
      lines.push_back(l);
    }
    const uint16_t capacity = static_cast<uint16_t>(1 + random() % 40);
    std::optional<uint32_t> disk;
    // Every seventh case gets a disk of 0 to 199 bytes, so that writes can start to fail in the
    // middle of a line.
    if (n % 7 == 6) disk = static_cast<uint32_t>(random() % 200);
    cases.push_back(RleCase(std::to_string(lines.size()) + " random lines of " + std::to_string(total) +
                                " bytes (case " + std::to_string(n) + ")",
                            lines, capacity, disk));
  }
  return cases;
}

// ---------------------------------------------------------------------------
// pcx_header.S

std::vector<TwinCase> HeaderCases() {
  // Each case builds one header, checks it against its own type and another one, then changes a
  // byte and checks again. All of it is done on memory alone, so the build step is empty.
  std::vector<TwinCase> cases;
  std::mt19937 random(Seed(128));
  for (int n = 0; n < 80; ++n) {
    DisplayType type = kDisplayTypes[random() % kDisplayTypeCount];
    // The first cases take the table's types in order and unchanged. Later ones keep a random
    // type's memory layout and depth but get a random size, which may be 0.
    if (n >= kDisplayTypeCount) {
      type.width = static_cast<uint16_t>(random() % 1400);
      type.height = static_cast<uint16_t>(random() % 1100);
    } else {
      type = kDisplayTypes[n];
    }
    // Every third case uses the full size. The others range from 0 to one past it: a width of 640
    // gives 0 to 641. The + 2 also keeps the divisor above zero when the type's own width is 0.
    const uint16_t width = static_cast<uint16_t>(n % 3 == 0 ? type.width : random() % (type.width + 2));
    const uint16_t height = static_cast<uint16_t>(n % 3 == 0 ? type.height : random() % (type.height + 2));
    const DisplayType other = kDisplayTypes[random() % kDisplayTypeCount];
    // Values 0 to 127 name a header byte; 128 to 139 leave the header alone, so some cases repeat
    // the first check unchanged.
    const int mutated = static_cast<int>(random() % 140);  // a header byte changed, or none (past 127)
    std::string input = "type " + Hex(&type, sizeof type) + ", " + std::to_string(width) + " x " + std::to_string(height) +
                        ", byte " + std::to_string(mutated) + " changed, against " + Hex(&other, sizeof other);
    cases.push_back(TwinCase{
        input, [] {},
        [=](Emulator& e) {
          // The types are copied in as raw host bytes, so DisplayType must have the same layout on
          // the host as in the assembly. The header starts as EEh on both sides, which makes any
          // byte BuildHeader leaves unset visible and equal.
          uint16_t t = e.Put(&type, sizeof type), o = e.Put(&other, sizeof other), header = e.Reserve(128, 0xEE);
          std::string out = Result("bytes per line", e.Call(r::kBytesPerLine, {t, width}) & 0xFFFF);
          e.Call(r::kBuildHeader, {t, width, height, header});
          out += Hex(e.Read(header, 128)) + "; ";
          out += Result("fits", e.Call(r::kHeaderFitsType, {header, t}) & 0xFF);
          out += Result("fits the other", e.Call(r::kHeaderFitsType, {header, o}) & 0xFF);
          // The change comes after the two checks on the intact header, since all three read the
          // same 128 bytes.
          if (mutated < 128) e.Write(static_cast<uint16_t>(header + mutated), "\x5A", 1);
          return out + Result("changed fits", e.Call(r::kHeaderFitsType, {header, t}) & 0xFF);
        },
        [=] {
          PcxHeader header;
          std::memset(&header, 0xEE, sizeof header);
          std::string out = Result("bytes per line", BytesPerLine(type, width));
          BuildHeader(type, width, height, header);
          out += Hex(&header, 128) + "; ";
          out += Result("fits", HeaderFitsType(header, type));
          out += Result("fits the other", HeaderFitsType(header, other));
          if (mutated < 128) reinterpret_cast<uint8_t*>(&header)[mutated] = 0x5A;
          return out + Result("changed fits", HeaderFitsType(header, type));
        }});
  }
  return cases;
}

// ---------------------------------------------------------------------------
// graphics_controller.S

std::vector<TwinCase> GraphicsControllerCases() {
  // The adapter is filled from the seed with no screen painted, as only registers matter here.
  // Every third seed makes an EGA, whose registers cannot be read back, so both ways of finding
  // the current state are run.
  std::vector<TwinCase> cases;
  for (uint32_t seed = 0; seed < 24; ++seed) {
    const Registers16 registers = seed % 3 == 2 ? Registers16::Ega : Registers16::Vga;
    // The products are cut to a byte, so the indexes scatter: seed 7 gives 259, which becomes 3.
    // Reads get the full index, writes only its low four bits.
    const uint8_t index = static_cast<uint8_t>(seed * 37), value = static_cast<uint8_t>(seed * 91);
    // Gives 3DAh or 3BAh, the input status port of a colour or mono adapter. Reading it resets the
    // attribute controller's index/data flip-flop, so the port has to match the CRTC in use.
    const uint16_t status = static_cast<uint16_t>((seed % 2 ? 0x3D4 : 0x3B4) + vga::kStatusFromCrtc);  // colour, mono CRTC
    const uint8_t plane = static_cast<uint8_t>(seed % 4);
    std::string input = std::string(registers == Registers16::Ega ? "EGA" : "VGA") + ", seed " + std::to_string(seed) +
                        ", index " + std::to_string(index) + ", plane " + std::to_string(plane);
    cases.push_back(TwinCase{
        input, [=] { FillAdapter(seed + 500, registers); },
        [=](Emulator& e) {
          std::string out = Result("reads back", e.Call(r::kGraphicsRegistersReadBack, {}) & 0xFF);
          out += Result("read", e.Call(r::kReadGraphics, {index}) & 0xFF);
          e.Call(r::kWriteGraphics, {static_cast<uint32_t>(index & 0x0F), value});
          // Indexes 10h to 14h are the attribute controller's control registers, just past its 16
          // palette entries.
          out += Result("attribute", e.Call(r::kReadAttributeControl, {status, static_cast<uint32_t>(0x10 + seed % 5)}) & 0xFF);
          uint16_t state = e.Reserve(4, 0xEE);
          // BeginPlaneReads fills the state that EndPlaneReads is later given, so plane selections
          // belong between the two. The four bytes are shown before SelectPlane runs.
          e.Call(r::kBeginPlaneReads, {state});
          out += Hex(e.Read(state, 4)) + "; ";
          e.Call(r::kSelectPlane, {plane});
          e.Call(r::kEndPlaneReads, {state});
          return out;
        },
        [=] {
          std::string out = Result("reads back", GraphicsRegistersReadBack());
          out += Result("read", ReadGraphics(index));
          WriteGraphics(static_cast<uint8_t>(index & 0x0F), value);
          out += Result("attribute", ReadAttributeControl(status, static_cast<uint8_t>(0x10 + seed % 5)));
          PlaneReadState state;
          std::memset(&state, 0xEE, sizeof state);
          BeginPlaneReads(state);
          out += Hex(&state, 4) + "; ";
          SelectPlane(plane);
          EndPlaneReads(state);
          return out;
        }});
  }
  return cases;
}

// ---------------------------------------------------------------------------
// svga_banks.S, screen_reader.S and read_plane_row.S: a screen read row by
// row, piece by piece, as KitSaveWindow reads it.

constexpr uint16_t kReaderBytes = READER_BYTES;

// One call of ReadPlaneRow. The x and width are in pixels, while bytesPerLine is the length in
// bytes of the line to produce, padding included.
struct RowRead {
  uint8_t plane;
  uint16_t y, x, width, bytesPerLine;
};

// The reader past its type pointer, its padding byte (5) left out.
std::string ReaderText(std::string bytes) {
  // The type pointer in bytes 0 to 3 is an address, which differs between the two sides by nature.
  // What remains is bytes 4 to 29, so the string must hold at least 30.
  bytes[5] = 0;
  return Hex(bytes.substr(4, 26)) + "; ";
}

// Puts the host's reader into the assembly's 30-byte layout, field by field, because a host
// pointer has another size and moves everything behind it. The offsets here must follow any change
// to the structure. The copy from planes takes 4 bytes, so it relies on the fields after it lying
// next to it.
std::string CppReaderText(const ScreenReader& reader) {
  std::string bytes(30, '\0');
  bytes[4] = static_cast<char>(reader.page);
  std::memcpy(&bytes[6], &reader.segment, 2);
  std::memcpy(&bytes[8], &reader.rowBytes, 2);
  std::memcpy(&bytes[10], &reader.planes, 4);
  std::memcpy(&bytes[14], &reader.banks, 16);
  return ReaderText(bytes);
}

// All the reads of a case share one reader, so whatever state a read leaves is the start of the
// next. The reader is shown after it is set up and again after the last read.
TwinCase ReadsCase(const std::string& screen, std::function<void()> build, const DisplayType& type,
                   const VesaWindow& window, uint8_t page, std::vector<RowRead> reads) {
  std::string input = screen + ", page " + std::to_string(page) + ", " + std::to_string(reads.size()) + " row reads";
  return TwinCase{
      input, std::move(build),
      [=](Emulator& e) {
        uint16_t t = e.Put(&type, sizeof type), w = e.Put(&window, sizeof window);
        // The output line is 200 bytes and is not refilled between reads, so bytes left by a
        // longer earlier line are compared too.
        uint16_t reader = e.Reserve(kReaderBytes, 0xEE), out = e.Reserve(200, 0xEE);
        // The reader's padding as the C++ leaves it does not count.
        e.Call(r::kBeginScreenReads, {t, w, page, reader});
        std::string text = ReaderText(e.Read(reader, kReaderBytes));
        for (const RowRead& read : reads) {
          e.Call(r::kReadPlaneRow, {reader, read.plane, read.y, read.x, read.width, read.bytesPerLine, out});
          // Two bytes past the line are shown as well, to catch a write beyond its end. That
          // limits bytesPerLine to 198; RandomReads stays at 190 or below.
          text += Hex(e.Read(out, read.bytesPerLine + 2)) + " ";
        }
        text += ReaderText(e.Read(reader, kReaderBytes));
        e.Call(r::kEndScreenReads, {reader});
        return text;
      },
      [=] {
        ScreenReader reader;
        std::memset(&reader, 0xEE, sizeof reader);
        uint8_t out[200];
        std::memset(out, 0xEE, sizeof out);
        BeginScreenReads(type, window, page, reader);
        std::string text = CppReaderText(reader);
        for (const RowRead& read : reads) {
          ReadPlaneRow(reader, read.plane, read.y, read.x, read.width, read.bytesPerLine, out);
          text += Hex(out, read.bytesPerLine + 2u) + " ";
        }
        text += CppReaderText(reader);
        EndScreenReads(reader);
        return text;
      }};
}

// Makes up to count random reads that stay inside the screen, then adds fixed ones for edge cases.
std::vector<RowRead> RandomReads(const DisplayType& type, uint16_t lineBytes, std::mt19937& random, int count) {
  std::vector<RowRead> reads;
  const bool packed = type.memory == VideoMemory::Linear || type.memory == VideoMemory::Banked;
  const uint16_t rowBytes = lineBytes ? lineBytes : RowBytes(type);
  for (int i = 0; i < count; ++i) {
    RowRead read;
    read.plane = static_cast<uint8_t>(random() % type.planes);
    // The first read is on the last row, the farthest from the start of screen memory; the second
    // one starts at the left edge.
    read.y = static_cast<uint16_t>(i == 0 ? type.height - 1 : random() % type.height);
    read.x = static_cast<uint16_t>(i == 1 ? 0 : random() % type.width);
    // At least 1, because x is below the type's width, so the modulo below never divides by zero
    // and x + width never passes the right edge.
    uint16_t room = static_cast<uint16_t>(type.width - read.x);
    uint16_t widest = static_cast<uint16_t>(packed ? 160 : 1200);
    read.width = static_cast<uint16_t>(1 + random() % std::min<uint16_t>(room, widest));
    // Packed modes give a byte for each pixel; the others round their bits up to whole bytes: 13
    // pixels of 1 bit take (13 + 7) / 8 = 2 bytes.
    uint16_t bytes = packed ? read.width : static_cast<uint16_t>((read.width * type.bitsPerPixel + 7) / 8);
    // The line is made even, 5 bytes becoming 6, and a third of the reads get two further bytes of
    // padding to fill.
    read.bytesPerLine = static_cast<uint16_t>(bytes + (bytes & 1) + (random() % 3 == 0 ? 2 : 0));
    if (read.bytesPerLine > 190) read.bytesPerLine = static_cast<uint16_t>(bytes + (bytes & 1));
    // Still too long for the output buffer without the extra padding: the read is dropped, so the
    // list may hold fewer than count random reads.
    if (read.bytesPerLine > 190) continue;
    (void)rowBytes;
    reads.push_back(read);
  }
  // No pixels at all, at an odd bit: a line of padding.
  reads.push_back(RowRead{0, 1, static_cast<uint16_t>(type.width / 2 + 3), 0, 2});
  // A piece ending at the line's last byte of a banked screen: the bank
  // boundary inside one row read.
  if (type.memory == VideoMemory::Banked && type.width >= 640)
    reads.push_back(RowRead{0, 102, 560, 80, 80});
  return reads;
}

std::vector<TwinCase> ReaderCases() {
  std::vector<TwinCase> cases;
  std::mt19937 random(Seed(1995));
  const VesaWindow plain{vga::kGraphicsSegment, 0, 1, 0};
  for (int16_t t = 0; t < kDisplayTypeCount; ++t) {
    const DisplayType type = kDisplayTypes[t];
    for (Registers16 registers : {Registers16::Vga, Registers16::Ega}) {
      // Only planar types are read a second time on an EGA; the seed is the same, so both runs
      // show the same picture.
      if (registers == Registers16::Ega && type.memory != VideoMemory::Planar) continue;
      const uint32_t seed = static_cast<uint32_t>(t * 3 + 100);
      auto build = [t, seed, registers] { BuildScreen(t, seed, registers); };
      std::string screen = TypeName(t) + (registers == Registers16::Ega ? " on an EGA" : "");
      cases.push_back(ReadsCase(screen, build, type, plain, 0, RandomReads(type, 0, random, 12)));
      // Uses the same build as the case before it, so BuildOnce can restore the kept screen and
      // need not paint it again.
      if (type.pages > 1) cases.push_back(ReadsCase(screen, build, type, plain, 1, RandomReads(type, 0, random, 6)));
    }
  }
  // VESA modes with their own windows and line lengths.
  const auto& modes = VesaModes();
  // Relies on the order of VesaModes: its first six entries are modes of 4 or 8 bits per pixel
  // that PaintScreen can draw. An entry inserted among them changes what is read here.
  for (size_t i = 0; i < 6; ++i) {
    const pcxtest::VesaMode mode = modes[i];
    const DisplayType type = pcxtest::VesaPaintType(mode);
    // Mode 104h has no attributes for window A, so its reads go through window B.
    const bool onB = mode.windowA == 0;
    // The third value is the number of granularity units in a 64 KB bank: 16 for a granularity of
    // 4 KB, 4 for 16 KB.
    const VesaWindow window{vga::kGraphicsSegment, static_cast<uint8_t>(onB), static_cast<uint8_t>(64 / mode.granularityKb),
                            pcxtest::LineBytesOf(mode)};
    cases.push_back(ReadsCase("VESA mode " + std::to_string(mode.number) + " (case " + std::to_string(i) + ")",
                              [mode, i] { BuildVesaScreen(mode, static_cast<uint32_t>(i + 7)); }, type, window, 0,
                              RandomReads(type, window.lineBytes, random, 10)));
  }
  // The banks on their own: every chipset, every bank, from every state.
  for (Chipset chipset : {Chipset::None, Chipset::Tseng, Chipset::Paradise, Chipset::Video7, Chipset::Vesa}) {
    for (uint32_t seed = 0; seed < 6; ++seed) {
      const VesaWindow window{vga::kGraphicsSegment, static_cast<uint8_t>(seed % 2), static_cast<uint8_t>(seed % 3 ? 1 : 16), 0};
      std::vector<uint8_t> banks;
      // Steps of 3 modulo 16, so the order also jumps backwards: seed 1 gives 5, 8, 11, 14, 1, 4,
      // 7, 10.
      for (int i = 0; i < 8; ++i) banks.push_back(static_cast<uint8_t>((seed * 5 + i * 3) % 16));
      banks.push_back(banks.back());  // the same bank again: nothing to move
      std::string input = "chipset " + std::to_string(int(chipset)) + ", seed " + std::to_string(seed);
      auto build = [chipset, seed] {
        // Cast by number, so Chipset and sim::SvgaChip must list their chips in the same order
        // with the same values.
        sim::SvgaChip chip = static_cast<sim::SvgaChip>(static_cast<int>(chipset));
        sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, chip);
        // Leaves random values in the bank registers, so a case does not start from bank 0 alone.
        FillAdapter(seed + 900);
        if (chipset == Chipset::Vesa) pcxtest::SetVesaMode(VesaModes()[seed % 3], 0x62);
      };
      cases.push_back(TwinCase{
          input, build,
          [=](Emulator& e) {
            // The host's size of BankState is used for emulated memory too, so the structure must
            // have the same layout on both sides.
            uint16_t w = e.Put(&window, sizeof window), state = e.Reserve(sizeof(BankState), 0xEE);
            e.Call(r::kBeginBankedReads, {static_cast<uint32_t>(chipset), w, state});
            std::string out = Hex(e.Read(state, sizeof(BankState))) + "; ";
            for (uint8_t bank : banks) {
              e.Call(r::kSelectReadBank, {state, bank});
              out += Hex(e.Read(state, 2)) + " ";
            }
            e.Call(r::kEndBankedReads, {state});
            return out;
          },
          [=] {
            BankState state;
            std::memset(&state, 0xEE, sizeof state);
            BeginBankedReads(chipset, window, state);
            std::string out = Hex(&state, sizeof state) + "; ";
            for (uint8_t bank : banks) {
              SelectReadBank(state, bank);
              out += Hex(&state, 2) + " ";
            }
            EndBankedReads(state);
            return out;
          }});
    }
  }
  return cases;
}

// ---------------------------------------------------------------------------
// vesa.S: every mode of the cases, and blocks with each field changed.

std::vector<TwinCase> VesaCases() {
  std::vector<TwinCase> cases;
  std::mt19937 random(Seed(0x4F01));
  // Each case differs only in how its machine is built; the two readers are the same throughout.
  // The 256-byte information block is working space and is not compared.
  auto add = [&cases](const std::string& input, std::function<void()> build) {
    cases.push_back(TwinCase{input, std::move(build),
                             [](Emulator& e) {
                               uint16_t screen = e.Reserve(VESA_SCREEN_SIZE, 0xEE), info = e.Reserve(256, 0xEE);
                               uint32_t returned = e.Call(r::kReadVesaScreen, {screen, info});
                               // The assembly returns the address of the screen the caller gave
                               // it, while the C++ returns the structure by value. The host side
                               // therefore writes a fixed 1, and the emulated side must match it.
                               return Result("returned the screen", (returned & 0xFFFF) == screen) +
                                      Hex(e.Read(screen, VESA_SCREEN_SIZE));
                             },
                             [] {
                               uint8_t info[256];
                               VesaScreen screen = ReadVesaScreen(info);
                               return Result("returned the screen", 1) + Hex(&screen, sizeof screen);
                             }});
  };
  add("no VESA BIOS", [] {});
  for (size_t i = 0; i < VesaModes().size(); ++i) {
    // Copied, as the build lambda keeps its own mode and runs after this loop has moved on.
    const pcxtest::VesaMode mode = VesaModes()[i];
    add("mode case " + std::to_string(i), [mode] {
      sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
      pcxtest::SetVesaMode(mode, 0x62);
    });
  }
  add("mode 3 in force", [] {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
    pcxtest::SetVesaMode(VesaModes()[0], 0x62);
    // Changed after SetVesaMode, so the block of mode 101h is still there and only the number in
    // force says that this is no VESA mode.
    sim::M().graphics.vesaMode = 0x0003;
  });
  add("a mode without a block", [] {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
    pcxtest::SetVesaMode(VesaModes()[0], 0x62);
    // 4101h is 101h with bit 4000h set, while the block was stored under 101h.
    sim::M().graphics.vesaMode = 0x4101;  // with the linear frame buffer bit
  });
  add("a granularity of 0", [] {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
    pcxtest::VesaMode mode = VesaModes()[0];
    // The units per bank come from 64 divided by the granularity, so 0 is the one value that
    // cannot be divided by.
    mode.granularityKb = 0;
    pcxtest::SetVesaMode(mode, 0x62);
  });
  add("a mode of 100h up without a block", [] {
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
    pcxtest::SetVesaMode(VesaModes()[0], 0x62);
    // Inside the VESA range of mode numbers, but only mode 101h was set up here, so there is no
    // block to find under 155h.
    sim::M().graphics.vesaMode = 0x0155;
  });
  // Byte offsets into the mode's information block. Neighbours such as 4 and 5 are the two halves
  // of one 16-bit word, so a change to the higher one moves the value in steps of 256.
  const int fields[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 24, 25, 27};
  for (int n = 0; n < 120; ++n) {
    const pcxtest::VesaMode mode = VesaModes()[random() % 6];
    const int field = fields[random() % (sizeof fields / sizeof fields[0])];
    // A quarter of the values are 0 to 3, so zero and other small field values turn up far more
    // often than in plain random bytes.
    const uint8_t value = static_cast<uint8_t>(random() % 4 == 0 ? random() % 4 : random());
    add("mode " + std::to_string(mode.number) + " with byte " + std::to_string(field) + " = " + std::to_string(value),
        [mode, field, value] {
          sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, sim::SvgaChip::Vesa);
          pcxtest::SetVesaMode(mode, 0x62);
          // The byte is changed after SetVesaMode has put the block in place; the other way round
          // the block would overwrite it.
          sim::M().graphics.vesaModeInfo[mode.number][field] = value;
        });
  }
  return cases;
}

}  // namespace

// The case functions are local to this file and reach the outside only through this list, so a new
// one has to be added here to be run. They are passed on uncalled, and the cases are built when a
// group is asked for.
std::vector<CaseGroup> PartGroups() {
  return {{"rle.S", RleCases},
          {"pcx_header.S", HeaderCases},
          {"graphics_controller.S", GraphicsControllerCases},
          {"svga_banks.S, screen_reader.S, read_plane_row.S", ReaderCases},
          {"vesa.S", VesaCases}};
}

}  // namespace asmcheck
