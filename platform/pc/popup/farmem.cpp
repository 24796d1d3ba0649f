#include "platform/farmem.h"

// Compiled code assumes DS = ES = SS, so far accesses go through FS, which
// it never uses, with a segment override; 16-bit addressing through BX
// keeps the offset inside the segment.
namespace farmem {

uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  uint8_t value;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%%bx), %0"
               : "=q"(value)
               : "r"(segment), "b"(offset)
               : "memory");
  return value;
}

uint16_t PeekWord(uint16_t segment, uint16_t offset) {
  uint16_t value;
  asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%%bx), %w0"
               : "=r"(value)
               : "r"(segment), "b"(offset)
               : "memory");
  return value;
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%%bx)"
               :
               : "r"(segment), "b"(offset), "q"(value)
               : "memory");
}

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  asm volatile("movw %w0, %%fs\n\tmovw %w2, %%fs:(%%bx)"
               :
               : "r"(segment), "b"(offset), "r"(value)
               : "memory");
}

// With 16-bit addresses the source offset wraps at FFFFh by itself, as
// the caller expects; the near target never reaches the end of the segment.
void CopyIn(uint16_t segment, uint16_t offset, void* target, uint16_t count) {
  uint16_t di = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(target));
  asm volatile("movw %w3, %%fs\n\trep movsb %%fs:(%%si), %%es:(%%di)"
               : "+D"(di), "+S"(offset), "+c"(count)
               : "r"(segment)
               : "memory");
}

// The scans go through ES, which compiled code expects to equal DS again
// afterwards.  repne scasb stops one past a zero; one more scasb looks at
// the byte after it.
uint16_t FindZeroWord(uint16_t segment, uint16_t offset, uint16_t count) {
  asm volatile(
      "pushw %%es\n\tmovw %w3, %%es\n\tjcxz 3f\n"
      "1:\trepne scasb\n\tjne 3f\n\tjcxz 3f\n\tscasb\n\tje 2f\n\tloop 1b\n\tjmp 3f\n"
      "2:\tsubw $2, %w0\n"
      "3:\tpopw %%es"
      : "+D"(offset), "+c"(count)
      : "a"(0), "r"(segment)
      : "cc", "memory");
  return offset;
}

// The target goes through ES for the string move; compiled code expects ES
// to equal DS again afterwards.
void CopyOut(uint16_t segment, uint16_t offset, const void* source, uint16_t count) {
  uint16_t si = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(source));
  asm volatile("pushw %%es\n\tmovw %w3, %%es\n\trep movsb\n\tpopw %%es"
               : "+D"(offset), "+S"(si), "+c"(count)
               : "r"(segment)
               : "memory");
}

}  // namespace farmem
