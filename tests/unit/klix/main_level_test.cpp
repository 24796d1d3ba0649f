// KLIX's four roads as a DOS user sees them: help, removal, already
// installed, installation with its options and banner.
#include <gtest/gtest.h>

#include "klix/resident_copy.h"
#include "pcxkit/capture_modes.h"
#include "pcxkit/display_types.h"
#include "platform/resident.h"
#include "tests/unit/klix/klix_machine.h"
#include "version.h"

using namespace klixtest;

namespace {

class MainLevel : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }
  // An installation without a chipset cuts the kit's types for the rest
  // of the process.
  void TearDown() override { pcxkit::KeepChipsetTypes(true); }
  // The resident copy's record, by its PSP.
  static ResidentRecord RecordAt(uint16_t segment) {
    ResidentRecord record;
    std::string bytes = sim::Bytes(segment, resident::RecordOffset(), sizeof record);
    memcpy(&record, bytes.data(), sizeof record);
    return record;
  }
};

struct InstallCase {
  const char* tail;
  uint16_t hotkey;
  const char* label;
  const char* drive;  // "" when none is forced
  uint8_t nextFree = 0;  // /N
  uint8_t textPictures = 0;  // /P
};

TEST_F(MainLevel, InstallOptionsAreSubstringsAndTheLastMatchWins) {
  const InstallCase cases[] = {
      {"", 0x081F, " ALT-S ", ""},          {" /H:1", 0x011F, "RSHFT-S", ""},
      {" /h:2", 0x021F, "LSHFT-S", ""},     {" /h:1 /H:4", 0x041F, "CTRL-S ", ""},
      {" /H:12", 0x011F, "RSHFT-S", ""},    {" /H:3", 0x081F, " ALT-S ", ""},
      {" /H:4/h:1", 0x041F, "CTRL-S ", ""}, {" /d:a /D:B", 0x081F, " ALT-S ", "B:\\"},
      {" /D:A /d:b", 0x081F, " ALT-S ", "B:\\"}, {" /D:B", 0x081F, " ALT-S ", "B:\\"},
      {" /d:A", 0x081F, " ALT-S ", "A:\\"},  {" /D:C", 0x081F, " ALT-S ", "C:\\"},
      {" /D:", 0x081F, " ALT-S ", ""},      {" /D:1", 0x081F, " ALT-S ", ""},
      {"\t/H:2/D:A", 0x021F, "LSHFT-S", "A:\\"},
      {" /N", 0x081F, " ALT-S ", "", 1},    {" /d:b/n/h:4", 0x041F, "CTRL-S ", "B:\\", 1},
      {" /H:2 /N /D:A", 0x021F, "LSHFT-S", "A:\\", 1},
      {" /P", 0x081F, " ALT-S ", "", 0, 1},  {" /n/p/h:4", 0x041F, "CTRL-S ", "", 1, 1},
  };
  for (const InstallCase& c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    EXPECT_EQ(sim::Run(c.tail), 0);
    EXPECT_EQ(sim::M().ending, sim::Ending::StayedResident);
    ResidentRecord record = RecordAt(sim::M().psp);
    EXPECT_EQ(record.hotkeyCode, c.hotkey);
    EXPECT_EQ(record.hotkeyScanCode, 0x1F);
    EXPECT_EQ(record.hotkeyShiftMask, c.hotkey >> 8);
    EXPECT_EQ(record.forcedDriveSet, c.drive[0] ? 1 : 0);
    EXPECT_STREQ(record.forcedDrivePrefix, c.drive);
    EXPECT_EQ(record.captureCounter, 0);
    EXPECT_EQ(record.nextFreeName, c.nextFree);
    EXPECT_EQ(record.quietTunes, 0);
    EXPECT_EQ(record.textPictures, c.textPictures);
    // The text picture stays resident only with /P; the chipsets' part
    // before it (this machine has none) with it.
    EXPECT_EQ(sim::M().keptParagraphs,
              resident::KeptParagraphs() +
                  (c.textPictures ? resident::ChipsetParagraphs() + resident::TextPictureParagraphs() : 0));
    std::vector<std::string> lines = DosLines(sim::M().out);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[4], std::string("\xBA   Press \xDB") + c.label + "\xDB to activate   \xBA");
  }
}

