// The simulated PC where it has logic of its own: the BIOS scroll, the
// clock's calendar, DOS names and find-first, the heap's accounting, the
// memory arena it builds, and how a run ends.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bda.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/runtime.h"
#include "platform/sim/machine.h"

namespace {

class SimMachine : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
};

// ---------------------------------------------------------------------------

struct ScrollCase {
  uint8_t lines, top, left, bottom, right;
  std::vector<std::string> rows;  // columns 0 to 5 of each of the 5 rows
};

TEST_F(SimMachine, ScrollMovesOnlyTheWindowAndBlanksInTheFillAttribute) {
  const ScrollCase cases[] = {
      {1, 1, 1, 3, 4, {"AAAAAA", "BCCCCB", "CDDDDC", "D    D", "EEEEEE"}},
      {2, 1, 1, 3, 4, {"AAAAAA", "BDDDDB", "C    C", "D    D", "EEEEEE"}},
      {0, 1, 1, 3, 4, {"AAAAAA", "B    B", "C    C", "D    D", "EEEEEE"}},
      {3, 1, 1, 3, 4, {"AAAAAA", "B    B", "C    C", "D    D", "EEEEEE"}},
      {9, 1, 1, 3, 4, {"AAAAAA", "B    B", "C    C", "D    D", "EEEEEE"}},
      // A window beyond the screen is cut to it.
      {2, 0, 0, 255, 255, {"CCCCCC", "DDDDDD", "EEEEEE", "      ", "      "}},
      {1, 4, 0, 4, 5, {"AAAAAA", "BBBBBB", "CCCCCC", "DDDDDD", "      "}},
      // Windows as wide as the screen move as one block of rows.
      {1, 0, 0, 4, 39, {"BBBBBB", "CCCCCC", "DDDDDD", "EEEEEE", "      "}},
      {3, 1, 0, 4, 39, {"AAAAAA", "EEEEEE", "      ", "      ", "      "}},
      {0, 0, 0, 4, 39, {"      ", "      ", "      ", "      ", "      "}},
  };
  for (const ScrollCase& c : cases) {
    sim::SetTextMode(1, 40, 4);
    for (uint8_t row = 0; row < 5; ++row)
      sim::PutText(row, 0, std::string(40, static_cast<char>('A' + row)), 0x07);
    bios::ScrollUp(c.lines, 0x1E, c.top, c.left, c.bottom, c.right);
    for (uint8_t row = 0; row < 5; ++row) {
      SCOPED_TRACE("lines " + std::to_string(c.lines) + " row " + std::to_string(row));
      EXPECT_EQ(sim::TextAt(row, 0, 6), c.rows[row]);
      for (uint8_t column = 0; column < 6; ++column)
        EXPECT_EQ(sim::AttrAt(row, column), c.rows[row][column] == ' ' ? 0x1E : 0x07);
    }
  }
  EXPECT_EQ(sim::M().scrollCalls, std::size(cases));
}

// What a far copy or a scan for a zero word reads, and how many reads it
// counts, taken once through the call and once byte by byte.
struct FarReads {
  std::vector<uint8_t> bytes;
  uint16_t zeroWord;
  uint64_t reads;
  uint16_t ticks;
};

FarReads ReadFar(uint16_t segment, uint16_t offset, uint16_t count, bool byteByByte) {
  sim::Reset();
  sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar);
  for (uint16_t i = 0; i < count; ++i) {
    uint16_t at = static_cast<uint16_t>(offset + i);
    uint8_t value = i == count - 4 || i == count - 3 ? 0 : static_cast<uint8_t>(i * 7 + 1);
    sim::SetByte(segment, at, value);
    if (sim::Linear(segment, at) >= 0xA0000 && sim::Linear(segment, at) < 0xB0000)
      sim::M().graphics.planes[0][sim::Linear(segment, at) - 0xA0000] = value ? static_cast<uint8_t>(~value) : 0;
  }
  FarReads result{std::vector<uint8_t>(count), 0, 0, 0};
  if (byteByByte) {
    for (uint16_t i = 0; i < count; ++i) result.bytes[i] = farmem::PeekByte(segment, static_cast<uint16_t>(offset + i));
    result.zeroWord = static_cast<uint16_t>(offset + count);
    for (uint16_t i = 0; i + 1 < count; ++i)
      if (farmem::PeekByte(segment, static_cast<uint16_t>(offset + i)) == 0 &&
          farmem::PeekByte(segment, static_cast<uint16_t>(offset + i + 1)) == 0) {
        result.zeroWord = static_cast<uint16_t>(offset + i);
        break;
      }
  } else {
    farmem::CopyIn(segment, offset, result.bytes.data(), count);
    result.zeroWord = farmem::FindZeroWord(segment, offset, count);
  }
  result.reads = sim::M().farReads;
  result.ticks = sim::Word(bda::kSegment, bda::kTickCount);
  return result;
}

