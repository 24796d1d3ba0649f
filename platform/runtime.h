// The small runtime that both builds share: a heap for short-lived copies.
#pragma once
#include <cstdint>

namespace runtime {

// nullptr when no memory is left.
void* Allocate(uint16_t size);
void Release(void* block);

}  // namespace runtime
