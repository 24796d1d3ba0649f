// The master environment: the environment block of the root command
// interpreter, where inc and dec step a numeric variable in place.
#pragma once
#include <cstdint>

// Paragraph of the master environment block, or 0 when none is found.
uint16_t FindMasterEnvironment();
// The count of name characters before the block's first "=" (0 to 128);
// 0 means the block is no environment.  Only the first entry is looked at.
uint16_t LooksLikeEnvironment(uint16_t segment);
// Copies the block into EnvironmentCopy, then: whether name=... is an
// entry of it (exact bytes, first match); if so, *valueOffset is where its
// value begins.
bool FindVariable(uint16_t segment, const char* name, uint16_t* valueOffset);
// DOS never gives an environment more than 32 KB.
constexpr uint16_t kLargestEnvironment = 0x8000;
// The block that FindVariable read last, its capacity long, with two NULs
// behind it that end any text the block leaves open.  inc, dec and input
// work on this copy and write back only what they change.
extern char EnvironmentCopy[kLargestEnvironment + 2];

// Bytes of the block that the MCB just below it gives, at most 32 KB.
uint16_t EnvironmentCapacity(uint16_t segment);
// Adds step to the variable name of the master environment, within limit
// and within the digits the value already has; on failure ErrorLevel = 1
// and nothing is written.
void EnvironmentStep(const char* name, int16_t step, int16_t limit);
