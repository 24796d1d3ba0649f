/*
 * Copies the resident record whole between its C++ struct and the emulator's memory at
 * kRecordPspOffset, byte for byte, and prints it as hex for comparison.
 */
#include "tests/unit/asm/image_record.h"

#include <cstring>

#include "tests/unit/asm/twin.h"

namespace asmcheck {

void PutImageRecord(Emulator& e, const ResidentRecord& record) { e.Write(kRecordPspOffset, &record, sizeof record); }

ResidentRecord ImageRecord(Emulator& e) {
  ResidentRecord record;
  std::string bytes = e.Read(kRecordPspOffset, sizeof record);
  std::memcpy(&record, bytes.data(), sizeof record);
  return record;
}

std::string RecordText(const ResidentRecord& record) { return "record=" + Hex(&record, sizeof record) + "; "; }

}  // namespace asmcheck
