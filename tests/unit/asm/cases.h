// The case groups of each part of the resident assembly.
#pragma once
#include <vector>

#include "tests/unit/asm/twin.h"

namespace asmcheck {

std::vector<CaseGroup> KitGroups();      // kit_cases.cpp
std::vector<CaseGroup> PartGroups();     // part_cases.cpp

}  // namespace asmcheck
