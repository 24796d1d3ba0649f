#include "zolt/core/input_source.h"

#include "platform/dos.h"

bool InputCanEnd() {
  uint16_t info = dos::GetDeviceInfo(dos::kStdin);
  return !(info & dos::kDeviceIsDevice) || (info & dos::kDeviceIsNul);
}

uint8_t ReadInputKey(bool canEnd) {
  if (!canEnd) return dos::ReadKeyNoEcho();
  uint8_t key = 0;
  dos::Read(dos::kStdin, &key, 1);
  return key;
}

bool InputEnded() {
  uint16_t info = dos::GetDeviceInfo(dos::kStdin);
  if (info & dos::kDeviceIsNul) return true;
  return !dos::InputReady(dos::kStdin);
}
