// KLIX's resident record in the checker's image, where the assembly reads
// it: at CS:60h, as in KLIX's PSP.
#pragma once
#include <string>

#include "klix/record.h"
#include "tests/unit/asm/emulator.h"

namespace asmcheck {

void PutImageRecord(Emulator& e, const ResidentRecord& record);
ResidentRecord ImageRecord(Emulator& e);
// A record's bytes, as the cases compare them.
std::string RecordText(const ResidentRecord& record);

}  // namespace asmcheck
