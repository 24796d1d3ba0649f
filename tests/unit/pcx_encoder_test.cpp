// The PCX run-length code on its own: runs, literals and the end of a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcxkit/rle.h"
#include "platform/sim/machine.h"

namespace {

std::string flushed;

bool Keep(pcxkit::ByteSink& sink) {
  flushed.append(reinterpret_cast<const char*>(sink.buffer), sink.used);
  return true;
}

bool Refuse(pcxkit::ByteSink&) { return false; }

// Encodes each row in turn through a sink of the given capacity.
std::string Encode(const std::vector<std::string>& rows, uint16_t capacity = 16) {
  flushed.clear();
  std::vector<uint8_t> buffer(capacity);
  pcxkit::ByteSink sink{buffer.data(), capacity, 0, Keep, 0, false, 0, 0};
  for (const std::string& row : rows)
    pcxkit::EncodeRow(reinterpret_cast<const uint8_t*>(row.data()), static_cast<uint16_t>(row.size()), sink);
  EXPECT_TRUE(pcxkit::FlushSink(sink));
  return flushed;
}

std::string CountedRun(int count, char value) { return std::string(1, static_cast<char>(0xC0 | count)) + value; }

struct Case {
  const char* what;
  std::vector<std::string> rows;
  std::string encoded;
};

TEST(PcxEncoder, EncodesRunsAndLiteralsAsTheFormatDefines) {
  const Case cases[] = {
      {"single low byte", {"A"}, "A"},
      {"run of two", {"AA"}, CountedRun(2, 'A')},
      {"run of 63 is one count", {std::string(63, 'x')}, CountedRun(63, 'x')},
      {"run of 64 splits 63 + 1", {std::string(64, 'x')}, CountedRun(63, 'x') + "x"},
      {"run of 127 splits 63 + 63 + 1", {std::string(127, 'x')}, CountedRun(63, 'x') + CountedRun(63, 'x') + "x"},
      {"byte C0h alone is a run of one", {"\xC0"}, CountedRun(1, '\xC0')},
      {"byte FFh alone is a run of one", {"\xFF"}, CountedRun(1, '\xFF')},
      {"byte BFh alone is itself", {"\xBF"}, "\xBF"},
      {"zero bytes", {std::string(3, '\0')}, CountedRun(3, '\0')},
      {"runs end with the row", {"ab", "bb"}, "ab" + CountedRun(2, 'b')},
      {"equal rows do not join", {std::string(10, 'q'), std::string(10, 'q')}, CountedRun(10, 'q') + CountedRun(10, 'q')},
      {"empty row", {""}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Encode(c.rows), c.encoded) << c.what;
}

TEST(PcxEncoder, EveryByteFromC0hUpIsWrittenAsACountedRun) {
  std::string row;
  for (int b = 0xC0; b <= 0xFF; ++b) row += static_cast<char>(b);
  std::string expected;
  for (int b = 0xC0; b <= 0xFF; ++b) expected += CountedRun(1, static_cast<char>(b));
  EXPECT_EQ(Encode({row}), expected);
}

TEST(PcxEncoder, OutputIsTheSameWhateverTheSinkSize) {
  std::string row;
  for (int i = 0; i < 1000; ++i) row += static_cast<char>((i / 3) * 37);
  std::string reference = Encode({row}, 2048);
  for (uint16_t capacity : {1, 2, 7, 256}) EXPECT_EQ(Encode({row}, capacity), reference) << capacity;
}

TEST(PcxEncoder, ALineInPiecesEncodesAsTheWholeLine) {
  // Runs across the pieces' ends, runs longer than 63 and bytes from C0h up.
  std::string line = std::string(70, 'r') + "ab" + std::string(5, '\xC5') + "\xC5" + "xyz" + std::string(63, '\0') + "q";
  std::string whole = Encode({line});
  for (size_t pieceBytes : {1, 2, 3, 62, 63, 64}) {
    flushed.clear();
    uint8_t buffer[8];
    pcxkit::ByteSink sink{buffer, sizeof buffer, 0, Keep, 0, false, 0, 0};
    for (size_t at = 0; at < line.size(); at += pieceBytes) {
      std::string piece = line.substr(at, pieceBytes);
      pcxkit::EncodeBytes(reinterpret_cast<const uint8_t*>(piece.data()), static_cast<uint16_t>(piece.size()), sink);
    }
    pcxkit::EndRun(sink);
    EXPECT_TRUE(pcxkit::FlushSink(sink));
    EXPECT_EQ(flushed, whole) << pieceBytes << "-byte pieces";
  }
}

TEST(PcxEncoder, AFailedFlushIsKeptAndLaterBytesAreDropped) {
  uint8_t buffer[4];
  pcxkit::ByteSink sink{buffer, 4, 0, Refuse, 0, false, 0, 0};
  std::string row = "abcdefghij";
  pcxkit::EncodeRow(reinterpret_cast<const uint8_t*>(row.data()), 10, sink);
  EXPECT_TRUE(sink.failed);
  EXPECT_FALSE(pcxkit::FlushSink(sink));
  EXPECT_LE(sink.used, 4);
}

}  // namespace

namespace {

// Bytes taken straight from video memory encode as the same bytes copied
// out first would, and their runs go on into the next span or row piece.
TEST(PcxEncoder, VideoSpansEncodeLikeTheSameBytesInMemory) {
  sim::Reset();
  std::string line = std::string(70, 'v') + "\xC7" + "ab" + std::string(130, '\0') + std::string(5, 'z');
  sim::PutBytes(0xA000, 0xFF00, line.substr(0, 100));
  sim::PutBytes(0xA000, 0x0000, line.substr(100));
  std::string direct;
  {
    flushed.clear();
    uint8_t buffer[16];
    pcxkit::ByteSink sink{buffer, sizeof buffer, 0, Keep, 0, false, 0, 0};
    pcxkit::EncodeVideoBytes(pcxkit::VideoSpan{0xA000, 0xFF00, 100}, sink);
    pcxkit::EncodeVideoBytes(pcxkit::VideoSpan{0xA000, 0x0000, static_cast<uint16_t>(line.size() - 110)}, sink);
    const std::string tail = line.substr(line.size() - 10);
    pcxkit::EncodeRow(reinterpret_cast<const uint8_t*>(tail.data()), static_cast<uint16_t>(tail.size()), sink);
    EXPECT_TRUE(pcxkit::FlushSink(sink));
    direct = flushed;
  }
  EXPECT_EQ(direct, Encode({line}));
}

}  // namespace
