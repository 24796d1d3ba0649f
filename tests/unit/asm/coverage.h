// Which conditional jumps of the resident assembly the cases drive both
// ways, from the emulator's record of every instruction run.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tests/unit/asm/image.h"

namespace asmcheck {

struct BranchReport {
  std::vector<std::string> halfReached;  // a branch and the way it never went
  size_t branches = 0, bothWays = 0;
  std::vector<std::string> neverRun;
  std::map<std::string, std::pair<size_t, size_t>> byRoutine;  // branches, both ways  // instructions no case executed, as routine+offset
};

// Runs every group's cases through the assembly alone (the cases that
// fault go into *failures) and reports the branches of the kit's routines.
BranchReport ReachBranches(std::vector<std::string>* failures);
// The branches of the interrupt handlers, as the tests run so far in this
// process reached them.
BranchReport HandlerBranches();

}  // namespace asmcheck
