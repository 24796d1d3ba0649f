#include "tests/unit/asm/cases.h"

namespace asmcheck {

const std::vector<CaseGroup>& AllGroups() {
  static const std::vector<CaseGroup> groups = [] {
    std::vector<CaseGroup> all = KitGroups();
    for (CaseGroup& group : PartGroups()) all.push_back(std::move(group));
    return all;
  }();
  return groups;
}

}  // namespace asmcheck
