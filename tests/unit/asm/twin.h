// A routine of the DOS build's assembly against its C++ twin: the same
// machine is built twice, the assembly runs on one in the emulator, the
// C++ on the other on the host, and everything either can change must come
// out the same: the results, the near buffers, the simulated PC's memory,
// the adapter's registers, the ports written and read, the files.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/unit/asm/emulator.h"

namespace asmcheck {

struct TwinCase {
  std::string input;             // named in a failure, with the routine
  std::function<void()> build;   // the machine, after sim::Reset()
  std::function<std::string(Emulator&)> assembly;  // the visible results, as text
  std::function<std::string()> cpp;
  // A case of several calls: the case made of its first n calls (n from 1),
  // and each call's name, so that a failure names the first that differs.
  std::function<TwinCase(size_t)> firstCalls = nullptr;
  std::vector<std::string> calls = {};
};

// One group of cases, as the tests and the coverage check run it.
struct CaseGroup {
  std::string routine;  // the routine (or routines) the group checks
  std::function<std::vector<TwinCase>()> cases;
};
// Every group, in the order of the tests.
const std::vector<CaseGroup>& AllGroups();

// Runs one case both ways; returns what differed ("" when nothing), the
// routine and the input named.
std::string CompareTwins(const std::string& routine, const TwinCase& twin);
// Every case of a group; a list of the failures.
std::vector<std::string> CompareGroup(const CaseGroup& group);
// Every case of a group run by the assembly alone (for its counts and the
// branches it reaches); a list of the cases that faulted.
std::vector<std::string> RunAssembly(const CaseGroup& group);

// The seed of a case generator: BASE, moved by ASMCHECK_SEED when set, so
// that a run can try other random inputs than `make unit`'s.
uint32_t Seed(uint32_t base);

// Text of bytes for results: hex, so that a difference shows where.
std::string Hex(const void* bytes, size_t count);
std::string Hex(const std::string& bytes);
// "what=value; ", a result's text.
inline std::string Result(const std::string& what, uint32_t value) { return what + "=" + std::to_string(value) + "; "; }
// The kit's state as the C++ twin starts a case: nothing chosen, buffers
// zero, as the image's BSS is.
void FreshCppKit();

}  // namespace asmcheck
