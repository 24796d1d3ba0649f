// What standard input is: the keyboard through the console, or a source
// that can run out (a file it is redirected from, or NUL), which DOSBox's
// DOS keeps answering after its end (08h gives the last byte again, 0Ah
// waits for ever), so that ZOLT must watch for the end itself.
#pragma once

bool InputCanEnd();
// No byte waiting now: the end of a file, NUL, or a console without a key.
bool InputEnded();
