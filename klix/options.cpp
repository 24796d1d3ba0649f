#include "klix/options.h"

#include "platform/command_tail.h"
#include "platform/dos.h"
#include "platform/farmem.h"

namespace {

struct HotkeyOption {
  const char* text;
  uint16_t code;
  const char* label;
};

struct DriveOption {
  const char* text;
  const char* prefix;
};

constexpr uint16_t kRightShiftS = Hotkey(keyboard::kRightShift, keyboard::kScanS);
constexpr uint16_t kLeftShiftS = Hotkey(keyboard::kLeftShift, keyboard::kScanS);
constexpr uint16_t kCtrlS = Hotkey(keyboard::kCtrl, keyboard::kScanS);

// Tested in this order; every match overwrites, so 4 beats 2 beats 1.
constexpr HotkeyOption kHotkeyOptions[] = {
    {"/H:1", kRightShiftS, "RSHFT-S"}, {"/h:1", kRightShiftS, "RSHFT-S"},
    {"/H:2", kLeftShiftS, "LSHFT-S"},  {"/h:2", kLeftShiftS, "LSHFT-S"},
    {"/H:4", kCtrlS, "CTRL-S "},       {"/h:4", kCtrlS, "CTRL-S "},
};
// Lower case beats upper case, and B beats A within one case.
constexpr DriveOption kDriveOptions[] = {
    {"/D:A", "A:\\"}, {"/D:B", "B:\\"}, {"/d:a", "A:\\"}, {"/d:b", "B:\\"},
};

// The letters of KLIX's switches, in either case: /U, /H:n, /D:drive, /N,
// /P, /V file.
// Clearing bit 5 makes a lower-case ASCII letter upper case.
bool IsSwitchLetter(char c) {
  char upper = static_cast<char>(c & ~0x20);
  return upper == 'U' || upper == 'H' || upper == 'D' || upper == 'N' || upper == 'P' || upper == 'V';
}

bool MatchesAt(const CommandTail& tail, uint16_t at, const char* text) {
  for (uint16_t i = 0; text[i]; ++i)
    if (at + i >= tail.length || tail.text[at + i] != text[i]) return false;
  return true;
}

}  // namespace

CommandTail ReadCommandTail(uint16_t psp) {
  CommandTail tail{};
  char raw[psp::kTailCapacity + 1];
  uint16_t length = dos::ReadCommandTail(psp, raw);
  uint16_t start = 0;
  while (start < length && (raw[start] == ' ' || raw[start] == '\t')) ++start;
  for (uint16_t i = start; i < length; ++i) tail.text[tail.length++] = raw[i];
  tail.text[tail.length] = '\0';
  return tail;
}

bool TailContains(const CommandTail& tail, const char* text) {
  for (uint16_t at = 0; at < tail.length; ++at)
    if (MatchesAt(tail, at, text)) return true;
  return false;
}

InstallOptions ReadInstallOptions(const CommandTail& tail) {
  InstallOptions options{kDefaultHotkey, " ALT-S ", {}, 0, 0, 0};
  for (const HotkeyOption& option : kHotkeyOptions)
    if (TailContains(tail, option.text)) {
      options.hotkeyCode = option.code;
      options.hotkeyLabel = option.label;
    }
  for (const DriveOption& option : kDriveOptions)
    if (TailContains(tail, option.text)) {
      for (uint8_t i = 0; i < 4; ++i) options.forcedDrivePrefix[i] = option.prefix[i];
      options.forcedDriveSet = 1;
    }
  if (TailContains(tail, "/N") || TailContains(tail, "/n")) options.nextFreeName = 1;
  if (TailContains(tail, "/P") || TailContains(tail, "/p")) options.textPictures = 1;
  return options;
}

uint16_t FindUnknownSwitch(const CommandTail& tail) {
  // The tail's text ends in NUL, which is no switch letter.
  for (uint16_t at = 0; at < tail.length; ++at)
    if (tail.text[at] == '/' && !IsSwitchLetter(tail.text[at + 1])) return at;
  return tail.length;
}
