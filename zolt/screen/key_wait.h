// What ask, ask@ and menu share: the wait for a key with an optional
// time-out, the time-out switch, and the end by Ctrl-C.
#pragma once
#include <cstdint>

// The last of the n words when it is a time-out switch ("/T:" in either
// letter case first) and more than least words are given, with n counted
// down past it; nullptr otherwise.
const char* TakeTimeOutSwitch(int16_t& n, char** word, int16_t least);
// The seconds, 1 to 3600, that the digits from text up to end spell, and
// nothing else; 0 for anything else (no digit, another character, 0, more).
int32_t TimeOutSeconds(const char* text, const char* end);
// The comma of a time-out switch, or the word's end when it has none.
const char* TimeOutComma(const char* word);
// A switch that cannot be used is an error, before anything waits: an
// unattended batch file would otherwise wait for ever.
void ReportUnusableTimeOut(const char* word);

constexpr int32_t kInputEnded = -1;  // redirected input has nothing more
constexpr int32_t kTimedOut = -2;
constexpr uint8_t kCtrlC = 0x03;

// The next key, scan code high and character low (character 0 and the
// scan code for an extended key, from the keyboard or from redirected input
// as DOS gives it: 0 and the scan code), or kInputEnded, or kTimedOut once
// milliseconds (0: no time-out) have passed since start.  Keys from the
// console come through DOS 08h, or through the build's own reader when
// consoleKey is set.
int32_t WaitForKey(bool canEnd, bool consoleKey, int32_t start, int32_t milliseconds);
// One key through DOS, as WaitForKey gives it, without the wait.
uint16_t ReadDosKey(bool canEnd);

// Shows ^C, as DOS does, and ends ZOLT with ERRORLEVEL 0, the rest of a
// script file with it; the batch file goes on.  It does not issue int 23h
// itself: DOSBox's default handler leaves a batch file stuck with no prompt.
[[noreturn]] void EndByCtrlC();
