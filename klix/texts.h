// KLIX's help and banner, and its one-line messages (which have no line end).
#pragma once

constexpr char kRemovedMessage[] = "KLIX removed from memory ..";
constexpr char kNotRemovedMessage[] = "Cannot remove KLIX from memory ..";
constexpr char kNotResidentMessage[] = "KLIX is not resident ";
constexpr char kAlreadyInstalledMessage[] = "KLIX already installed ..";

// Clears the screen and writes the 23 help lines.
void ShowHelp();
// The framed banner naming the hotkey (a 7-character label).
void ShowBanner(const char* hotkeyLabel);
