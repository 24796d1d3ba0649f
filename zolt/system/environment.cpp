// inc and dec: step a decimal counter in the master environment in place,
// keeping its width, so that the change outlives ZOLT and later lines of
// the batch file see it.
#include "zolt/system/environment.h"

#include <cstring>

#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/memory_chain.h"
#include "zolt/core/command.h"
#include "zolt/core/entry.h"
#include "zolt/core/text.h"

// Not cleared at start-up: FindVariable fills it, with its two closing
// zeros, before anything reads it.
[[gnu::section(".noinit")]] char EnvironmentCopy[kLargestEnvironment + 2];

namespace {

constexpr uint16_t kNameScanLimit = 128;
constexpr uint16_t kMaxDigits = 5;
// More programs than a megabyte could hold: a parent chain this long is a
// loop through damaged PSPs, with no root at its end.
constexpr uint16_t kDeepestNesting = 4096;
constexpr uint32_t kLastSegment = 0xFFFF;
constexpr uint16_t kInt20Instruction = 0x20CD;  // CD 20, read as a word

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

bool IsOwnParent(uint16_t program) {
  uint16_t parent = farmem::PeekWord(program, psp::kParent);
  return parent == program || parent == 0;
}

// Going up from ZOLT's parent, the first program that is its own parent
// (or has none) is the root command interpreter; secondary shells in
// between are passed over.  0 when the chain loops.
uint16_t FindRootInterpreter() {
  uint16_t shell = farmem::PeekWord(dos::OwnPsp(), psp::kParent);
  for (uint16_t level = 0; level < kDeepestNesting; ++level) {
    if (IsOwnParent(shell)) return shell;
    shell = farmem::PeekWord(shell, psp::kParent);
  }
  return 0;
}

struct ChainSearch {
  uint16_t environment;  // the last block of the root that passed, or 0
  bool damaged;
};

// Walks DOS's arena from the first MCB to the one marked 'Z' (which is not
// examined).  Each MCB lies above the one before it, so the walk always
// ends; a signature other than 'M' or 'Z', or a block reaching past the
// megabyte, means the chain is damaged, as DOS's own memory calls report
// it (error 7), and the walk stops there.
ChainSearch SearchArena(uint16_t root) {
  uint32_t block = mcb::First();
  ChainSearch search{0, false};
  for (;;) {
    uint8_t type = farmem::PeekByte(static_cast<uint16_t>(block), mcb::kType);
    if (type == mcb::kLast) return search;
    uint32_t next = block + farmem::PeekWord(static_cast<uint16_t>(block), mcb::kSize) + 1;
    if (!mcb::IsBlock(type) || next > kLastSegment) return ChainSearch{0, true};
    uint16_t data = static_cast<uint16_t>(block + 1);
    if (farmem::PeekWord(static_cast<uint16_t>(block), mcb::kOwner) == root &&
        LooksLikeEnvironment(data) != 0)
      search.environment = data;  // a later block replaces an earlier one
    block = next;
  }
}

// FreeCOM makes every shell its own parent, a secondary COMMAND /C too, so
// the parent chain can end at a secondary shell.  The shell that was
// loaded first lies lowest in the arena: the first block that is a
// program's own memory (its MCB's owner is the block itself, and it starts
// with a PSP's INT 20h) of a program that is its own parent.  0 when there
// is none, as in DOSBox, whose shell lies below the arena; the walk stops
// at the 'Z' block or where the chain is damaged.
uint16_t FindFirstShell() {
  uint32_t block = mcb::First();
  for (;;) {
    uint8_t type = farmem::PeekByte(static_cast<uint16_t>(block), mcb::kType);
    uint32_t next = block + farmem::PeekWord(static_cast<uint16_t>(block), mcb::kSize) + 1;
    if (type != mcb::kMiddle || next > kLastSegment) return 0;
    uint16_t data = static_cast<uint16_t>(block + 1);
    if (farmem::PeekWord(static_cast<uint16_t>(block), mcb::kOwner) == data &&
        farmem::PeekWord(data, psp::kInt20) == kInt20Instruction && IsOwnParent(data))
      return data;
    block = next;
  }
}

// DOSBox keeps the root shell's PSP and environment below the first MCB,
// out of the arena's reach.  There the PSP's own environment word (2Ch)
// names the block; it is taken only when the MCB just below it is an MCB
// of the root and the block reads as an environment.
uint16_t RootOwnEnvironment(uint16_t root) {
  uint16_t environment = farmem::PeekWord(root, psp::kEnvironment);
  if (environment == 0) return 0;
  uint16_t block = static_cast<uint16_t>(environment - 1);
  if (!mcb::IsBlock(farmem::PeekByte(block, mcb::kType))) return 0;
  if (farmem::PeekWord(block, mcb::kOwner) != root) return 0;
  return LooksLikeEnvironment(environment) != 0 ? environment : 0;
}

void Fail() { ErrorLevel = 1; }

uint16_t DecimalLength(int32_t value) {
  uint16_t length = 1;
  while (value >= 10) value /= 10, ++length;
  return length;
}

// The name is the command's own writable word.  A name holding "=" would
// be found as the variable in front of it (A=B as A with the value
// beginning "B="), and is refused, as input refuses it.
void StepHandler(int16_t count, char** vector, int16_t step, int16_t limit) {
  if (count != 3) return;
  char* name = vector[2];
  UpperInPlace(name);
  for (const char* c = name; *c; ++c)
    if (*c == '=') return Fail();
  EnvironmentStep(name, step, limit);
}

}  // namespace

