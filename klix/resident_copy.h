// Finding, arming, keeping and removing KLIX's resident copy: the
// transient side of the resident support.
#pragma once
#include <cstdint>

constexpr uint16_t kRemoved = 0xFFFF;  // KLIX's operations: FFFFh success, 0 failure
constexpr uint16_t kNotRemoved = 0;

// Fills the record as every run starts: the id text, nothing hooked, this
// copy's PSP and pop-up stack.
void InitRecord();
// The segment of a resident copy anywhere in memory, or 0.
uint16_t FindResidentCopy();
void ArmHotkey(uint16_t hotkeyCode);
[[noreturn]] void StayResident();
uint16_t RemoveResidentCopy(uint16_t copy);