TEST_F(SimMachine, FarCopiesAndScansReadAsByteByByteReads) {
  const struct {
    uint16_t segment, offset, count;
  } cases[] = {
      {0x2000, 0x0010, 64},         // plain memory
      {0x2000, 0xFFF8, 16},         // the offset wraps inside the segment
      {0xFFFF, 0x0008, 16},         // the address wraps round the megabyte
      {bda::kSegment, 0x0060, 24},  // over the tick count, whose reads move it on
      {0x9FFF, 0x0000, 32},         // into the adapter's window, which answers itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.segment) + ":" + std::to_string(c.offset));
    FarReads once = ReadFar(c.segment, c.offset, c.count, false);
    FarReads single = ReadFar(c.segment, c.offset, c.count, true);
    EXPECT_EQ(once.bytes, single.bytes);
    EXPECT_EQ(once.zeroWord, static_cast<uint16_t>(c.offset + c.count - 4));
    EXPECT_EQ(once.zeroWord, single.zeroWord);
    EXPECT_EQ(once.reads, single.reads);
    EXPECT_EQ(once.ticks, single.ticks);
  }
}

TEST_F(SimMachine, WriteCharAttrWritesAtThePageCursorWithoutMovingIt) {
  sim::SetCursor(2, 5, 0);
  sim::SetCursor(0, 1, 1);
  bios::WriteCharAttr(0, 'x', 0x4F);
  bios::WriteCharAttr(1, 'y', 0x21);
  EXPECT_EQ(sim::TextAt(2, 4, 3), " x ");
  EXPECT_EQ(sim::AttrAt(2, 5), 0x4F);
  EXPECT_EQ(bios::ReadCursor(0).column, 5);
  // Page 1 follows page 0 at the page size, 4096 bytes in 80 x 25.
  EXPECT_EQ(sim::Byte(0xB800, 4096 + 2), 'y');
  EXPECT_EQ(sim::Byte(0xB800, 4096 + 3), 0x21);
  sim::SetActivePage(1);
  EXPECT_EQ(sim::TextAt(0, 1, 1), "y");
  EXPECT_EQ(bios::GetVideoMode().page, 1);
}

// ---------------------------------------------------------------------------

struct RolloverCase {
  dos::Date before;
  dos::Date after;
};

TEST_F(SimMachine, DateTurnsAtMidnightThroughMonthsYearsAndLeapDays) {
  const RolloverCase cases[] = {
      {{1995, 3, 14}, {1995, 3, 15}},  {{1995, 4, 30}, {1995, 5, 1}},
      {{1995, 1, 31}, {1995, 2, 1}},   {{1995, 2, 28}, {1995, 3, 1}},
      {{1996, 2, 28}, {1996, 2, 29}},  {{1996, 2, 29}, {1996, 3, 1}},
      {{2000, 2, 28}, {2000, 2, 29}},  {{2100, 2, 28}, {2100, 3, 1}},
      {{1999, 12, 31}, {2000, 1, 1}},
  };
  for (const RolloverCase& c : cases) {
    sim::SetDate(c.before.year, c.before.month, c.before.day);
    sim::SetTime(23, 59, 59, 99);
    sim::M().timeStep = 1;
    dos::Time last = dos::GetTime();  // the clock moves on after the read
    dos::Date date = dos::GetDate();
    dos::Time first = dos::GetTime();
    SCOPED_TRACE(std::to_string(c.before.year) + "-" + std::to_string(c.before.month) + "-" +
                 std::to_string(c.before.day));
    EXPECT_EQ(last.hour * 1000000 + last.minute * 10000 + last.second * 100 + last.hundredths, 23595999);
    EXPECT_EQ(first.hour + first.minute + first.second + first.hundredths, 0);
    EXPECT_EQ(date.year, c.after.year);
    EXPECT_EQ(date.month, c.after.month);
    EXPECT_EQ(date.day, c.after.day);
  }
}

