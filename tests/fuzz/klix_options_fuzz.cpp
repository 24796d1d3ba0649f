// Any bytes as KLIX's command tail (the first byte as the length DOS
// wrote at PSP:80h): the tail stays inside its buffer, the options are
// always one of KLIX's own, the last match of each wins, and an unknown
// switch is reported where it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "klix/options.h"
#include "platform/sim/machine.h"

namespace {

constexpr char kBlankTail[psp::kTailCapacity] = {};

void Check(bool holds) {
  if (!holds) std::abort();
}

char Upper(char c) { return static_cast<char>(c & ~0x20); }

bool IsKnownLetter(char c) {
  char upper = Upper(c);
  return upper == 'U' || upper == 'H' || upper == 'D' || upper == 'N' || upper == 'P' || upper == 'Q';
}

// /V is a word of its own: /V followed by a blank, a tab or the end.
bool IsKnownSwitch(const char* at) {
  return IsKnownLetter(at[1]) || (Upper(at[1]) == 'V' && (at[2] == ' ' || at[2] == '\t' || at[2] == '\0'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint16_t psp = sim::M().psp;
  // Whatever the length byte says, DOS's tail area holds 127 bytes.
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1 < psp::kTailCapacity ? size - 1 : psp::kTailCapacity);
  // The whole tail area anew: a length byte past this input's bytes must
  // not read an earlier input's.
  sim::PutBytes(psp, psp::kTail, std::string_view(kBlankTail, psp::kTailCapacity));
  sim::SetByte(psp, psp::kTailLength, data[0]);
  sim::PutBytes(psp, psp::kTail, bytes);

  CommandTail tail = ReadCommandTail(psp);
  Check(tail.length <= psp::kTailCapacity && tail.text[tail.length] == '\0');
  Check(tail.length == 0 || (tail.text[0] != ' ' && tail.text[0] != '\t'));
  std::string_view text(tail.text, tail.length);

  InstallOptions options = DefaultInstallOptions();
  ReadInstallOptions(tail, options);
  // The oracle: plain searches of the text, in the options' own order.
  uint16_t hotkey = kDefaultHotkey;
  if (text.find("/H:1") != text.npos || text.find("/h:1") != text.npos) hotkey = Hotkey(keyboard::kRightShift, keyboard::kScanS);
  if (text.find("/H:2") != text.npos || text.find("/h:2") != text.npos) hotkey = Hotkey(keyboard::kLeftShift, keyboard::kScanS);
  if (text.find("/H:4") != text.npos || text.find("/h:4") != text.npos) hotkey = Hotkey(keyboard::kCtrl, keyboard::kScanS);
  Check(options.hotkeyCode == hotkey);
  Check(options.hotkeyLabel != nullptr && std::strlen(options.hotkeyLabel) == 7);
  // The last /D: (either case) followed by a letter names the drive.
  char drive = 0;
  for (size_t at = 0; at + 3 < text.size(); ++at)
    if (text[at] == '/' && Upper(text[at + 1]) == 'D' && text[at + 2] == ':' && Upper(text[at + 3]) >= 'A' &&
        Upper(text[at + 3]) <= 'Z')
      drive = Upper(text[at + 3]);
  Check(options.forcedDriveSet == (drive ? 1 : 0));
  const char prefix[4] = {drive, drive ? ':' : '\0', drive ? '\\' : '\0', '\0'};
  Check(std::memcmp(options.forcedDrivePrefix, prefix, 4) == 0);
  Check(options.nextFreeName == (text.find("/N") != text.npos || text.find("/n") != text.npos ? 1 : 0));
  Check(options.textPictures == (text.find("/P") != text.npos || text.find("/p") != text.npos ? 1 : 0));
  Check(options.quiet == (text.find("/Q") != text.npos || text.find("/q") != text.npos ? 1 : 0));

  uint16_t unknown = FindUnknownSwitch(tail);
  Check(unknown <= tail.length);
  for (uint16_t at = 0; at < unknown; ++at) Check(tail.text[at] != '/' || IsKnownSwitch(tail.text + at));
  Check(unknown == tail.length || (tail.text[unknown] == '/' && !IsKnownSwitch(tail.text + unknown)));
  return 0;
}
