// The 1 MiB of the simulated PC, reached by segment:offset.  As on an 8086,
// segment * 16 + offset wraps at 1 MiB (A20 is off).
#include <cstring>
#include <stdexcept>

#include "platform/bios.h"
#include "platform/farmem.h"
#include "platform/sim/internal.h"

namespace sim {

// Backs the simulated PC's memory with one flat array, indexed by a linear address that wraps at
// the top, so FFFF:0010 lands on 0. The sim functions reach that array directly, and their writes
// pass through MemoryAt or WritableRange, which mark the touched pages; Reset copies back only
// marked pages, so a write that skipped the marking would survive into the next run. The farmem
// functions sit on top, count accesses, and let the tick count and the graphics adapter step in
// before plain memory answers.
uint32_t Linear(uint16_t segment, uint16_t offset) {
  return (static_cast<uint32_t>(segment) * 16 + offset) & 0xFFFFF;
}

uint8_t Byte(uint16_t segment, uint16_t offset) {
  return M().memory[Linear(segment, offset)];
}

uint16_t Word(uint16_t segment, uint16_t offset) {
  // The offset wraps within 16 bits, so a word at offset FFFF takes its high byte from offset 0 of
  // the same segment.
  return static_cast<uint16_t>(Byte(segment, offset) |
                               Byte(segment, static_cast<uint16_t>(offset + 1)) << 8);
}

// The page is marked when the reference is handed out, not when it is written through, so a
// reference kept across a Reset would write to an unmarked page.
uint8_t& MemoryAt(uint32_t linear) {
  Machine& m = M();
  m.writtenPages[linear / kPageBytes] = true;
  return m.memory[linear];
}

uint8_t* WritableRange(uint32_t linear, uint32_t bytes) {
  Machine& m = M();
  if (linear + bytes > kMemoryBytes) throw std::logic_error("a range past the megabyte");
  for (uint32_t page = linear / kPageBytes; page <= (linear + bytes - 1) / kPageBytes; ++page)
    m.writtenPages[page] = true;
  return &m.memory[linear];
}

void SetByte(uint16_t segment, uint16_t offset, uint8_t value) {
  MemoryAt(Linear(segment, offset)) = value;
}

void SetWord(uint16_t segment, uint16_t offset, uint16_t value) {
  SetByte(segment, offset, static_cast<uint8_t>(value));
  SetByte(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

void PutBytes(uint16_t segment, uint16_t offset, std::string_view bytes) {
  uint32_t linear = Linear(segment, offset);
  // The block copy needs a range that wraps neither at the segment's end nor at the megabyte.
  // Empty input stays out because WritableRange computes linear + bytes - 1, which would underflow
  // at address 0.
  if (!bytes.empty() && offset + bytes.size() <= 0x10000 && linear + bytes.size() <= kMemoryBytes) {
    std::memcpy(WritableRange(linear, static_cast<uint32_t>(bytes.size())), bytes.data(), bytes.size());
    return;
  }
  for (char c : bytes) SetByte(segment, offset++, static_cast<uint8_t>(c));  // wrapping as it goes
}

std::string Bytes(uint16_t segment, uint16_t offset, uint32_t count) {
  std::string bytes;
  for (uint32_t i = 0; i < count; ++i)
    bytes += static_cast<char>(Byte(segment, static_cast<uint16_t>(offset + i)));
  return bytes;
}

}  // namespace sim

namespace farmem {

namespace {
constexpr uint32_t kVectorTableBytes = 0x400;  // 256 far pointers at 0000:0000
constexpr uint32_t kTickCountLow = bda::kSegment * 16u + bda::kTickCount;

// Whether COUNT bytes from segment:offset read as plain memory, with no
// side effect: inside the segment and the megabyte, clear of the tick
// count (whose reads move the timer on) and of an adapter's window.
bool PlainReads(const sim::Machine& m, uint16_t offset, uint32_t linear, uint32_t count) {
  if (offset + count > 0x10000 || linear + count > sim::kMemoryBytes) return false;
  // Only the low byte matters here, since that is the address at which PeekByte counts tick reads.
  if (linear <= kTickCountLow && kTickCountLow < linear + count) return false;
  return m.graphics.memory == sim::GraphicsMemory::Flat || !sim::GraphicsWindowOverlaps(linear, count);
}
}  // namespace

uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  sim::Machine& m = sim::M();
  ++m.farReads;
  uint32_t linear = sim::Linear(segment, offset);
  // With tickReadsPerTick at 3, the third, sixth and ninth reads advance the count, and the
  // advancing read already returns the new value. Zero freezes the timer and leaves tickReads
  // alone. Only the low word moves: FFFF becomes 0 with no carry.
  if (linear == kTickCountLow && m.tickReadsPerTick != 0 && ++m.tickReads % m.tickReadsPerTick == 0) {
    uint16_t low = sim::Word(bda::kSegment, bda::kTickCount);
    sim::SetWord(bda::kSegment, bda::kTickCount, static_cast<uint16_t>(low + 1));
  }
  if (m.graphics.memory != sim::GraphicsMemory::Flat)
    if (std::optional<uint8_t> video = sim::GraphicsMemoryRead(linear)) return *video;
  return m.memory[linear];
}

uint16_t PeekWord(uint16_t segment, uint16_t offset) {
  sim::Machine& m = sim::M();
  uint32_t linear = sim::Linear(segment, offset);
  m.farReads += 2;
  if (PlainReads(m, offset, linear, 2)) return static_cast<uint16_t>(m.memory[linear] | m.memory[linear + 1] << 8);
  uint16_t next = static_cast<uint16_t>(offset + 1);
  std::optional<uint8_t> low = sim::GraphicsMemoryRead(linear);
  std::optional<uint8_t> high = sim::GraphicsMemoryRead(sim::Linear(segment, next));
  if (!low && !high) return sim::Word(segment, offset);
  // A word can straddle the edge of the adapter's window, so each byte falls back to plain memory
  // on its own.
  return static_cast<uint16_t>(low.value_or(sim::Byte(segment, offset)) | high.value_or(sim::Byte(segment, next)) << 8);
}

void CopyIn(uint16_t segment, uint16_t offset, void* target, uint16_t count) {
  sim::Machine& m = sim::M();
  uint32_t linear = sim::Linear(segment, offset);
  uint8_t* out = static_cast<uint8_t*>(target);
  if (PlainReads(m, offset, linear, count)) {
    // One copy, which the sanitizer checks against the caller's buffer.
    m.farReads += count;
    std::memcpy(out, &m.memory[linear], count);
    return;
  }
  for (uint16_t i = 0; i < count; ++i) out[i] = PeekByte(segment, static_cast<uint16_t>(offset + i));
}

// Looks for two adjacent zero bytes at any alignment: 41 00 00 with count 3 gives offset + 1 after
// three counted reads. Without a pair, as with a count below 2, it returns offset + count cut to
// 16 bits, which is 0 for a range ending at the segment's end.
uint16_t FindZeroWord(uint16_t segment, uint16_t offset, uint16_t count) {
  sim::Machine& m = sim::M();
  uint32_t linear = sim::Linear(segment, offset);
  if (!PlainReads(m, offset, linear, count)) {
    for (uint16_t i = 0; i + 1 < count; ++i)
      if (PeekByte(segment, static_cast<uint16_t>(offset + i)) == 0 &&
          PeekByte(segment, static_cast<uint16_t>(offset + i + 1)) == 0)
        return static_cast<uint16_t>(offset + i);
    return static_cast<uint16_t>(offset + count);
  }
  // The same reads as the byte-by-byte test: the second byte of a pair
  // only after a zero.
  const uint8_t* bytes = &m.memory[linear];
  for (uint16_t i = 0; i + 1 < count; ++i) {
    ++m.farReads;
    if (bytes[i] != 0) continue;
    ++m.farReads;
    if (bytes[i + 1] == 0) return static_cast<uint16_t>(offset + i);
  }
  return static_cast<uint16_t>(offset + count);
}

void CopyOut(uint16_t segment, uint16_t offset, const void* source, uint16_t count) {
  const uint8_t* in = static_cast<const uint8_t*>(source);
  for (uint16_t i = 0; i < count; ++i) PokeByte(segment, static_cast<uint16_t>(offset + i), in[i]);
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  sim::Machine& m = sim::M();
  ++m.farWrites;
  // Testing the linear address catches every alias of the table, such as 0030:00FF. Bytes are
  // counted, so replacing one whole far pointer with interrupts on adds four.
  if (sim::Linear(segment, offset) < kVectorTableBytes && m.interruptsEnabled) ++m.vectorWritesWithInterruptsOn;
  sim::SetByte(segment, offset, value);
}

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  PokeByte(segment, offset, static_cast<uint8_t>(value));
  PokeByte(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

}  // namespace farmem
