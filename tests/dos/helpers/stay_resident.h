// For the helpers that stand in for a resident program installed before or
// after KLIX: hook one vector and stay in memory with the whole image.
#pragma once
#include <cstdint>

#include "platform/dos.h"
#include "platform/pc/startup.h"

// HANDLER lies in this program's segment; the vector it replaces goes into
// PREVIOUS, through which the handler chains.
[[noreturn]] inline void HookAndStayResident(uint8_t number, const char* handler,
                                             dos::FarPointer& previous) {
  previous = dos::GetVector(number);
  dos::SetVector(number, dos::FarPointer{static_cast<uint16_t>(reinterpret_cast<uintptr_t>(handler)),
                                         dos::OwnPsp()});
  dos::KeepProcess(0, static_cast<uint16_t>((reinterpret_cast<uintptr_t>(__image_end) + 15) >> 4));
}
