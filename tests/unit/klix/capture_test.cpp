// The capture: file name and counter, the text image bytes, the tones, and
// the pop-up's PSP and DTA switch around it.
#include <gtest/gtest.h>

#include "klix/resident/capture.h"
#include "klix/resident_copy.h"
#include "tests/unit/klix/klix_machine.h"

using namespace klixtest;

namespace {

// Every test starts with a fresh machine and a fresh resident record. Tests that loop over cases
// call SetUp again themselves, since otherwise the counter, files and port writes of one case
// would carry over into the next.
class Capture : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::Reset();
    InitRecord();
    Own().residentCodeSegment = sim::M().psp;
  }
};

TEST_F(Capture, FileNamesCarryTheCounterAndTheForcedDrive) {
  struct Case {
    int16_t counter;
    int16_t driveSet;
    const char* prefix;
    const char* name;
  } cases[] = {
      {0, 0, "", "FRAME0.PCX"},        {10, 0, "", "FRAME10.PCX"},
      {999, 0, "", "FRAME999.PCX"},    {7, 1, "A:\\", "A:\\FRAME7.PCX"},
      {123, 1, "B:\\", "B:\\FRAME123.PCX"}, {5, 0, "A:\\", "FRAME5.PCX"},
      {-3, 0, "", "FRAME0.PCX"},       {4000, 1, "B:\\", "B:\\FRAME0.PCX"},
  };
  for (const Case& c : cases) {
    ResidentRecord& record = Own();
    record.captureCounter = c.counter;
    record.forcedDriveSet = c.driveSet;
    strcpy(record.forcedDrivePrefix, c.prefix);
    BuildCaptureFileName(record);
    EXPECT_STREQ(record.captureFileName, c.name) << c.counter;
  }
}

// The counter stays within 0 to 999: 998 still goes to 999, and only the next step returns to 0.
TEST_F(Capture, TheCounterWrapsAfter999) {
  ResidentRecord& record = Own();
  for (int16_t from : {0, 9, 998}) {
    record.captureCounter = from;
    AdvanceCaptureCounter(record);
    EXPECT_EQ(record.captureCounter, from + 1);
  }
  record.captureCounter = 999;
  AdvanceCaptureCounter(record);
  EXPECT_EQ(record.captureCounter, 0);
}

// The length is columns x rows x 2, as each cell has a character and an attribute: 80 x 43 x 2 =
// 6880. The offset is the start of the page shown: page 2 with 80 columns starts at 2 x 1000h =
// 2000h, page 3 with 40 columns at 3 x 800h = 1800h.
TEST_F(Capture, ATextScreenBecomesTheRawImageOfWhatTheScreenShowsAndThreeRisingTones) {
  struct Case {
    uint8_t mode, columns, rowsMinusOne, page;
    uint16_t segment, offset, length;
  } cases[] = {
      {3, 80, 24, 0, 0xB800, 0x0000, 4000},  // today's 4007-byte file
      {1, 40, 24, 0, 0xB800, 0x0000, 2000},  {7, 80, 24, 0, 0xB000, 0x0000, 4000},
      {3, 80, 49, 0, 0xB800, 0x0000, 8000},  {3, 80, 42, 0, 0xB800, 0x0000, 6880},
      {3, 80, 24, 2, 0xB800, 0x2000, 4000},  {1, 40, 24, 3, 0xB800, 0x1800, 2000},
      {3, 80, 0, 0, 0xB800, 0x0000, 4000},   // a CGA BIOS keeps no row count: 25 rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " rows " + std::to_string(c.rowsMinusOne + 1) + " page " +
                 std::to_string(c.page));
    SetUp();
    sim::SetTextMode(c.mode, c.columns, c.rowsMinusOne);
    sim::SetActivePage(c.page);
    sim::PutText(0, 0, "CAPTURED", 0x1E);
    // The mark sits on the very last byte of the image, so a length that is one too short fails
    // the check of file->back().
    sim::SetByte(c.segment, static_cast<uint16_t>(c.offset + c.length - 1), 0x5A);  // the last byte shown
    Own().captureCounter = 41;
    CaptureScreen();
    std::optional<std::string> file = sim::FileContents("FRAME41.PCX");
    ASSERT_TRUE(file);
    // Seven bytes come before the image: FDh, then segment, offset and length, each with its low
    // byte first. The segment's low byte can be a fixed 0 because B800h and B000h both end in 00.
    std::string header = {'\xFD', '\x00', static_cast<char>(c.segment >> 8),
                          static_cast<char>(c.offset), static_cast<char>(c.offset >> 8),
                          static_cast<char>(c.length), static_cast<char>(c.length >> 8)};
    EXPECT_EQ(*file, header + sim::Bytes(c.segment, c.offset, c.length));
    // The literal is split because a hex escape takes every hex digit that follows: joined, \x1E
    // and A would be read as the single escape \x1EA.
    EXPECT_EQ(file->substr(7, 4), "C\x1E" "A\x1E");
    EXPECT_EQ(file->back(), '\x5A');
    EXPECT_EQ(Own().captureCounter, 42);
    // 5950, 2975, 1983: 200, 400 and 600 Hz from 1190000.
    EXPECT_EQ(TimerBytes(), kRisingTones);
    EXPECT_FALSE(sim::SpeakerOn());
    EXPECT_EQ(sim::OpenFileCount(), 0);
    EXPECT_EQ(Vector(0x24), sim::kBiosIret);  // trap released
  }
}

