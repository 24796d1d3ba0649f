#include "platform/runtime.h"

#include "platform/pc/startup.h"

// A small heap between the end of the image and the stack.  Every block
// starts with a header word: the size of its body in bytes (always even)
// with bit 0 set while the block is in use.  Blocks lie end to end from the
// image end up to `top`; free neighbours are merged, and free blocks at the
// top are given back, so memory is whole again once everything is released.
namespace {

constexpr uint16_t kInUse = 1;
// The stack grows down towards the heap: this much of it stays untouched.
constexpr uint16_t kStackReserve = 4096;

uint16_t top;  // first byte above the last block; 0 until first use

uint16_t& Header(uint16_t block) {
  return *reinterpret_cast<uint16_t*>(static_cast<uintptr_t>(block));
}
uint16_t Base() { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(__image_end)); }
uint16_t Next(uint16_t block) { return block + 2 + (Header(block) & ~kInUse); }

// Merges each run of free blocks into one and lowers `top` below a free run
// that reaches it.
void Tidy() {
  for (uint16_t block = Base(); block < top; block = Next(block)) {
    if (Header(block) & kInUse) continue;
    while (Next(block) < top && !(Header(Next(block)) & kInUse))
      Header(block) += 2 + Header(Next(block));
    if (Next(block) >= top) {
      top = block;
      return;
    }
  }
}

}  // namespace

namespace runtime {

void* Allocate(uint16_t size) {
  if (top == 0) top = Base();
  Tidy();
  if (size > 0xFFF0) return nullptr;
  size = size == 0 ? 2 : static_cast<uint16_t>((size + 1) & ~1u);
  for (uint16_t block = Base(); block < top; block = Next(block)) {
    uint16_t header = Header(block);
    if ((header & kInUse) || header < size) continue;
    if (header - size >= 4) {  // room for another block: split
      Header(block) = size;
      Header(Next(block)) = static_cast<uint16_t>(header - size - 2);
    }
    Header(block) |= kInUse;
    return reinterpret_cast<void*>(block + 2);
  }
  if (StartupStackPointer < kStackReserve) return nullptr;
  uint16_t limit = StartupStackPointer - kStackReserve;
  if (top > limit || static_cast<uint16_t>(limit - top) < 2u + size) return nullptr;
  uint16_t block = top;
  Header(block) = size | kInUse;
  top = Next(block);
  return reinterpret_cast<void*>(block + 2);
}

void Release(void* body) {
  if (body == nullptr) return;
  uint16_t block = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(body)) - 2;
  Header(block) &= ~kInUse;
  Tidy();
}

}  // namespace runtime
