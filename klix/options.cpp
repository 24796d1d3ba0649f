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

constexpr uint16_t kRightShiftS = Hotkey(keyboard::kRightShift, keyboard::kScanS);
constexpr uint16_t kLeftShiftS = Hotkey(keyboard::kLeftShift, keyboard::kScanS);
constexpr uint16_t kCtrlS = Hotkey(keyboard::kCtrl, keyboard::kScanS);

// Tested in this order; every match overwrites, so 4 beats 2 beats 1.
constexpr HotkeyOption kHotkeyOptions[] = {
    {"/H:1", kRightShiftS, "RSHFT-S"}, {"/h:1", kRightShiftS, "RSHFT-S"},
    {"/H:2", kLeftShiftS, "LSHFT-S"},  {"/h:2", kLeftShiftS, "LSHFT-S"},
    {"/H:4", kCtrlS, "CTRL-S "},       {"/h:4", kCtrlS, "CTRL-S "},
};
// Clearing bit 5 makes a lower-case ASCII letter upper case.
char Upper(char c) { return static_cast<char>(c & ~0x20); }
bool IsLetter(char c) { return Upper(c) >= 'A' && Upper(c) <= 'Z'; }

// The letters of KLIX's switches, in either case: /U, /H:n, /D:drive, /N,
// /P, /Q (and /V, a word of its own: IsViewSwitch).
bool IsSwitchLetter(char c) {
  char upper = Upper(c);
  return upper == 'U' || upper == 'H' || upper == 'D' || upper == 'N' || upper == 'P' || upper == 'Q';
}

// The text from `start` on, leading blanks and tabs removed.
CommandTail TailOf(const char* start, uint16_t length) {
  CommandTail tail{};
  uint16_t at = 0;
  while (at < length && (start[at] == ' ' || start[at] == '\t')) ++at;
  for (; at < length && tail.length < psp::kTailCapacity; ++at) tail.text[tail.length++] = start[at];
  tail.text[tail.length] = '\0';
  return tail;
}

// Environment strings are "NAME=value", each ended by a NUL, the block by
// an empty one.  DOS's SET makes names upper case.
constexpr char kVariable[] = "KLIX=";
constexpr uint16_t kVariableLength = sizeof kVariable - 1;
constexpr uint16_t kEnvironmentLimit = 0x8000;

bool MatchesAt(const CommandTail& tail, uint16_t at, const char* text) {
  for (uint16_t i = 0; text[i]; ++i)
    if (at + i >= tail.length || tail.text[at + i] != text[i]) return false;
  return true;
}

}  // namespace

CommandTail ReadCommandTail(uint16_t psp) {
  char raw[psp::kTailCapacity + 1];
  uint16_t length = dos::ReadCommandTail(psp, raw);
  return TailOf(raw, length);
}

CommandTail ReadEnvironmentTail(uint16_t psp) {
  uint16_t environment = farmem::PeekWord(psp, psp::kEnvironment);
  uint16_t at = 0;
  while (environment != 0 && at < kEnvironmentLimit && farmem::PeekByte(environment, at) != 0) {
    bool named = true;
    for (uint16_t i = 0; i < kVariableLength && named; ++i)
      named = farmem::PeekByte(environment, static_cast<uint16_t>(at + i)) == static_cast<uint8_t>(kVariable[i]);
    uint16_t end = at;
    while (end < kEnvironmentLimit && farmem::PeekByte(environment, end) != 0) ++end;
    if (named) {
      char value[psp::kTailCapacity + 1];
      uint16_t length = static_cast<uint16_t>(end - at - kVariableLength);
      if (length > psp::kTailCapacity) length = psp::kTailCapacity;
      farmem::CopyIn(environment, static_cast<uint16_t>(at + kVariableLength), value, length);
      return TailOf(value, length);
    }
    at = static_cast<uint16_t>(end + 1);
  }
  return CommandTail{};
}

bool TailContains(const CommandTail& tail, const char* text) {
  for (uint16_t at = 0; at < tail.length; ++at)
    if (MatchesAt(tail, at, text)) return true;
  return false;
}

InstallOptions DefaultInstallOptions() { return InstallOptions{kDefaultHotkey, " ALT-S ", {}, 0, 0, 0, 0}; }

void ReadInstallOptions(const CommandTail& tail, InstallOptions& options) {
  for (const HotkeyOption& option : kHotkeyOptions)
    if (TailContains(tail, option.text)) {
      options.hotkeyCode = option.code;
      options.hotkeyLabel = option.label;
    }
  // Any drive letter: whether it is a drive that can take the captures is
  // the installation's to check.
  for (uint16_t at = 0; at + 3 < tail.length; ++at)
    if (tail.text[at] == '/' && Upper(tail.text[at + 1]) == 'D' && tail.text[at + 2] == ':' &&
        IsLetter(tail.text[at + 3])) {
      options.forcedDrivePrefix[0] = Upper(tail.text[at + 3]);
      options.forcedDrivePrefix[1] = ':';
      options.forcedDrivePrefix[2] = '\\';
      options.forcedDrivePrefix[3] = '\0';
      options.forcedDriveSet = 1;
    }
  if (TailContains(tail, "/N") || TailContains(tail, "/n")) options.nextFreeName = 1;
  if (TailContains(tail, "/P") || TailContains(tail, "/p")) options.textPictures = 1;
  if (TailContains(tail, "/Q") || TailContains(tail, "/q")) options.quiet = 1;
}

bool IsViewSwitch(const char* text) {
  return text[0] == '/' && Upper(text[1]) == 'V' && (text[2] == ' ' || text[2] == '\t' || text[2] == '\0');
}

uint16_t FindUnknownSwitch(const CommandTail& tail) {
  // The tail's text ends in NUL, which is no switch letter.
  for (uint16_t at = 0; at < tail.length; ++at)
    if (tail.text[at] == '/' && !IsSwitchLetter(tail.text[at + 1]) && !IsViewSwitch(tail.text + at)) return at;
  return tail.length;
}