TEST_F(MainLevel, BannerIsASeven35CharacterBoxAndTwoEmptyLines) {
  sim::Run("");
  std::vector<std::string> lines = DosLines(sim::M().out);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "\xC9" + std::string(33, '\xCD') + "\xBB");
  EXPECT_EQ(lines[1], "\xBA  KLIX - Screen Capture Utility  \xBA");
  EXPECT_EQ(lines[5], "\xBA      Type: KLIX ? for Help      \xBA");
  EXPECT_EQ(lines[6], "\xC8" + std::string(33, '\xCD') + "\xBC");
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].size(), 35u);
    if (i > 0 && i < 6) {
      EXPECT_EQ(lines[i].front(), '\xBA');
    }
  }
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(sim::M().out.substr(sim::M().out.size() - 4), "\r\n\r\n");
}

TEST_F(MainLevel, InstallingHooksElevenVectorsMarksTheCopyAndKeepsTheResidentPart) {
  sim::Run("");
  sim::Machine& m = sim::M();
  ResidentRecord record = RecordAt(m.psp);
  for (uint8_t slot = 0; slot < kVectorSlots; ++slot) {
    uint8_t number = kHookedInterrupts[slot];
    EXPECT_EQ(Vector(number), (dos::FarPointer{resident::HandlerOffset(slot), m.psp})) << int(number);
    EXPECT_EQ(record.savedVectors[slot], sim::kBiosIret) << int(number);
  }
  EXPECT_EQ(record.residentCodeSegment, m.psp);
  EXPECT_EQ(record.inDos, sim::InDosByte());
  EXPECT_EQ(record.errorMode, dos::CriticalErrorFlagAddress());
  EXPECT_EQ(record.residentFlag, 0xFFFF);
  EXPECT_EQ(std::string(record.residentId, 8), std::string("\xAE\xAD", 2) + "X_SNAP");  // ~"QR"
  EXPECT_EQ(m.keptParagraphs, resident::KeptParagraphs());
  EXPECT_EQ(m.exitCode, 0);
}

// The chipsets' display types, their modes' rows and bank code stay
// resident where installation finds a chipset, and only there does the
// kit offer them: without one, its lookups end at the standard types.
TEST_F(MainLevel, TheChipsetsPartStaysOnlyWhereInstallationFindsAChipset) {
  struct ChipsetCase {
    sim::SvgaChip chip;
    const char* tail;
    uint8_t chipsets;
    uint16_t kept;
  };
  const uint16_t plain = resident::KeptParagraphs(), chipsets = resident::ChipsetParagraphs(),
                 picture = resident::TextPictureParagraphs();
  const ChipsetCase cases[] = {
      {sim::SvgaChip::None, "", 0, plain},
      {sim::SvgaChip::Vesa, "", 0, plain},
      {sim::SvgaChip::Tseng, "", 1 << 1, static_cast<uint16_t>(plain + chipsets)},
      {sim::SvgaChip::Paradise, "", 1 << 2, static_cast<uint16_t>(plain + chipsets)},
      {sim::SvgaChip::Video7, "", 1 << 3, static_cast<uint16_t>(plain + chipsets)},
      {sim::SvgaChip::None, " /P", 0, static_cast<uint16_t>(plain + chipsets + picture)},
      {sim::SvgaChip::Tseng, " /P", 1 << 1, static_cast<uint16_t>(plain + chipsets + picture)},
  };
  for (const ChipsetCase& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.chip)) + c.tail);
    sim::Reset();
    sim::SetGraphicsAdapter(sim::GraphicsMemory::Banked, c.chip);
    EXPECT_EQ(sim::Run(c.tail), 0);
    EXPECT_EQ(RecordAt(sim::M().psp).chipsets, c.chipsets);
    EXPECT_EQ(sim::M().keptParagraphs, c.kept);
    bool kept = c.chipsets != 0;
    // The last standard mode and type, and the chipsets' first and last.
    EXPECT_NE(pcxkit::FindCaptureMode(0x6A), nullptr);
    EXPECT_EQ(pcxkit::FindCaptureMode(0x29) != nullptr, kept);
    EXPECT_EQ(pcxkit::FindCaptureMode(0x5D) != nullptr, kept);
    EXPECT_EQ(pcxkit::kitTypeCount, kept ? pcxkit::kDisplayTypeCount : pcxkit::kStandardTypeCount);
  }
}

