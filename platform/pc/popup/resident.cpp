#include "platform/resident.h"

#include <cstdint>

// The resident program's own assembly places the record in its PSP and
// lays out the pop-up stack and the handler table; the linker script puts
// the stack, the table, the handlers and the capture code first in the
// image and ends that part at __resident_end.  What only the installation
// asks for is in platform/pc/resident_install.cpp, outside the resident
// part.
extern "C" {
extern uint8_t ResidentRecordBlock[];
extern uint8_t CriticalErrorHandler[];
}

namespace resident {

uint8_t* Record() { return ResidentRecordBlock; }
uint16_t CriticalErrorHandlerOffset() {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(CriticalErrorHandler));
}

}  // namespace resident
