/*
 * Gathers the case groups of nine part functions into one list, in the order named, built on the
 * first call and shared afterwards.
 */
#include "tests/unit/asm/cases.h"

namespace asmcheck {

const std::vector<CaseGroup>& AllGroups() {
  static const std::vector<CaseGroup> groups = [] {
    std::vector<CaseGroup> all;
    for (auto part : {KitGroups, RleGroups, HeaderGroups, GraphicsControllerGroups, ReaderGroups, VesaGroups, TextGroups,
                      StepGroups, CaptureGroups})
      for (CaseGroup& group : part()) all.push_back(std::move(group));
    return all;
  }();
  return groups;
}

}  // namespace asmcheck