TEST_F(MainLevel, HelpWinsOverEverythingClearsTheScreenAndLeavesRoomForThePrompt) {
  for (const char* tail : {" ?", " /?", " /D:?", " /U ?", " x?y", " /X ?"}) {
    SCOPED_TRACE(tail);
    sim::Reset();
    sim::PutText(5, 10, "OLD TEXT", 0x1E);
    sim::SetCursor(7, 7);
    EXPECT_EQ(sim::Run(tail), 0);
    EXPECT_EQ(sim::M().ending, sim::Ending::Exited);
    std::vector<std::string> lines = DosLines(sim::M().out);
    // 22 lines, the shell's line end and prompt under them: 24 rows of 25.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "Usage   : KLIX /u /h:n /d:drive /n /p /q   or: KLIX /v file (show a capture)");
    EXPECT_EQ(lines[5], "          /N   = never replaces a file: takes the next free name");
    EXPECT_EQ(lines[6], "          /P   = saves colour text screens as pictures");
    EXPECT_EQ(lines[7], "          /Q   = quiet: no tones, a short click when a snap fails");
    EXPECT_EQ(lines[9], " " + std::string(55, '-'));
    EXPECT_EQ(lines[16], lines[9]);
    EXPECT_EQ(lines[13], "press the hotkey. The counter is reset to 0 each time you load");
    EXPECT_EQ(lines[21], std::string(40, '-') + " KLIX version " RELEASE_VERSION " ");
    for (const std::string& line : lines) EXPECT_LT(line.size(), 80u) << line;
    EXPECT_EQ(sim::M().out.substr(sim::M().out.size() - 2), "\r\n");
    EXPECT_EQ(sim::RowText(5), std::string(80, ' '));
    EXPECT_EQ(sim::AttrAt(5, 10), 0x07);
    EXPECT_EQ(sim::CursorOf().row, 0);
    EXPECT_EQ(sim::CursorOf().column, 0);
    EXPECT_EQ(Vector(0x09).segment, 0xF000);  // nothing hooked
  }
}

TEST_F(MainLevel, AnUnknownSwitchIsNamedAndNothingIsInstalled) {
  struct Case {
    const char* tail;
    const char* named;
  };
  for (Case c : {Case{" /X", "/X"}, Case{" /H:4 /verbose", "/verbose"}, Case{" /D:A/x:1", "/x:1"},
                 Case{" /", "/"}, Case{" /d:b\t/7 /h:1", "/7"}}) {
    sim::Reset();
    EXPECT_EQ(sim::Run(c.tail), 255) << c.tail;
    EXPECT_EQ(sim::M().ending, sim::Ending::Exited) << c.tail;
    EXPECT_EQ(sim::M().err, std::string("Unknown switch ") + c.named + ". Type KLIX ? for help\r\n");
    EXPECT_EQ(sim::M().out, "") << c.tail;
    EXPECT_EQ(Vector(0x09).segment, 0xF000) << c.tail;  // nothing hooked
  }
}

TEST_F(MainLevel, AnUnknownSwitchIsNamedAlsoWhileACopyIsResident) {
  sim::Run("");
  uint16_t first = sim::M().psp;
  for (const char* tail : {" /X", " /U /X"}) {
    LoadNextCopy();
    EXPECT_EQ(sim::Run(tail), 255) << tail;
    EXPECT_EQ(sim::M().err, "Unknown switch /X. Type KLIX ? for help\r\n") << tail;
    EXPECT_EQ(sim::M().out, "") << tail;
    sim::M().err.clear();
    EXPECT_EQ(Vector(0x09).segment, first) << tail;  // still resident
  }
}

TEST_F(MainLevel, RemovingWithoutACopySaysNotResident) {
  for (const char* tail : {" /U", " /u", " /UNLOAD /H:4"}) {
    sim::Reset();
    EXPECT_EQ(sim::Run(tail), 2);
    EXPECT_EQ(sim::M().out, "KLIX is not resident ");
    EXPECT_EQ(sim::M().ending, sim::Ending::Exited);
    EXPECT_EQ(Vector(0x08).segment, 0xF000);
  }
}

