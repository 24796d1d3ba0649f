// The run-length encoder (rle.S) against its C++: lines in pieces into
// sinks of every size that flush into a file.
#include <algorithm>
#include <optional>
#include <random>

// The DOS build's own layout of the sink, as the assembly reads it.
#include "asm_offsets.h"
#include "pcxkit/rle.h"
#include "platform/dos.h"
#include "platform/sim/machine.h"
#include "tests/unit/asm/cases.h"
#include "tests/unit/asm/image.h"
#include "tests/unit/asm/routines.h"

namespace asmcheck {
namespace {

using namespace pcxkit;
namespace r = routine;

// ---------------------------------------------------------------------------
// rle.S: pieces of a line into a small sink that flushes into a file.

constexpr uint16_t kSinkBytes = SINK_BYTES;

// The C++ run's flush. Success means dos::Write took exactly sink.used bytes, so a disk that fills
// partway through a buffer counts as a failure just as an error return does.
bool HostWriteToFile(ByteSink& sink) {
  return dos::Write(static_cast<uint16_t>(sink.handle), sink.buffer, sink.used) == static_cast<int16_t>(sink.used);
}

// Both runs print the sink's state through this one function, so their texts differ only where the
// states do. The byte parameters come out as numbers: a run of three 'A's with two bytes in the
// buffer reads "used 2 failed 0 run 65x3; ".
std::string SinkText(uint16_t used, bool failed, uint8_t runValue, uint8_t runLength) {
  return "used " + std::to_string(used) + " failed " + std::to_string(failed) + " run " + std::to_string(runValue) +
         "x" + std::to_string(runLength) + "; ";
}

// The lines of a case, each in pieces; EndRun after each line, FlushSink
// at the end.
struct RleLine {
  std::string bytes;
  // Lengths of the successive encoder calls. They must add up to bytes.size(), because neither run
  // checks them against the line; a zero is allowed and makes a call with no bytes.
  std::vector<uint16_t> pieces;
  bool inVideo = false;  // read in place from video memory (EncodeVideoBytes), at kVideoLines
};

constexpr uint16_t kVideoLines = 0xB800;  // where the lines read in place lie, one after another

TwinCase RleCase(const std::string& input, const std::vector<RleLine>& lines, uint16_t capacity,
                 std::optional<uint32_t> diskBytes = std::nullopt) {
  // Captures by value, as the two runs below do, because the case is used after RleCase has
  // returned and its reference parameters may be gone.
  auto build = [diskBytes, lines] {
    // Both runs write to handle 5 without looking at what Create returns. DOS keeps handles 0 to 4
    // for the standard devices, so this has to be the first file opened.
    dos::Create("SINK.BIN");
    sim::M().diskFree = diskBytes;
    uint16_t at = 0;
    for (const RleLine& line : lines)
      if (line.inVideo) {
        // Lines in video memory lie end to end from offset 0, so "ab" and "bb" start at 0 and 2.
        // Both runs recompute these offsets by adding up the pieces.
        sim::PutBytes(kVideoLines, at, line.bytes);
        at = static_cast<uint16_t>(at + line.bytes.size());
      }
  };
  return TwinCase{
      input + ", a sink of " + std::to_string(capacity) +
          (diskBytes ? ", a disk of " + std::to_string(*diskBytes) + " bytes" : ""),
      build,
      [=](Emulator& e) {
        // Only the buffer, capacity, flush and handle fields are filled in below. The used count,
        // failed flag and run fields must start at zero, as they do in the C++ run's sink, or the
        // states would differ from the first call.
        uint16_t buffer = e.Reserve(capacity), sink = e.Reserve(kSinkBytes);
        uint16_t handle = 5;
        e.Write(static_cast<uint16_t>(sink + SINK_BUFFER), &buffer, 2);
        e.Write(static_cast<uint16_t>(sink + SINK_CAPACITY), &capacity, 2);
        uint16_t flush = SymbolAddress(r::kWriteToFile);
        e.Write(static_cast<uint16_t>(sink + SINK_FLUSH), &flush, 2);
        e.Write(static_cast<uint16_t>(sink + SINK_HANDLE), &handle, 2);
        auto state = [&] {
          return SinkText(e.Word(static_cast<uint16_t>(sink + SINK_USED)), e.Byte(static_cast<uint16_t>(sink + SINK_FAILED)),
                          e.Byte(static_cast<uint16_t>(sink + SINK_RUN_VALUE)),
                          e.Byte(static_cast<uint16_t>(sink + SINK_RUN_LENGTH)));
        };
        std::string out;
        uint16_t video = 0, span = e.Reserve(sizeof(VideoSpan));
        for (const RleLine& line : lines) {
          uint16_t at = line.inVideo ? video : e.Put(line.bytes);
          for (uint16_t piece : line.pieces) {
            if (line.inVideo) {
              VideoSpan bytes{kVideoLines, at, piece};
              // The assembly takes the span by its address, where the C++ takes it by value. The
              // host's bytes are copied as they are, so VideoSpan must have the same layout in
              // both builds.
              e.Write(span, &bytes, sizeof bytes);
              e.Call(r::kEncodeVideoBytes, {span, sink});
            } else {
              e.Call(r::kEncodeBytes, {at, piece, sink});
            }
            at = static_cast<uint16_t>(at + piece);
            out += state();
          }
          if (line.inVideo) video = at;
          // Ends the pending run at the line's end. Without it the last 'b' of "ab" would join the
          // "bb" of the next line into a run of three.
          e.Call(r::kEndRun, {sink});
          out += state();
        }
        // Only the low byte of the answer is compared, so whatever the assembly leaves in the rest
        // of the register cannot make a difference.
        out += Result("flushed", e.Call(r::kFlushSink, {sink}) & 0xFF) + state();
        // The whole buffer is compared, not just its used part, so bytes left behind by earlier
        // flushes have to match too.
        return out + Hex(e.Read(buffer, capacity));
      },
      [=] {
        std::vector<uint8_t> buffer(capacity);
        ByteSink sink{buffer.data(), capacity, 0, HostWriteToFile, 5, false, 0, 0};
        auto state = [&] { return SinkText(sink.used, sink.failed, sink.runValue, sink.runLength); };
        std::string out;
        uint16_t video = 0;
        for (const RleLine& line : lines) {
          const uint8_t* at = reinterpret_cast<const uint8_t*>(line.bytes.data());
          for (uint16_t piece : line.pieces) {
            if (line.inVideo) {
              EncodeVideoBytes(VideoSpan{kVideoLines, video, piece}, sink);
              video = static_cast<uint16_t>(video + piece);
            } else {
              EncodeBytes(at, piece, sink);
            }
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

// An empty line still gets one piece, of length zero, so the encoder is called once with nothing
// to encode.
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
  // 12 rows by 4 capacities by 2 places make 96 cases. A PCX count holds at most 63, so a run of
  // 64 needs a second code and one of 127 a third (63 + 63 + 1). A sink of one byte splits each
  // count from its value across a flush.
  for (const auto& [what, rows] : table)
    for (uint16_t capacity : {1, 2, 7, 256})
      for (bool inVideo : {false, true}) {
        std::vector<RleLine> lines;
        for (const std::string& row : rows) lines.push_back(Whole(row));
        for (RleLine& line : lines) line.inVideo = inVideo;
        cases.push_back(RleCase(std::string(what) + (inVideo ? ", in video memory" : ""), lines, capacity));
      }
  // No two neighbours are equal, so there are no runs. The 64 values from C0h up still need a
  // count byte each, giving 192 + 2 * 64 = 320 bytes through a sink of 16.
  std::string every;
  for (int value = 0; value < 256; ++value) every += static_cast<char>(value);
  cases.push_back(RleCase("every byte once", {Whole(every)}, 16));
  // One line in pieces of each size around a run's limit.
  std::string line;
  // Runs of 70 C3h bytes, longer than one code can hold, start at 0, 97 and 194 with 27 differing
  // bytes after each; a last run of 9 ends the line.
  for (int i = 0; i < 300; ++i) line += static_cast<char>(i % 97 < 70 ? 0xC3 : i);
  for (uint16_t piece : {1, 2, 3, 62, 63, 64}) {
    RleLine pieces{line, {}};
    // The last piece takes what is left: 300 bytes in pieces of 63 give four of 63 and one of 48.
    // A run cut by a piece's end has to carry on in the next call through the sink's run fields.
    for (size_t at = 0; at < line.size(); at += piece)
      pieces.pieces.push_back(static_cast<uint16_t>(std::min<size_t>(piece, line.size() - at)));
    cases.push_back(RleCase("a line in pieces of " + std::to_string(piece), {pieces}, 32));
  }
  // The first line needs 2 + 6 bytes, more than the sink's 4, so a flush is refused within it and
  // the second line meets a sink that has already failed.
  cases.push_back(RleCase("a refused flush", {Whole(std::string(40, 'r') + "abcdef"), Whole("more")}, 4, 0));

  // Random lines: runs of every length around the limits, bytes from C0h
  // up, pieces of every size (empty ones too), disks that fill.
  std::mt19937 random(Seed(63));
  for (int n = 0; n < 60; ++n) {
    std::vector<RleLine> lines;
    size_t total = 0;
    for (int count = 1 + static_cast<int>(random() % 3); count > 0; --count) {
      RleLine l;
      size_t length = random() % 700;
      // The length is a minimum, since whole runs are appended until it is reached. A length of 0
      // gives a line without pieces, for which only EndRun is called.
      while (l.bytes.size() < length) {
        // Two times in three the value is BEh to C1h, on both sides of the point where a single
        // byte begins to need a count.
        uint8_t value = static_cast<uint8_t>(random() % 3 ? random() % 4 + 0xBE : random());
        size_t run = random() % 4 == 0 ? random() % 130 : random() % 3 + 1;
        l.bytes.append(run, static_cast<char>(value));
      }
      for (size_t at = 0; at < l.bytes.size();) {
        // The size may come out as 0; that empty piece is kept and the loop goes round again
        // without moving on.
        uint16_t piece = static_cast<uint16_t>(std::min<size_t>(l.bytes.size() - at, random() % 90));
        l.pieces.push_back(piece);
        at += piece;
        if (random() % 5 == 0) l.pieces.push_back(0);
      }
      total += l.bytes.size();
      l.inVideo = random() % 2;
      lines.push_back(l);
    }
    const uint16_t capacity = static_cast<uint16_t>(1 + random() % 40);
    std::optional<uint32_t> disk;
    // Cases 6, 13 and so on up to 55 get a disk of 0 to 199 bytes, which can run out in the middle
    // of a case.
    if (n % 7 == 6) disk = static_cast<uint32_t>(random() % 200);
    cases.push_back(RleCase(std::to_string(lines.size()) + " random lines of " + std::to_string(total) +
                                " bytes (case " + std::to_string(n) + ")",
                            lines, capacity, disk));
  }
  return cases;
}

}  // namespace

std::vector<CaseGroup> RleGroups() { return {{"rle.S", RleCases}}; }

}  // namespace asmcheck
