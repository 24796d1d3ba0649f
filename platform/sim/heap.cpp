// The runtime heap on the host: each block a separate allocation, counted,
// filled with CCh so that code reading a block before writing it shows.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/runtime.h"
#include "platform/sim/machine.h"

namespace sim {

uint32_t LiveBlocks() { return static_cast<uint32_t>(M().heap.size()); }

}  // namespace sim

namespace runtime {
namespace {
constexpr uint8_t kFreshFill = 0xCC;
}

void* Allocate(uint16_t size) {
  sim::Machine& m = sim::M();
  ++m.allocations;
  if (m.heapLimit && m.heapInUse + size > *m.heapLimit) return nullptr;
  auto bytes = std::make_unique_for_overwrite<uint8_t[]>(size == 0 ? 1 : size);
  std::memset(bytes.get(), kFreshFill, size == 0 ? 1 : size);
  void* block = bytes.get();
  m.heap.push_back(sim::HeapBlock{std::move(bytes), size});
  m.heapInUse += size;
  return block;
}

void Release(void* block) {
  if (block == nullptr) return;
  sim::Machine& m = sim::M();
  // Blocks are mostly released newest first: the search starts there.
  auto found = std::find_if(m.heap.rbegin(), m.heap.rend(),
                            [block](const sim::HeapBlock& live) { return live.bytes.get() == block; });
  if (found == m.heap.rend()) throw std::logic_error("runtime::Release of a block not allocated");
  m.heapInUse -= found->size;
  m.heap.erase(std::next(found).base());
}

}  // namespace runtime