TEST_F(Capture, AFileThatCannotBeWrittenGivesTheLowToneAndTheCounterStillAdvances) {
  sim::AddFile("FRAME0.PCX", "old", 0x21);  // read only: create fails
  CaptureScreen();
  EXPECT_EQ(*sim::FileContents("FRAME0.PCX"), "old");
  // The number is used up although nothing was written, so the next capture tries FRAME1.PCX.
  EXPECT_EQ(Own().captureCounter, 1);
  EXPECT_EQ(TimerBytes(), kLowTone);  // 10818: 110 Hz
  EXPECT_FALSE(sim::SpeakerOn());
}

TEST_F(Capture, TheTonesSoundAfterThePopUpForTheirTicksOfTheTimer) {
  // The pop-up starts the first tone; the timer handler sounds the rest.
  CaptureScreen();
  EXPECT_TRUE(sim::SpeakerOn());
  // Just the first tone has been started when the capture returns; its single tick is still to be
  // counted down by the timer.
  EXPECT_EQ(Own().toneTicks, 1);
  EXPECT_EQ(TicksUntilTheTonesEnd(), 3);  // 200, 400, 600 Hz, a tick each
  EXPECT_FALSE(sim::SpeakerOn());

  SetUp();
  sim::AddFile("FRAME0.PCX", "old", 0x21);
  CaptureScreen();
  EXPECT_TRUE(sim::SpeakerOn());
  // At about 55 ms a tick, 8 ticks are 0.44 s.
  EXPECT_EQ(TicksUntilTheTonesEnd(), 8);  // 110 Hz for about 0.4 s
  EXPECT_FALSE(sim::SpeakerOn());
}

TEST_F(Capture, ATextImageThatDoesNotFitOnTheDiskIsDeleted) {
  // A whole file needs 4007 bytes. With 0 not even the header fits, with 7 the header fits but
  // none of the image, and with 3999 the end is missing. A partial file must not remain in any of
  // these cases.
  for (uint32_t room : {0u, 7u, 3999u}) {
    SCOPED_TRACE(room);
    SetUp();
    sim::AddFile("OTHER.TXT", "kept");
    sim::M().diskFree = room;
    CaptureScreen();
    EXPECT_FALSE(sim::FileContents("FRAME0.PCX"));
    EXPECT_EQ(*sim::FileContents("OTHER.TXT"), "kept");
    EXPECT_EQ(TimerBytes(), kLowTone);
    EXPECT_EQ(Own().captureCounter, 1);
    EXPECT_EQ(sim::OpenFileCount(), 0);
  }
}

struct NextFreeCase {
  std::vector<const char*> taken;
  int16_t counter;
  const char* written;  // nullptr: none
  int16_t counterAfter;
};

TEST_F(Capture, WithNextFreeNameACaptureNeverReplacesAFile) {
  const NextFreeCase cases[] = {
      {{}, 0, "FRAME0.PCX", 1},
      {{"FRAME0.PCX", "FRAME1.PCX"}, 0, "FRAME2.PCX", 3},
      {{"FRAME5.PCX"}, 4, "FRAME4.PCX", 5},
      {{"FRAME999.PCX", "FRAME0.PCX"}, 999, "FRAME1.PCX", 2},  // round to the start
      {{"FRAME3.PCX\\"}, 3, "FRAME4.PCX", 5},                   // a directory of that name
  };
  for (const NextFreeCase& c : cases) {
    SetUp();
    for (const char* name : c.taken) {
      std::string text(name);
      if (text.back() == '\\') sim::AddDirectory(text.substr(0, text.size() - 1));
      else sim::AddFile(name, "mine");
    }
    Own().nextFreeName = 1;
    Own().captureCounter = c.counter;
    CaptureScreen();
    ASSERT_TRUE(sim::FileContents(c.written)) << c.written;
    EXPECT_EQ(sim::FileContents(c.written)->size(), 4007u) << c.written;
    for (const char* name : c.taken) {
      // A directory has no contents to compare and is passed over.
      if (sim::FileContents(name)) {
        EXPECT_EQ(*sim::FileContents(name), "mine") << name;
      }
    }
    EXPECT_EQ(Own().captureCounter, c.counterAfter) << c.written;
  }
}

