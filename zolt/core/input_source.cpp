#include "zolt/core/input_source.h"

#include "platform/dos.h"

bool InputCanEnd() {
  uint16_t info = dos::GetDeviceInfo(dos::kStdin);
  return !(info & dos::kDeviceIsDevice) || (info & dos::kDeviceIsNul);
}

bool InputEnded() {
  uint16_t info = dos::GetDeviceInfo(dos::kStdin);
  if (info & dos::kDeviceIsNul) return true;
  return !dos::InputReady(dos::kStdin);
}