TEST_F(MainLevel, ASecondRunFindsTheResidentCopyAndLeavesItAsItWas) {
  sim::Run(" /H:4 /D:B");
  uint16_t first = sim::M().psp;
  LoadNextCopy();
  EXPECT_EQ(sim::Run(" /H:1"), 1);
  EXPECT_EQ(sim::M().out, "KLIX already installed ..");
  EXPECT_EQ(sim::M().ending, sim::Ending::Exited);
  ResidentRecord record = RecordAt(first);
  EXPECT_EQ(record.hotkeyCode, 0x041F);
  EXPECT_STREQ(record.forcedDrivePrefix, "B:\\");
  EXPECT_EQ(Vector(0x09).segment, first);
}

TEST_F(MainLevel, ATransientLeftoverWithThePlainTextIsNotAResidentCopy) {
  // A KLIX that ran and ended (help, a message) leaves its plain id behind.
  uint16_t leftover = static_cast<uint16_t>(sim::M().psp - 0x40);
  sim::PutBytes(leftover, resident::RecordOffset(), "QRX_SNAP");
  EXPECT_EQ(sim::Run(" /u"), 2);
  EXPECT_EQ(sim::M().out, "KLIX is not resident ");
  sim::Reset();
  sim::PutBytes(static_cast<uint16_t>(sim::M().psp - 0x40), resident::RecordOffset(), "QRX_SNAP");
  sim::Run("");
  EXPECT_EQ(sim::M().ending, sim::Ending::StayedResident);
  // The search leaves this copy's own text plain until it goes resident.
  sim::Reset();
  InitRecord();
  EXPECT_EQ(FindResidentCopy(), 0);
  EXPECT_EQ(std::string(Own().residentId, 8), "QRX_SNAP");
}

TEST_F(MainLevel, RemovalGivesEveryVectorAndBothBlocksBack) {
  uint16_t first = sim::M().psp;
  uint16_t environment = sim::EnvironmentOf(first);
  sim::Run("");
  // The resident copy's environment goes back at once, as a TSR's does.
  EXPECT_EQ(sim::EnvironmentOf(first), 0);
  EXPECT_EQ(sim::Word(static_cast<uint16_t>(environment - 1), mcb::kOwner), 0);
  EXPECT_EQ(sim::M().freedBlocks, (std::vector<uint16_t>{environment}));
  LoadNextCopy();
  uint16_t second = sim::M().psp;
  EXPECT_EQ(sim::Run(" /U"), 0);
  EXPECT_EQ(sim::M().out, "KLIX removed from memory ..");
  for (uint8_t number : kHookedInterrupts)
    EXPECT_EQ(Vector(number), sim::kBiosIret) << int(number);
  EXPECT_EQ(sim::Word(static_cast<uint16_t>(first - 1), mcb::kOwner), 0);
  EXPECT_EQ(sim::Word(static_cast<uint16_t>(environment - 1), mcb::kOwner), 0);
  EXPECT_EQ(sim::M().freedBlocks, (std::vector<uint16_t>{environment, first}));
  EXPECT_EQ(sim::M().upperMemoryLink, dos::kNoUpperMemoryLink);
  EXPECT_EQ(sim::M().currentPsp, second);  // the removing run's PSP again
  EXPECT_EQ(sim::M().vectorWritesWithInterruptsOn, 0u);
  sim::M().out.clear();
  sim::Run(" /U");
  EXPECT_EQ(sim::M().out, "KLIX is not resident ");
}

TEST_F(MainLevel, ARemovalRefusedForALaterHookLeavesTheCopyWhole) {
  sim::Run("");
  uint16_t first = sim::M().psp;
  const dos::FarPointer later{0x0123, 0x3456};
  const dos::FarPointer klix08 = Vector(0x08);
  sim::M().freedBlocks.clear();  // the environment, given back at installation
  sim::SetWord(0, 0x08 * 4, later.offset);
  sim::SetWord(0, 0x08 * 4 + 2, later.segment);
  LoadNextCopy();
  EXPECT_EQ(sim::Run(" /U"), 3);
  EXPECT_EQ(sim::M().out, "Cannot remove KLIX from memory ..");
  // Nothing is given back, the keyboard (checked first) included.
  EXPECT_EQ(Vector(0x08), later);
  for (uint8_t slot = 0; slot < kVectorSlots; ++slot) {
    uint8_t number = kHookedInterrupts[slot];
    if (number != 0x08) {
      EXPECT_EQ(Vector(number), (dos::FarPointer{resident::HandlerOffset(slot), first})) << int(number);
    }
    EXPECT_EQ(RecordAt(first).savedVectors[slot], sim::kBiosIret) << int(number);
  }
  EXPECT_TRUE(sim::M().freedBlocks.empty());
  // Still marked: a later run still sees it and is refused again...
  sim::M().out.clear();
  sim::Run("");
  EXPECT_EQ(sim::M().out, "KLIX already installed ..");
  sim::M().out.clear();
  sim::Run(" /U");
  EXPECT_EQ(sim::M().out, "Cannot remove KLIX from memory ..");
  // ...until the later program has given 08h back.
  sim::SetWord(0, 0x08 * 4, klix08.offset);
  sim::SetWord(0, 0x08 * 4 + 2, klix08.segment);
  sim::M().out.clear();
  sim::Run(" /U");
  EXPECT_EQ(sim::M().out, "KLIX removed from memory ..");
  for (uint8_t number : kHookedInterrupts) EXPECT_EQ(Vector(number), sim::kBiosIret) << int(number);
}

