/*
 * Reports how far the cases have driven the image's conditional jumps. Report compares the image's
 * list of jumps with the outcomes the shared Emulator has gathered, and counts a jump as done once
 * it has been seen both taken and falling through. ReachBranches first runs every group, then
 * reports the routines after the handlers; HandlerBranches runs nothing, so its result depends on
 * what ran before it in the process.
 */
#include "tests/unit/asm/coverage.h"

#include <cstdio>

#include "tests/unit/asm/emulator.h"
#include "tests/unit/asm/twin.h"

namespace asmcheck {

namespace {

// The handlers' code comes first in the image (image.ld).
bool IsHandler(uint16_t address) { return address < SymbolAddress("HandlersEnd"); }

BranchReport Report(bool handlers) {
  const Coverage& coverage = Emulator::Get().coverage;
  BranchReport report;
  for (const Branch& branch : TheImage().branches) {
    if (IsHandler(branch.at) != handlers) continue;
    ++report.branches;
    ++report.byRoutine[branch.routine].first;
    auto found = coverage.outcomes.find(branch.at);
    // A jump that never ran has no entry in outcomes, which reads as neither way; otherwise first
    // means taken and second means fallen through.
    bool taken = found != coverage.outcomes.end() && found->second.first;
    bool fallen = found != coverage.outcomes.end() && found->second.second;
    if (taken && fallen) {
      ++report.bothWays;
      ++report.byRoutine[branch.routine].second;
      continue;
    }
    char text[160];
    std::snprintf(text, sizeof text, "%s+%Xh (%04Xh) %s: %s", branch.routine.c_str(),
                  branch.at - SymbolAddress(branch.routine), branch.at, branch.instruction.c_str(),
                  !taken && !fallen ? "never run" : taken ? "never falls through" : "never taken");
    report.halfReached.push_back(text);
  }
  // The checker's own code starts at CheckerReturn, so instructions from there on do not count as
  // missed.
  const uint16_t standIns = SymbolAddress("CheckerReturn");
  for (uint16_t at : TheImage().instructions) {
    if (IsHandler(at) != handlers || at >= standIns || coverage.executed[at]) continue;
    std::string routine = RoutineAt(at);
    char text[96];
    std::snprintf(text, sizeof text, "%s+%Xh", routine.c_str(), at - SymbolAddress(routine));
    report.neverRun.push_back(text);
  }
  return report;
}

}  // namespace

BranchReport ReachBranches(std::vector<std::string>* failures) {
  for (const CaseGroup& group : AllGroups())
    for (std::string& failure : RunAssembly(group)) failures->push_back(std::move(failure));
  return Report(false);
}

BranchReport HandlerBranches() { return Report(true); }

}  // namespace asmcheck