// The search must end after one round of the 1000 names. The counter still moves a single step,
// from 17 to 18, just as after any other failed capture.
TEST_F(Capture, WithNextFreeNameAndEveryNameTakenNothingIsWritten) {
  for (int n = 0; n < 1000; ++n) sim::AddFile("FRAME" + std::to_string(n) + ".PCX", "mine");
  Own().nextFreeName = 1;
  Own().captureCounter = 17;
  CaptureScreen();
  EXPECT_EQ(*sim::FileContents("FRAME17.PCX"), "mine");
  EXPECT_EQ(TimerBytes(), kLowTone);
  EXPECT_EQ(Own().captureCounter, 18);
}

TEST_F(Capture, WithoutNextFreeNameAFileIsReplacedAsBefore) {
  sim::AddFile("FRAME0.PCX", "old");
  CaptureScreen();
  EXPECT_EQ(sim::FileContents("FRAME0.PCX")->size(), 4007u);
  EXPECT_EQ(Own().captureCounter, 1);
}

TEST_F(Capture, ThePopUpWritesUnderKlixsPspAndGivesTheProgramItsPspAndDtaBack) {
  sim::Machine& m = sim::M();
  const uint16_t interrupted = 0x5000;
  // The offset comes first, then the segment: 5000:0080, the place in its PSP where DOS puts a
  // program's DTA at the start.
  const dos::FarPointer dta{0x0080, interrupted};
  m.currentPsp = interrupted;
  m.dta = dta;
  KlixPopUp();
  // The file proves that the pop-up did capture; without it the two checks below would also pass
  // for a pop-up that did nothing.
  EXPECT_TRUE(sim::FileContents("FRAME0.PCX"));
  EXPECT_EQ(m.currentPsp, interrupted);
  EXPECT_EQ(m.dta, dta);
}

// One floppy drive serving A: and B:: a capture to the letter it does not
// answer to now would make DOS ask for a diskette.
TEST_F(Capture, AForcedDriveThatAnswersToAnotherLetterNowGetsNoFileAndTheLowTone) {
  ResidentRecord& record = Own();
  record.forcedDriveSet = 1;
  strcpy(record.forcedDrivePrefix, "B:\\");
  // Drives are numbered from 1 for A:, so this makes B: answer as A:. Setting entry 2 back to 2
  // further down lets the same capture succeed.
  sim::M().driveAnswers[2] = 1;
  CaptureScreen();
  EXPECT_FALSE(sim::FileContents("B:\\FRAME0.PCX"));
  EXPECT_EQ(TimerBytes(), kLowTone);
  EXPECT_EQ(record.captureCounter, 1);
  // Cleared so that TimerBytes() gives only the second capture's tones, without the low tone of
  // the first.
  sim::M().portWrites.clear();
  sim::M().driveAnswers[2] = 2;
  CaptureScreen();
  EXPECT_TRUE(sim::FileContents("B:\\FRAME1.PCX"));
  EXPECT_EQ(TimerBytes(), kRisingTones);
}

TEST_F(Capture, ACurrentDriveThatAnswersToAnotherLetterNowGetsNoFileAndTheLowTone) {
  sim::SetCurrentDirectory("A:\\");
  // Here no drive is forced, so the current drive decides; the check must cover a plain file name
  // as well.
  sim::M().driveAnswers[1] = 2;  // the one floppy drive answers to B: now
  CaptureScreen();
  EXPECT_FALSE(sim::FileContents("A:\\FRAME0.PCX"));
  EXPECT_EQ(TimerBytes(), kLowTone);
  sim::M().portWrites.clear();
  sim::M().driveAnswers[1] = 1;
  CaptureScreen();
  EXPECT_TRUE(sim::FileContents("A:\\FRAME1.PCX"));
  EXPECT_EQ(TimerBytes(), kRisingTones);
}

// The first capture moves the counter to 1, so the directory FRAME1.PCX stands in the way of the
// second. The three bytes are the timer's command B6h and the divisor 04A6h = 1190, low byte
// first; 1190000 / 1190 gives the 1000 Hz of the click.
TEST_F(Capture, QuietCapturesSoundNothingForAFileAndAClickForNone) {
  Own().quietTunes = kQuietTunes;
  CaptureScreen();
  EXPECT_TRUE(sim::FileContents("FRAME0.PCX"));
  EXPECT_EQ(TimerBytes(), std::vector<uint8_t>{});
  sim::M().portWrites.clear();
  sim::AddDirectory("FRAME1.PCX");  // cannot be created
  CaptureScreen();
  EXPECT_EQ(TimerBytes(), (std::vector<uint8_t>{0xB6, 0xA6, 0x04}));  // 1190: 1 kHz
  EXPECT_LE(TicksUntilTheTonesEnd(), 2);
}

}  // namespace
