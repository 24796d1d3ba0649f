// KLIX's command line: plain, case-sensitive substring tests over the whole
// command tail, in a fixed order where the last match wins.
#pragma once
#include <cstdint>

#include "platform/dos.h"
#include "platform/keyboard.h"

// A hotkey: high byte the shift keys that must be down, low byte the key.
constexpr uint16_t Hotkey(uint8_t shiftKeys, uint8_t scanCode) {
  return static_cast<uint16_t>(shiftKeys << 8 | scanCode);
}
constexpr uint16_t kDefaultHotkey = Hotkey(keyboard::kAlt, keyboard::kScanS);

struct CommandTail {
  char text[psp::kTailCapacity + 1];
  uint16_t length;
};

struct InstallOptions {
  uint16_t hotkeyCode;
  const char* hotkeyLabel;  // 7 characters, for the banner
  char forcedDrivePrefix[4];
  int16_t forcedDriveSet;
  uint8_t nextFreeName;  // 1 with /N or /n
  uint8_t textPictures;  // 1 with /P or /p
};

// The tail from PSP:80h, leading blanks and tabs removed, letters as typed.
CommandTail ReadCommandTail(uint16_t psp);
bool TailContains(const CommandTail& tail, const char* text);
InstallOptions ReadInstallOptions(const CommandTail& tail);
// The offset of the first switch ("/" and a letter) that is none of
// KLIX's, or the tail's length when every switch is known.  A known letter
// with a value KLIX does not know (/H:3) is not unknown: it leaves the
// default, as it always has.
uint16_t FindUnknownSwitch(const CommandTail& tail);
