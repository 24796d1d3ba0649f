// What standard input is: the keyboard through the console, or a source
// that can run out (a file it is redirected from, or NUL), which DOSBox's
// DOS keeps answering after its end (08h gives the last byte again, 0Ah
// waits for ever), so that ZOLT must watch for the end itself.
#pragma once
#include <cstdint>

bool InputCanEnd();
// No byte waiting now: the end of a file, NUL, or a console without a key.
bool InputEnded();
// One key.  From the console through DOS 08h, where Ctrl-C goes to DOS's
// break handling.  From a file or NUL (canEnd) through a handle read
// (3Fh), which gives every byte as it is, Ctrl-C as 03h: FreeDOS's 08h
// breaks at a 03h read from a file and then fails with an invalid opcode,
// and DOSBox's gives the last byte again past the end.
uint8_t ReadInputKey(bool canEnd);
