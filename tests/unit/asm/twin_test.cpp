// Each group of the resident assembly's routines against its C++ twin.
#include <gtest/gtest.h>

#include "tests/unit/asm/twin.h"

namespace asmcheck {
namespace {

class Twins : public ::testing::TestWithParam<size_t> {};

TEST_P(Twins, AssemblyAndCppAgree) {
  const CaseGroup& group = AllGroups()[GetParam()];
  Emulator::Get().SetTracing(false);  // the branches are the coverage test's
  std::vector<std::string> failures = CompareGroup(group);
  for (size_t i = 0; i < failures.size() && i < 5; ++i) ADD_FAILURE() << failures[i];
  EXPECT_TRUE(failures.empty()) << "cases of " << group.routine << " differ (the first " << failures.size() << " shown)";
}

std::string GroupName(const ::testing::TestParamInfo<size_t>& info) {
  std::string name;
  for (char c : AllGroups()[info.param].routine) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Resident, Twins, ::testing::Range<size_t>(0, AllGroups().size()), GroupName);

}  // namespace
}  // namespace asmcheck