TEST_F(MainLevel, RemovalReportsADamagedMemoryChain) {
  sim::Run("");
  LoadNextCopy();
  uint16_t second = sim::M().psp;
  // The block after the resident copy no longer starts with an MCB.
  sim::SetByte(static_cast<uint16_t>(sim::EnvironmentOf(second) - 1), mcb::kType, 'X');
  EXPECT_EQ(sim::Run(" /U"), 3);
  EXPECT_EQ(sim::M().out, "Cannot remove KLIX from memory ..");
  EXPECT_EQ(sim::M().currentPsp, second);
  for (uint8_t number : kHookedInterrupts) EXPECT_EQ(Vector(number).segment, 0xF000) << int(number);
}

// SET KLIX=... gives the installation's defaults; the command line wins.
TEST_F(MainLevel, TheKlixVariableIsReadBeforeTheCommandLine) {
  struct Case {
    const char* variable;
    const char* tail;
    uint16_t hotkey;
    const char* drive;
    uint8_t nextFree;
    uint8_t quiet;
  } cases[] = {
      {"KLIX=/N /D:B", "", 0x081F, "B:\\", 1, 0},
      {"KLIX=/H:4 /d:b", " /H:1 /D:A", 0x011F, "A:\\", 0, 0},
      {"KLIX=  /q", " /n", 0x081F, "", 1, 1},
      {"KLIXES=/Q", "", 0x081F, "", 0, 0},
      {"PATH=C:\\KLIX=/N", "", 0x081F, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable);
    sim::Reset();
    sim::PutEnvironment(sim::EnvironmentOf(sim::M().psp), {"COMSPEC=C:\\COMMAND.COM", c.variable});
    EXPECT_EQ(sim::Run(c.tail), 0);
    EXPECT_EQ(sim::M().ending, sim::Ending::StayedResident);
    ResidentRecord record = RecordAt(sim::M().psp);
    EXPECT_EQ(record.hotkeyCode, c.hotkey);
    EXPECT_STREQ(record.forcedDrivePrefix, c.drive);
    EXPECT_EQ(record.nextFreeName, c.nextFree);
    EXPECT_EQ(record.quietTunes, c.quiet ? kQuietTunes : 0);
  }
}

TEST_F(MainLevel, AnUnknownSwitchInTheVariableIsNamedAndNothingIsInstalled) {
  sim::PutEnvironment(sim::EnvironmentOf(sim::M().psp), {"KLIX=/N /Z"});
  EXPECT_EQ(sim::Run(" /H:4"), 255);
  EXPECT_EQ(sim::M().err, "Unknown switch /Z in the KLIX variable. Type KLIX ? for help\r\n");
  EXPECT_EQ(Vector(0x09).segment, 0xF000);
  // The variable is read only to install: removal does not look at it.
  EXPECT_EQ(sim::Run(" /U"), 2);
}

TEST_F(MainLevel, TheBannerNamesWhereCapturesGoAndTheSwitchesThatChangeThem) {
  struct Case {
    const char* tail;
    const char* target;
    const char* ways;
  } cases[] = {
      {"", "  Saves to the current directory ", "   Three tones confirm a snap    "},
      {" /D:B", "  Saves to drive B:\\             ", "   Three tones confirm a snap    "},
      {" /n /d:c", "  Saves to drive C:\\             ", "   /N: takes the next free name  "},
      {" /Q", "  Saves to the current directory ", "   /Q: quiet, a click if it fails"},
      {" /Q /N", "  Saves to the current directory ", "   /N next free name, /Q quiet   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    sim::Run(c.tail);
    std::vector<std::string> lines = DosLines(sim::M().out);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], std::string("\xBA") + c.target + "\xBA");
    EXPECT_EQ(lines[3], std::string("\xBA") + c.ways + "\xBA");
  }
}

