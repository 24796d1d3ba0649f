// KLIX's help and banner, its one-line messages (which have no line end)
// and its exit codes.
#pragma once
#include <cstdint>

#include "klix/options.h"

constexpr char kRemovedMessage[] = "KLIX removed from memory ..";
constexpr char kNotRemovedMessage[] = "Cannot remove KLIX from memory ..";
constexpr char kNotResidentMessage[] = "KLIX is not resident ";
constexpr char kAlreadyInstalledMessage[] = "KLIX already installed ..";

// The exit codes (ERRORLEVEL), one for each outcome a batch file may test.
constexpr uint8_t kDoneExitCode = 0;  // installed, removed, or the help shown
constexpr uint8_t kAlreadyInstalledExitCode = 1;
constexpr uint8_t kNotResidentExitCode = 2;
constexpr uint8_t kCannotRemoveExitCode = 3;
constexpr uint8_t kDriveRefusedExitCode = 4;
constexpr uint8_t kNotShownExitCode = 5;  // KLIX /V could not show its file
// An unknown switch, as DOS's own choice command gives an error.
constexpr uint8_t kErrorExitCode = 255;

// Clears the screen and writes the help lines.
void ShowHelp();
// The framed banner naming the hotkey, where captures go, and /N and /Q
// when they are on.
void ShowBanner(const InstallOptions& options);
// One line on standard error naming the switch (its text from the slash to
// the next blank, tab, slash or the end), where it stood when that was the
// KLIX variable, and pointing to the help.
void ReportUnknownSwitch(const char* text, bool inVariable);
// One line on standard error: the forced drive cannot take the captures.
// `answeredBy` is the drive letter its disk drive answers to now, or 0 when
// the drive is no local drive at all.
void ReportRefusedDrive(char drive, char answeredBy);