// No entry is read, and nothing is written, past the capacity.
uint16_t EnvironmentCapacity(uint16_t segment) {
  uint32_t bytes = farmem::PeekWord(static_cast<uint16_t>(segment - 1), mcb::kSize) * 16u;
  return static_cast<uint16_t>(bytes < kLargestEnvironment ? bytes : kLargestEnvironment);
}

uint16_t FindMasterEnvironment() {
  uint16_t root = FindRootInterpreter();
  if (root == 0) return 0;
  uint16_t first = FindFirstShell();
  if (first != 0 && first < root) root = first;
  ChainSearch search = SearchArena(root);
  // A damaged arena is no place to write into, not even through the
  // fallback; the fallback serves only an arena that holds no such block.
  if (search.damaged) return 0;
  return search.environment != 0 ? search.environment : RootOwnEnvironment(root);
}

uint16_t LooksLikeEnvironment(uint16_t segment) {
  uint16_t i = 0;
  for (; i < kNameScanLimit; ++i) {
    uint8_t b = farmem::PeekByte(segment, i);
    if (b == '=') break;
    // Printable, no blank, no lower-case letter: what DOS's SET leaves in
    // a name.
    bool accepted = (b >= 0x21 && b <= 0x60) || (b >= 0x7B && b <= 0x7E);
    if (!accepted) return 0;
  }
  return i;
}

bool FindVariable(uint16_t segment, const char* name, uint16_t* valueOffset) {
  char* limit = EnvironmentCopy + EnvironmentCapacity(segment);
  farmem::CopyIn(segment, 0, EnvironmentCopy, static_cast<uint16_t>(limit - EnvironmentCopy));
  limit[0] = limit[1] = '\0';
  size_t length = strlen(name);
  for (char* entry = EnvironmentCopy; *entry; entry += strlen(entry) + 1) {
    if (entry + strlen(entry) >= limit) return false;  // an entry that runs out of its block
    // memcmp stops at the entry's NUL at the latest: a name holds none.
    if (memcmp(entry, name, length) == 0 && entry[length] == '=') {
      *valueOffset = static_cast<uint16_t>(entry + length + 1 - EnvironmentCopy);
      return true;
    }
  }
  return false;
}

void EnvironmentStep(const char* name, int16_t step, int16_t limit) {
  uint16_t environment = FindMasterEnvironment();
  uint16_t value = 0;
  if (environment == 0 || !FindVariable(environment, name, &value)) return Fail();

  // The whole value must be 0 to 5 digits: no sign, no blank.
  char* digits = EnvironmentCopy + value;
  uint16_t length = 0;
  int32_t old = 0;
  for (; length < kMaxDigits && IsDigit(digits[length]); ++length)
    old = old * 10 + (digits[length] - '0');
  if (digits[length] != '\0') return Fail();

  int32_t next = old + step;
  if (step > 0 && next > limit) return Fail();
  if (step < 0 && next < limit) return Fail();
  // The value keeps its width: its digits are the counter's capacity.
  if (next < 0 || DecimalLength(next) > length) return Fail();
  for (uint16_t i = length; i-- > 0; next /= 10) digits[i] = static_cast<char>('0' + next % 10);
  farmem::CopyOut(environment, value, digits, length);
}

void IncHandler(int16_t count, char** vector) { StepHandler(count, vector, +1, 32767); }
void DecHandler(int16_t count, char** vector) { StepHandler(count, vector, -1, 0); }
