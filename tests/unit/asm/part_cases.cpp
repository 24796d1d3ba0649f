#include "tests/unit/asm/cases.h"
namespace asmcheck {
std::vector<CaseGroup> PartGroups() { return {}; }
}
