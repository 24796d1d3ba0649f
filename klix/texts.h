// KLIX's help and banner, and its one-line messages (which have no line end).
#pragma once
#include <cstdint>

constexpr char kRemovedMessage[] = "KLIX removed from memory ..";
constexpr char kNotRemovedMessage[] = "Cannot remove KLIX from memory ..";
constexpr char kNotResidentMessage[] = "KLIX is not resident ";
constexpr char kAlreadyInstalledMessage[] = "KLIX already installed ..";

// The exit code of an error, as DOS's own choice command gives it.
constexpr uint8_t kErrorExitCode = 255;

// Clears the screen and writes the 23 help lines.
void ShowHelp();
// The framed banner naming the hotkey (a 7-character label).
void ShowBanner(const char* hotkeyLabel);
// One line on standard error naming the switch (its text from the slash to
// the next blank, tab, slash or the end) and pointing to the help.
void ReportUnknownSwitch(const char* text);