// A forced drive must be a local drive that answers to its own letter, or
// DOS would fail the captures or ask for a diskette in another program.
TEST_F(MainLevel, AForcedDriveThatCannotTakeTheCapturesIsRefused) {
  struct Case {
    const char* tail;
    uint32_t networkDrives;
    uint8_t bAnswers;  // what 440Eh reports for B:
    const char* error;
  } cases[] = {
      {" /D:E", 0, 0, "Drive E: is not a local drive. KLIX not installed\r\n"},
      {" /D:C", 1u << 3, 0, "Drive C: is not a local drive. KLIX not installed\r\n"},
      {" /D:B", 0, 1, "Drive B: is the same disk drive as A:. KLIX not installed\r\n"},
      {" /D:B", 0, 2, ""},
      {" /D:A", 0, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    sim::M().networkDrives = c.networkDrives;
    sim::M().driveAnswers[2] = c.bAnswers;
    int level = sim::Run(c.tail);
    EXPECT_EQ(sim::M().err, c.error);
    if (c.error[0]) {
      EXPECT_EQ(level, 4);
      EXPECT_EQ(sim::M().ending, sim::Ending::Exited);
      EXPECT_EQ(sim::M().out, "");
      EXPECT_EQ(Vector(0x09).segment, 0xF000);
    } else {
      EXPECT_EQ(sim::M().ending, sim::Ending::StayedResident);
    }
  }
}

// A copy installed from a program that held memory below it, given back
// since: the next KLIX loads into that hole, below the resident copy.
TEST_F(MainLevel, ACopyAboveTheSearchingOneIsFoundAndRemoved) {
  sim::Machine& m = sim::M();
  uint16_t below = m.psp;
  sim::SetWord(static_cast<uint16_t>(below - 1), mcb::kSize, 0x0100);
  sim::Chain chain{static_cast<uint16_t>(below + 0x0100), static_cast<uint16_t>(below - 1)};
  m.psp = sim::AppendProgram(chain, sim::ProgramImage{.parent = m.shellPsp,
                                                      .programPath = "C:\\KLIX.COM",
                                                      .environment = {"COMSPEC=C:\\COMMAND.COM"}});
  uint16_t above = m.psp;
  m.upperMemoryLink = 0;
  sim::Run("");
  ASSERT_EQ(m.ending, sim::Ending::StayedResident);
  LoadNextCopy();  // the resident copy keeps only its kept paragraphs
  m.psp = below;
  m.out.clear();
  EXPECT_EQ(sim::Run(""), 1);
  EXPECT_EQ(m.out, "KLIX already installed ..");
  m.out.clear();
  EXPECT_EQ(sim::Run(" /U"), 0);
  EXPECT_EQ(m.out, "KLIX removed from memory ..");
  EXPECT_EQ(sim::Word(static_cast<uint16_t>(above - 1), mcb::kOwner), 0);
  EXPECT_EQ(m.upperMemoryLink, 0);  // the user's link setting is given back
}

// Where DOS has UMBs but none free (the simulated arena has no upper
// memory), KLIX stays in its own block, and the user's allocation strategy
// and UMB link are as they were.
TEST_F(MainLevel, WithoutAFreeUpperMemoryBlockKlixStaysLowAndGivesTheSettingsBack) {
  sim::Machine& m = sim::M();
  m.upperMemoryLink = 0;
  m.allocationStrategy = 0x0001;  // best fit
  sim::Run("");
  ASSERT_EQ(m.ending, sim::Ending::StayedResident);
  EXPECT_EQ(RecordAt(m.psp).residentCodeSegment, m.psp);
  EXPECT_EQ(Vector(0x09).segment, m.psp);
  EXPECT_EQ(m.keptParagraphs, resident::KeptParagraphs());
  EXPECT_EQ(m.upperMemoryLink, 0);
  EXPECT_EQ(m.allocationStrategy, 0x0001);
}

}  // namespace