TEST_F(SimMachine, TickCountFollowsTheTimeOfDay) {
  const struct {
    uint8_t hour, minute;
    uint32_t ticks;
  } cases[] = {{0, 0, 0}, {12, 0, 0x1800B0 / 2}, {1, 0, 65543}};
  for (const auto& c : cases) {
    sim::SetTime(c.hour, c.minute);
    uint32_t ticks = sim::Word(bda::kSegment, bda::kTickCount) | static_cast<uint32_t>(sim::Word(bda::kSegment, bda::kTickCount + 2)) << 16;
    EXPECT_EQ(ticks, c.ticks) << int(c.hour);
  }
}

// ---------------------------------------------------------------------------

TEST_F(SimMachine, FindFirstReportsSizesWithDosNamesAndAttributes) {
  sim::AddFile("SCRIPT.TXT", "cls\r\n");
  sim::AddFile("empty.bat", "");
  sim::AddFile("sub\\inner.txt", "abc");
  sim::AddFile("verylongname.text", "12345678");
  sim::AddFile("SECRET.SYS", "xy", dos::kAttrHidden | dos::kAttrSystem);
  constexpr uint16_t kAll = dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory;
  const struct {
    const char* name;
    uint16_t attributes;
    bool found;
    uint32_t size;
  } cases[] = {
      {"SCRIPT.TXT", kAll, true, 5},        {"script.txt", 0, true, 5},
      {"Script.Txt", kAll, true, 5},        {"C:\\SCRIPT.TXT", kAll, true, 5},
      {"c:script.txt", kAll, true, 5},      {"sub\\..\\script.txt", kAll, true, 5},
      {"EMPTY.BAT", kAll, true, 0},         {"SUB", kAll, true, 0},
      {"SUB", 0, false, 0},                 {"sub/INNER.TXT", 0, true, 3},
      {"VERYLONGNAME.TEXT", kAll, true, 8}, {"verylong.tex", kAll, true, 8},
      {"VERYLONG.TXT", kAll, false, 0},     {"verylongname.t", kAll, false, 0},
      {"SECRET.SYS", kAll, true, 2},        {"SECRET.SYS", dos::kAttrHidden, false, 0},
      {"S*.TXT", kAll, false, 0},           {"SCRIPT.TX?", kAll, false, 0},
      {"C:", kAll, false, 0},               {"\\", kAll, false, 0},
      {"MISSING.TXT", kAll, false, 0},      {"A:SCRIPT.TXT", kAll, false, 0},
      {"..\\SCRIPT.TXT", kAll, false, 0},   {"SCRIPT.TXT\\", kAll, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t size = 0xDEADBEEF;
    EXPECT_EQ(dos::FindFirst(c.name, c.attributes, &size), c.found);
    if (c.found) {
      EXPECT_EQ(size, c.size);
    }
  }
  EXPECT_EQ(sim::M().findFirstCalls, std::size(cases));

  ASSERT_TRUE(dos::FindFirst("verylongname.text", 0, nullptr));
  EXPECT_EQ(sim::M().lastFound, "C:\\VERYLONG.TEX");

  sim::SetCurrentDirectory("sub");
  uint32_t size = 0;
  EXPECT_TRUE(dos::FindFirst("INNER.TXT", 0, &size));
  EXPECT_EQ(size, 3u);
  EXPECT_TRUE(dos::FindFirst("..\\script.txt", 0, &size));
  EXPECT_EQ(size, 5u);
  EXPECT_FALSE(dos::FindFirst("script.txt", 0, &size));
}

TEST_F(SimMachine, FilesReadBackWhatWasWritten) {
  int16_t out = dos::Create("new.txt");
  ASSERT_GE(out, 5);
  EXPECT_EQ(dos::Write(out, "hello world", 11), 11);
  dos::Close(out);
  EXPECT_EQ(sim::FileContents("NEW.TXT"), "hello world");
  EXPECT_EQ(dos::Create("nodir\\x.txt"), -1);

  int16_t in = dos::Open("NEW.TXT");
  char buffer[8];
  EXPECT_EQ(dos::Read(in, buffer, 8), 8);
  EXPECT_EQ(std::string(buffer, 8), "hello wo");
  EXPECT_EQ(dos::Read(in, buffer, 8), 3);
  EXPECT_EQ(dos::Read(in, buffer, 8), 0);
  EXPECT_EQ(dos::Write(in, "x", 1), -1);  // opened for reading only
  EXPECT_EQ(sim::OpenFileCount(), 1);
  dos::Close(in);
  EXPECT_EQ(dos::Read(in, buffer, 1), -1);
  EXPECT_EQ(sim::OpenFileCount(), 0);
}

TEST_F(SimMachine, DeviceInformationFollowsConsoleAndRawFlags) {
  EXPECT_EQ(dos::GetDeviceInfo(dos::kStdout) & 0x82, 0x82);
  sim::M().stdoutIsConsole = false;
  EXPECT_EQ(dos::GetDeviceInfo(dos::kStdout) & 0x80, 0);
  uint16_t printer = dos::GetDeviceInfo(dos::kPrinter);
  EXPECT_EQ(printer & (dos::kDeviceIsDevice | dos::kDeviceRaw), dos::kDeviceIsDevice);
  dos::SetDeviceInfo(dos::kPrinter, printer | dos::kDeviceRaw);  // high byte set: refused
  EXPECT_FALSE(sim::M().printerRaw);
  dos::SetDeviceInfo(dos::kPrinter, (printer & 0xFF) | dos::kDeviceRaw);
  EXPECT_TRUE(sim::M().printerRaw);
  EXPECT_EQ(dos::GetDeviceInfo(dos::kPrinter) & dos::kDeviceRaw, dos::kDeviceRaw);
  EXPECT_EQ(dos::GetDeviceInfo(9), 0);
}

// ---------------------------------------------------------------------------

TEST_F(SimMachine, HeapCountsLiveBlocksAndHonoursItsLimit) {
  void* a = runtime::Allocate(10);
  void* b = runtime::Allocate(0);
  void* c = runtime::Allocate(30);
  ASSERT_TRUE(a && b && c);
  EXPECT_NE(a, b);
  EXPECT_EQ(sim::LiveBlocks(), 3u);
  EXPECT_EQ(sim::M().heapInUse, 40u);
  runtime::Release(b);
  runtime::Release(a);
  EXPECT_EQ(sim::LiveBlocks(), 1u);
  EXPECT_THROW(runtime::Release(a), std::logic_error);

  sim::M().heapLimit = 50;
  void* fits = runtime::Allocate(20);
  EXPECT_NE(fits, nullptr);
  EXPECT_EQ(runtime::Allocate(1), nullptr);
  runtime::Release(c);
  runtime::Release(fits);
  EXPECT_EQ(sim::LiveBlocks(), 0u);
  EXPECT_EQ(sim::M().heapInUse, 0u);
  EXPECT_EQ(sim::M().allocations, 5u);
}

// ---------------------------------------------------------------------------

// The owners of the blocks from the first MCB to the 'Z' block, which must
// end at the top of conventional memory.
std::vector<uint16_t> WalkChain() {
  dos::FarPointer list = dos::ListOfLists();
  uint16_t segment = farmem::PeekWord(list.segment, static_cast<uint16_t>(list.offset - 2));
  std::vector<uint16_t> owners;
  for (int blocks = 0; blocks < 100; ++blocks) {
    uint8_t type = sim::Byte(segment, 0);
    if (type != 'M' && type != 'Z') break;
    owners.push_back(sim::Word(segment, 1));
    segment = static_cast<uint16_t>(segment + sim::Word(segment, 3) + 1);
    if (type == 'Z') {
      EXPECT_EQ(segment, 0xA000);
      return owners;
    }
  }
  ADD_FAILURE() << "chain broken at " << segment;
  return owners;
}

TEST_F(SimMachine, StandardMemoryChainHoldsTheShellAndTheProgram) {
  uint16_t shell = sim::M().shellPsp;
  uint16_t program = dos::OwnPsp();
  EXPECT_EQ(WalkChain(), (std::vector<uint16_t>{0x0008, shell, shell, program, program}));
  EXPECT_EQ(sim::Word(shell, 0x16), shell);
  EXPECT_EQ(sim::Word(program, 0x16), shell);
  EXPECT_EQ(sim::Word(program - 1, 1), program);
  // Each environment lies in a block of its owner, the program's with its path.
  uint16_t environment = sim::EnvironmentOf(program);
  EXPECT_EQ(sim::Word(environment - 1, 1), program);
  EXPECT_EQ(sim::EnvironmentProgramPath(environment), "C:\\PROGRAM.COM");
  EXPECT_EQ(sim::ReadEnvironment(sim::EnvironmentOf(shell)), sim::ReadEnvironment(environment));
  EXPECT_EQ(sim::Word(sim::EnvironmentOf(shell) - 1, 3), 10);
  EXPECT_THROW(sim::PutEnvironment(sim::EnvironmentOf(shell), {std::string(200, 'X')}), std::length_error);
}

TEST_F(SimMachine, ChainBuilderLinksShellsAndPrograms) {
  sim::Chain chain = sim::StartChain(0x0400);
  uint16_t root = sim::AppendProgram(chain, {.environment = {"A=1"}, .environmentParagraphs = 4,
                                             .memoryParagraphs = 0x80, .environmentBehind = true});
  uint16_t free = sim::AppendBlock(chain, 0, 0x20);
  uint16_t second = sim::AppendProgram(chain, {.parent = root, .programPath = "C:\\COMMAND.COM",
                                               .environment = {"B=2", "C=3"}, .memoryParagraphs = 0x80});
  uint16_t program = sim::AppendProgram(chain, {.parent = second, .programPath = "C:\\ZOLT.COM"});
  EXPECT_EQ(WalkChain(), (std::vector<uint16_t>{root, root, 0, second, second, program, program}));
  EXPECT_EQ(free, root + 0x80 + 1 + 4 + 1);
  EXPECT_EQ(sim::Word(second, 0x16), root);
  EXPECT_EQ(sim::ReadEnvironment(sim::EnvironmentOf(second)), (std::vector<std::string>{"B=2", "C=3"}));
  // An empty environment is two NULs, then the count and the path.
  uint16_t empty = sim::EnvironmentOf(program);
  EXPECT_EQ(sim::Bytes(empty, 0, 5), std::string("\0\0\x01\0C", 5));
  EXPECT_TRUE(sim::ReadEnvironment(empty).empty());
  EXPECT_EQ(sim::EnvironmentProgramPath(empty), "C:\\ZOLT.COM");
}

// ---------------------------------------------------------------------------

TEST_F(SimMachine, RunReportsHowTheProgramEnded) {
  const struct {
    const char* keys;
    int code;
    sim::Ending ending;
    const char* out;
  } cases[] = {
      {"\x05", 5, sim::Ending::Exited, " go\r|"},
      {"", -1, sim::Ending::InputExhausted, " go\r"},
      {"\x03", 0, sim::Ending::Break, " go\r^C\r\n"},
      {"r", -1, sim::Ending::Returned, " go\r|"},
  };
  for (const auto& c : cases) {
    sim::Reset();
    sim::PushKeys(c.keys);
    int code = sim::RunEntry(
        [] {
          uint16_t psp = dos::OwnPsp();
          uint8_t length = farmem::PeekByte(psp, 0x80);
          for (uint16_t i = 0; i <= length; ++i) dos::DirectConsoleOut(farmem::PeekByte(psp, 0x81 + i));
          uint8_t key = dos::ReadKeyNoEcho();
          dos::Write(dos::kStdout, "|", 1);
          if (key == 'r') return;
          dos::Terminate(key);
        },
        " go");
    EXPECT_EQ(code, c.code) << c.out;
    EXPECT_EQ(sim::M().ending, c.ending) << c.out;
    EXPECT_EQ(sim::M().out, c.out);
  }
  // Only a run can end: outside one, an ending is the test's own mistake.
  EXPECT_THROW(dos::Terminate(0), std::logic_error);
}

TEST_F(SimMachine, BusyWaitOnAStoppedClockEndsTheRun) {
  sim::M().timeStep = 0;
  sim::M().clockReadLimit = 1000;
  int code = sim::RunEntry([] {
    while (dos::GetTime().minute == 0) {
    }
  }, "");
  EXPECT_EQ(code, -1);
  EXPECT_EQ(sim::M().ending, sim::Ending::ClockStalled);
}

}  // namespace

