// The capture's steps (klix/resident/pc: file_name.S, tones.S,
// critical_errors.S, drive_check.S) against their C++ (klix/resident).
// Both sides run on a record of the same bytes, a seeded pattern under the
// fields each case sets, so that a field written by mistake shows.
#include <cstring>
#include <random>

#include "klix/record.h"
#include "klix/resident/capture.h"
#include "platform/dos.h"
#include "platform/ports.h"
#include "platform/resident.h"
#include "platform/sim/machine.h"
#include "tests/unit/asm/cases.h"
#include "tests/unit/asm/image.h"
#include "tests/unit/asm/image_record.h"
#include "tests/unit/asm/routines.h"

namespace asmcheck {
namespace {

namespace r = routine;

constexpr uint16_t kCriticalErrorEntry = 0x24 * 4;

ResidentRecord PatternRecord(uint32_t seed) {
  ResidentRecord record;
  std::mt19937 random(Seed(seed));
  auto* bytes = reinterpret_cast<uint8_t*>(&record);
  for (size_t i = 0; i < sizeof record; ++i) bytes[i] = static_cast<uint8_t>(random());
  return record;
}

// The assembly's record lies in the image (image_record.h); the C++'s
// (Own()) at the PSP's RecordOffset() in the simulated DOS, so the
// program's PSP moves to put it in the same place.
ResidentRecord& PutCppRecord(const ResidentRecord& record) {
  sim::M().psp = static_cast<uint16_t>(kImageSegment - (resident::RecordOffset() - kRecordPspOffset) / 16);
  Own() = record;
  return Own();
}

// ---------------------------------------------------------------------------
// file_name.S

struct NameRecord {
  int16_t counter;
  int16_t driveSet;
  char prefix[4];  // copied whole: a damaged one has no NUL
};

std::string NameInput(const NameRecord& n) {
  std::string prefix;
  for (char c : n.prefix) prefix += c ? std::string(1, c) : "\\0";
  return "counter " + std::to_string(n.counter) + ", drive set " + std::to_string(n.driveSet) + ", prefix \"" +
         prefix + "\"";
}

ResidentRecord NameRecordOf(const NameRecord& n, uint32_t seed) {
  ResidentRecord record = PatternRecord(seed);
  record.captureCounter = n.counter;
  record.forcedDriveSet = n.driveSet;
  std::memcpy(record.forcedDrivePrefix, n.prefix, sizeof n.prefix);
  return record;
}

// The name, the counter one on, the name again: each counter's digits,
// the wrap after 999 and a damaged counter's new start.
std::vector<TwinCase> NameCases() {
  std::vector<TwinCase> cases;
  const int16_t counters[] = {0, 9, 10, 99, 100, 998, 999, 1000, 4000, 32767, -1, -32768};
  const int16_t driveSets[] = {0, 1, 2, -1, 0x0101};
  const char prefixes[][4] = {{'A', ':', '\\', 0}, {'B', ':', '\\', 0}, {0, 0, 0, 0}, {'C', ':', 0, 0},
                              {'A', 'B', 'C', 'D'}};  // damaged: no NUL
  uint32_t seed = 300;
  for (int16_t counter : counters)
    for (int16_t driveSet : driveSets)
      for (const auto& prefix : prefixes) {
        NameRecord n{counter, driveSet, {}};
        std::memcpy(n.prefix, prefix, sizeof n.prefix);
        const ResidentRecord record = NameRecordOf(n, ++seed);
        cases.push_back(TwinCase{
            NameInput(n), [] {},
            [=](Emulator& e) {
              PutImageRecord(e, record);
              e.Call(r::kBuildCaptureFileName, {kRecordPspOffset});
              std::string out = RecordText(ImageRecord(e));
              e.Call(r::kAdvanceCaptureCounter, {kRecordPspOffset});
              e.Call(r::kBuildCaptureFileName, {kRecordPspOffset});
              return out + RecordText(ImageRecord(e));
            },
            [=] {
              ResidentRecord& own = PutCppRecord(record);
              BuildCaptureFileName(own);
              std::string out = RecordText(own);
              AdvanceCaptureCounter(own);
              BuildCaptureFileName(own);
              return out + RecordText(own);
            }});
      }
  return cases;
}

struct ChooseCase {
  std::vector<std::string> taken;  // a name ending in "\" is a directory
  uint8_t nextFreeName;
  NameRecord name;
};

std::vector<TwinCase> ChooseCases() {
  std::vector<ChooseCase> table;
  const NameRecord here{0, 0, {}}, fourth{4, 0, {}}, last{999, 0, {}}, third{3, 0, {}}, damaged{5000, 0, {}},
      onA{7, 1, {'A', ':', '\\', 0}};
  for (uint8_t nextFree : {0, 1, 2}) {
    table.push_back({{}, nextFree, here});
    table.push_back({{"FRAME0.PCX", "FRAME1.PCX"}, nextFree, here});
    table.push_back({{"FRAME5.PCX"}, nextFree, fourth});
    table.push_back({{"FRAME999.PCX", "FRAME0.PCX"}, nextFree, last});  // round to the start
    table.push_back({{"FRAME3.PCX\\"}, nextFree, third});
    table.push_back({{"FRAME0.PCX"}, nextFree, damaged});
    table.push_back({{"A:\\FRAME7.PCX", "FRAME8.PCX"}, nextFree, onA});
  }
  std::vector<std::string> all;
  for (int n = 0; n < 1000; ++n) all.push_back("FRAME" + std::to_string(n) + ".PCX");
  table.push_back({all, 1, NameRecord{17, 0, {}}});
  std::vector<TwinCase> cases;
  uint32_t seed = 500;
  for (const ChooseCase& c : table) {
    const ResidentRecord base = NameRecordOf(c.name, ++seed);
    ResidentRecord record = base;
    record.nextFreeName = c.nextFreeName;
    const std::vector<std::string> taken = c.taken;
    std::string input = NameInput(c.name) + ", /N " + std::to_string(c.nextFreeName) + ", " +
                        std::to_string(taken.size()) + " names taken" +
                        (taken.empty() ? "" : " from " + taken.front());
    cases.push_back(TwinCase{input,
                             [=] {
                               for (const std::string& name : taken) {
                                 if (name.back() == '\\') sim::AddDirectory(name.substr(0, name.size() - 1));
                                 else sim::AddFile(name, "mine");
                               }
                             },
                             [=](Emulator& e) {
                               PutImageRecord(e, record);
                               uint32_t chosen = e.Call(r::kChooseCaptureFileName, {kRecordPspOffset}) & 0xFF;
                               return Result("chosen", chosen) + RecordText(ImageRecord(e));
                             },
                             [=] {
                               ResidentRecord& own = PutCppRecord(record);
                               bool chosen = ChooseCaptureFileName(own);
                               return Result("chosen", chosen) + RecordText(own);
                             }});
  }
  return cases;
}

// ---------------------------------------------------------------------------
// tones.S

// Port 61h as the program left it: the speaker off or on, the keyboard
// and parity bits set or not.
constexpr uint8_t kSystemControls[] = {0x30, 0x33, 0x00, 0xFC, 0xFF};

void SetSystemControl(uint8_t value) { sim::M().portValues[ports::kSystemControl] = value; }

// Each step of the table once.
std::vector<TwinCase> StepCases() {
  std::vector<TwinCase> cases;
  uint32_t seed = 700;
  for (uint8_t step = 0; step < kQuietTunes + 3; ++step)
    for (uint8_t control : kSystemControls) {
      ResidentRecord record = PatternRecord(++seed);
      record.toneStep = step;
      cases.push_back(TwinCase{
          "step " + std::to_string(step) + ", port 61h " + std::to_string(control), [=] { SetSystemControl(control); },
          [=](Emulator& e) {
            PutImageRecord(e, record);
            e.Call(r::kKlixStepTones, {});
            return RecordText(ImageRecord(e));
          },
          [=] {
            PutCppRecord(record);
            KlixStepTones();
            return RecordText(Own());
          }});
    }
  return cases;
}

// Each tune from its start to its end, as the timer handler steps it: the
// next step whenever a tone's ticks are over.
std::vector<TwinCase> TuneCases() {
  std::vector<TwinCase> cases;
  uint32_t seed = 800;
  for (uint8_t quiet : {uint8_t{0}, kQuietTunes})
    for (bool whole : {false, true})
      for (uint8_t control : kSystemControls) {
        ResidentRecord record = PatternRecord(++seed);
        record.quietTunes = quiet;
        const std::string input = std::string(whole ? "whole" : "none") + (quiet ? ", quiet" : ", loud") +
                                  ", port 61h " + std::to_string(control);
        cases.push_back(TwinCase{input, [=] { SetSystemControl(control); },
                                 [=](Emulator& e) {
                                   PutImageRecord(e, record);
                                   e.Call(r::kSoundCaptureResult, {kRecordPspOffset, whole});
                                   std::string out = RecordText(ImageRecord(e));
                                   for (int steps = 0; ImageRecord(e).toneTicks != 0 && steps < 8; ++steps) {
                                     e.Call(r::kKlixStepTones, {});
                                     out += RecordText(ImageRecord(e));
                                   }
                                   return out;
                                 },
                                 [=] {
                                   ResidentRecord& own = PutCppRecord(record);
                                   SoundCaptureResult(own, whole);
                                   std::string out = RecordText(own);
                                   for (int steps = 0; own.toneTicks != 0 && steps < 8; ++steps) {
                                     KlixStepTones();
                                     out += RecordText(own);
                                   }
                                   return out;
                                 }});
      }
  return cases;
}

// ---------------------------------------------------------------------------
// critical_errors.S

// The vector and the record after a call.  KLIX's handler lies at another
// offset in the image than in the simulated PC: both sides name it
// "handler", and at the end the vector table holds one value for it.
std::string TrapState(uint16_t handler, ResidentRecord record) {
  const uint16_t offset = sim::Word(0, kCriticalErrorEntry), segment = sim::Word(0, kCriticalErrorEntry + 2);
  std::string out = "vector=" + (offset == handler ? std::string("handler") : std::to_string(offset)) + ":" +
                    std::to_string(segment) + "; ";
  if (record.savedCriticalVector.offset == handler) record.savedCriticalVector.offset = 0xC0DE;
  return out + RecordText(record);
}
std::string TrapEnd(uint16_t handler, uint32_t writesWithInterruptsOn) {
  if (sim::Word(0, kCriticalErrorEntry) == handler) sim::SetWord(0, kCriticalErrorEntry, 0xC0DE);
  return Result("vector written with interrupts on", writesWithInterruptsOn != 0);
}

// Trap and release in every order, each twice, over the program's own
// handler, a vector of 0000:0000, and a record that names a saved one
// already.
std::vector<TwinCase> TrapCases() {
  std::vector<TwinCase> cases;
  const char* sequences[] = {"T", "TT", "R", "TR", "TRR", "TTRR", "RT", "TRTR"};
  const dos::FarPointer vectors[] = {{0x5678, 0x1234}, {0, 0}};
  const dos::FarPointer saved[] = {{0, 0}, {0x8765, 0x4321}, {0, 0x4321}};
  uint32_t seed = 900;
  for (const std::string sequence : sequences)
    for (dos::FarPointer vector : vectors)
      for (dos::FarPointer savedBefore : saved) {
        ResidentRecord record = PatternRecord(++seed);
        record.savedCriticalVector = savedBefore;
        record.residentCodeSegment = 0x2345;
        const std::string input = sequence + " over " + std::to_string(vector.segment) + ":" +
                                  std::to_string(vector.offset) + ", saved " + std::to_string(savedBefore.segment) +
                                  ":" + std::to_string(savedBefore.offset);
        cases.push_back(TwinCase{
            input,
            [=] {
              sim::SetWord(0, kCriticalErrorEntry, vector.offset);
              sim::SetWord(0, kCriticalErrorEntry + 2, vector.segment);
            },
            [=](Emulator& e) {
              const uint16_t handler = SymbolAddress(r::kCriticalErrorHandler);
              PutImageRecord(e, record);
              std::string out;
              e.WatchVectorTable(true);
              try {
                for (char call : sequence) {
                  e.Call(call == 'T' ? r::kTrapCriticalErrors : r::kReleaseCriticalErrors, {});
                  out += TrapState(handler, ImageRecord(e));
                }
              } catch (...) {
                e.WatchVectorTable(false);
                throw;
              }
              uint32_t writesOn = e.vectorWritesWithInterruptsOn;
              e.WatchVectorTable(false);
              return out + TrapEnd(handler, writesOn);
            },
            [=] {
              const uint16_t handler = resident::CriticalErrorHandlerOffset();
              PutCppRecord(record);
              std::string out;
              for (char call : sequence) {
                call == 'T' ? TrapCriticalErrors() : ReleaseCriticalErrors();
                out += TrapState(handler, Own());
              }
              return out + TrapEnd(handler, sim::M().vectorWritesWithInterruptsOn);
            }});
      }
  return cases;
}

// ---------------------------------------------------------------------------
// drive_check.S

// The forced drive or the current one, on a PC of one floppy drive that
// answers to A: or B: now, or of no such drive; damaged prefixes: "@"
// (drive 0, the current one), a letter past Z: that DOS does not have.
std::vector<TwinCase> DriveCases() {
  std::vector<TwinCase> cases;
  const int16_t driveSets[] = {0, 1, 2};
  const char letters[] = {'A', 'B', 'C', '@', ']', 0};
  const char* currents[] = {"C:\\", "A:\\", "B:\\"};
  const uint8_t answering[] = {0, 1, 2};  // what the floppy drive of A: and B: answers to; 0: no such drive
  uint32_t seed = 1000;
  for (int16_t driveSet : driveSets)
    for (char letter : letters)
      for (const char* current : currents)
        for (uint8_t answers : answering) {
          // Letters a drive of the one kind does not have are tried with one set alone.
          if (driveSet != 1 && letter != 'A') continue;
          ResidentRecord record = PatternRecord(++seed);
          record.forcedDriveSet = driveSet;
          const char prefix[4] = {letter, ':', '\\', 0};
          std::memcpy(record.forcedDrivePrefix, prefix, sizeof prefix);
          const std::string input = "drive set " + std::to_string(driveSet) + ", letter " + std::to_string(letter) +
                                    ", current " + current + ", answering " + std::to_string(answers);
          cases.push_back(TwinCase{input,
                                   [=] {
                                     sim::M().currentDirectory = current;
                                     if (answers) sim::M().driveAnswers[1] = sim::M().driveAnswers[2] = answers;
                                   },
                                   [=](Emulator& e) {
                                     PutImageRecord(e, record);
                                     uint32_t answered = e.Call(r::kCaptureDriveAnswers, {kRecordPspOffset}) & 0xFF;
                                     return Result("answers", answered) + RecordText(ImageRecord(e));
                                   },
                                   [=] {
                                     const ResidentRecord& own = PutCppRecord(record);
                                     return Result("answers", CaptureDriveAnswers(own)) + RecordText(own);
                                   }});
        }
  return cases;
}

}  // namespace

std::vector<CaseGroup> StepGroups() {
  return {
      {"BuildCaptureFileName, AdvanceCaptureCounter", NameCases},
      {"ChooseCaptureFileName", ChooseCases},
      {"KlixStepTones", StepCases},
      {"SoundCaptureResult, KlixStepTones", TuneCases},
      {"TrapCriticalErrors, ReleaseCriticalErrors", TrapCases},
      {"CaptureDriveAnswers", DriveCases},
  };
}

}  // namespace asmcheck
