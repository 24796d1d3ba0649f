// The command convention: every keyword has a handler that takes the
// argument count (slot 0 and the keyword included) and the vector of
// writable NUL-terminated strings, the keyword lower-cased in slot 1.
// A handler checks the count itself and reads no slot at or past it.
#pragma once
#include <cstdint>

using CommandHandler = void (*)(int16_t count, char** vector);

constexpr int16_t kCommandCount = 18;
// The handlers in the order of the keywords, whose word list (word_list.h)
// dispatch.cpp keeps.
extern const CommandHandler CommandHandlers[kCommandCount];

// count is at least 2.  An unknown keyword is named on standard error and
// sets ErrorLevel to 255; nothing else happens.
void DispatchCommand(int16_t count, char** vector);

// The handlers, one file per command or small group.
void AskHandler(int16_t count, char** vector);
void AskAtHandler(int16_t count, char** vector);
void BeepHandler(int16_t count, char** vector);
void BoxHandler(int16_t count, char** vector);
void ClsHandler(int16_t count, char** vector);  // each screen backend has its own
void ColorHandler(int16_t count, char** vector);
void DecHandler(int16_t count, char** vector);
void DelayHandler(int16_t count, char** vector);
void IncHandler(int16_t count, char** vector);
void InputHandler(int16_t count, char** vector);
void MenuHandler(int16_t count, char** vector);
void ReptcharHandler(int16_t count, char** vector);
void SayHandler(int16_t count, char** vector);
void SayAtHandler(int16_t count, char** vector);
void SkiplineHandler(int16_t count, char** vector);
void TypeHandler(int16_t count, char** vector);
void TypecharHandler(int16_t count, char** vector);
void WaitHandler(int16_t count, char** vector);
