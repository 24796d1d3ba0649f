// Every conditional jump of the kit's assembly goes both ways in the cases
// that compare it with its C++, except the few listed here with the reason
// no case drives them yet.
#include <gtest/gtest.h>

#include <set>

#include "tests/unit/asm/coverage.h"

namespace asmcheck {
namespace {

// Routine+offset of a jump and the way it is not driven.  Offsets move
// when the routine changes: a new entry is a branch that lost its case.
const std::set<std::string> kNotDriven = {
    // DOS refusing a read, a seek or a write (carry set) on a file it has
    // just opened or created: the simulated DOS gives a short count for a
    // full disk, never an error.
    "WriteToFile+10h", "KitWritePalette+70h", "KitWritePalette+A6h", "KitWritePalette+B1h", "KitWritePalette+BCh",
    "KitWritePalette+F1h", "KitWritePalette+103h", "Write+4h",
    // Not driven by any case yet: each needs a case of its own.
    "ReadPlaneRow+C5h", "EndRun+11h", "Flush+Ch", "KitSaveWindow+137h", "ReadVesaScreen+6Eh",
};

TEST(ResidentBranches, EveryBranchOfTheKitGoesBothWays) {
  std::vector<std::string> failures;
  BranchReport report = ReachBranches(&failures);
  EXPECT_TRUE(failures.empty()) << failures.size() << " cases differ, the first: " << failures.front();
  size_t excused = 0;
  for (const std::string& branch : report.halfReached) {
    if (kNotDriven.count(branch.substr(0, branch.find(' ')))) {
      ++excused;
      continue;
    }
    ADD_FAILURE() << "not reached both ways: " << branch;
  }
  std::printf("%zu of %zu conditional jumps reached both ways; %zu listed as not driven\n", report.bothWays,
              report.branches, excused);
}

}  // namespace
}  // namespace asmcheck