TEST_F(SimMachine, ResetBringsBackTheMachineAsBuilt) {
  // Writes all over the machine: screen, both text adapters, the vector
  // table, the arena, far away in memory, state, heap, files.
  EXPECT_TRUE(sim::MemoryIsAsBuilt());
  sim::SetTextMode(video::kMonoTextMode, 80, 24);
  sim::PutText(3, 4, "ON MONO", 0x70);
  sim::SetTextMode(3, 40, 24);
  sim::SetWord(0, 0x08 * 4, 0x1234);
  sim::SetByte(0x9FFF, 0x000F, 0xAA);
  farmem::PokeWord(0xFFFF, 0x000E, 0x5555);  // wraps round the megabyte to 0000:000E
  sim::AddFile("A.TXT", "x");
  sim::PushKeys("k");
  sim::M().out = "written";
  void* block = runtime::Allocate(8);
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(sim::MemoryIsAsBuilt());
  sim::Reset();
  EXPECT_TRUE(sim::MemoryIsAsBuilt());
  EXPECT_EQ(sim::LiveBlocks(), 0u);
  EXPECT_TRUE(sim::M().files.empty());
  EXPECT_TRUE(sim::M().keys.empty());
  EXPECT_EQ(sim::M().out, "");
  EXPECT_EQ(sim::M().farWrites, 0u);
  EXPECT_EQ(sim::RowText(0), std::string(80, ' '));
}

