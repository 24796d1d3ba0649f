// Far memory: the only way program code reaches memory outside its own
// data segment (video memory, the BIOS data area, PSPs, MCBs, environment
// blocks, the vector table).  Addresses are real-mode segment:offset pairs.
#pragma once
#include <cstdint>

namespace farmem {

uint8_t PeekByte(uint16_t segment, uint16_t offset);
uint16_t PeekWord(uint16_t segment, uint16_t offset);
void PokeByte(uint16_t segment, uint16_t offset, uint8_t value);
void PokeWord(uint16_t segment, uint16_t offset, uint16_t value);
// count bytes from segment:offset into near memory, in one string move; an
// offset past FFFFh wraps to the start of the segment, as 16-bit addresses do.
void CopyIn(uint16_t segment, uint16_t offset, void* target, uint16_t count);
// The offset of the first two zero bytes in a row among count bytes from
// segment:offset (the end of an environment's strings), in string scans;
// offset + count when there are none.
uint16_t FindZeroWord(uint16_t segment, uint16_t offset, uint16_t count);
// count bytes from near memory to segment:offset, in one string move.
void CopyOut(uint16_t segment, uint16_t offset, const void* source, uint16_t count);

}  // namespace farmem
