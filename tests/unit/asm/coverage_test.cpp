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
    // A piece of a line that starts in its padding byte, past the last
    // pixel: pieces start 80 bytes apart or where a span read in place
    // ended at a bank's end, and no screen of the cases has a bank end
    // just before a line's padding.
    "KitSaveWindow+166h",
};

TEST(ResidentBranches, EveryBranchOfTheKitGoesBothWays) {
  std::vector<std::string> failures;
  BranchReport report = ReachBranches(&failures);
  EXPECT_TRUE(failures.empty()) << failures.size() << " cases differ, the first: " << failures.front();
  size_t excused = 0;
  std::set<std::string> stillHalf;
  for (const std::string& branch : report.halfReached) {
    std::string where = branch.substr(0, branch.find(' '));
    stillHalf.insert(where);
    if (kNotDriven.count(where)) {
      ++excused;
      continue;
    }
    ADD_FAILURE() << "not reached both ways: " << branch;
  }
  for (const std::string& listed : kNotDriven)
    EXPECT_TRUE(stillHalf.count(listed)) << listed << " goes both ways now (or moved): take it off the list";
  // Every instruction runs, but the one behind that jump.
  EXPECT_EQ(report.neverRun, std::vector<std::string>{"KitSaveWindow+168h"});
  for (const auto& [routine, counts] : report.byRoutine)
    std::printf("  %-26s %2zu of %2zu both ways\n", routine.c_str(), counts.second, counts.first);
  std::printf("%zu of %zu conditional jumps reached both ways; %zu listed as not driven; %zu instructions never run\n",
              report.bothWays, report.branches, excused, report.neverRun.size());
}

}  // namespace
}  // namespace asmcheck