// An adapter showing text decodes what its memory map (graphics index 06h)
// says, as the hardware does: B800h the text buffer, A000h the plane of
// the read map only with odd/even off; what the map leaves out reads FFh.
TEST_F(SimMachine, ATextModeAdapterDecodesA000hAndB800hByItsMemoryMap) {
  sim::SetGraphicsAdapter(sim::GraphicsMemory::Planar);
  auto& g = sim::M().graphics;
  g.textMode = true;
  g.planes[2][0x0123] = 0x5A;
  sim::MemoryAt(0xB8010) = 'T';
  struct Case {
    uint8_t miscellaneous, mode, readMap;
    uint8_t a000, b800;
  };
  const Case cases[] = {
      {0x0E, 0x10, 0x00, 0xFF, 'T'},  // colour text: B800h, 32 KB
      {0x04, 0x00, 0x02, 0x5A, 0xFF},  // as the BIOS reads a font: A000h, 64 KB, plane 2
      {0x04, 0x10, 0x02, 0xFF, 0xFF},  // odd/even left on
      {0x00, 0x00, 0x02, 0x5A, 0xFF},  // A000h, 128 KB
      {0x0A, 0x10, 0x00, 0xFF, 0xFF},  // B000h
  };
  for (const Case& c : cases) {
    g.graphics[6] = c.miscellaneous;
    g.graphics[5] = c.mode;
    g.graphics[4] = c.readMap;
    EXPECT_EQ(farmem::PeekByte(0xA000, 0x0123), c.a000) << static_cast<int>(c.miscellaneous);
    EXPECT_EQ(farmem::PeekByte(0xB800, 0x0010), c.b800) << static_cast<int>(c.miscellaneous);
    uint8_t copied = 0;
    farmem::CopyIn(0xB800, 0x0010, &copied, 1);
    EXPECT_EQ(copied, c.b800);
  }
  EXPECT_TRUE(bios::HasEgaBios());
  g.egaBios = false;
  EXPECT_FALSE(bios::HasEgaBios());
}
