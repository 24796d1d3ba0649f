// KLIX's command line: plain, case-sensitive substring tests over a
// command tail, in a fixed order where the last match wins.  The same
// switches may stand in the environment variable KLIX, which is read
// first: what the command line names replaces it.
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
  uint8_t quiet;         // 1 with /Q or /q
};

// The tail from PSP:80h, leading blanks and tabs removed, letters as typed.
CommandTail ReadCommandTail(uint16_t psp);
// The value of the variable KLIX in the program's environment block, as a
// tail of its own (leading blanks and tabs removed, at most 127
// characters); empty when there is none.
CommandTail ReadEnvironmentTail(uint16_t psp);
bool TailContains(const CommandTail& tail, const char* text);
// Alt + S, the current directory, every file name from the counter on,
// tones.
InstallOptions DefaultInstallOptions();
// The switches of `tail` over `options`: each one the tail names replaces
// the value before it.  Within one tail the hotkeys go by number (4 beats
// 2 beats 1) and the last /D: with a letter wins.
void ReadInstallOptions(const CommandTail& tail, InstallOptions& options);
// The offset of the first switch ("/" and a letter) that is none of
// KLIX's, or the tail's length when every switch is known.  A known letter
// with a value KLIX does not know (/H:3) is not unknown: it leaves the
// default, as it always has.
uint16_t FindUnknownSwitch(const CommandTail& tail);
// "/V" or "/v" as a word of its own at `text` (a blank, a tab or the end
// after it): the switch that names a text capture to show.  /verbose is
// no /V.
bool IsViewSwitch(const char* text);
