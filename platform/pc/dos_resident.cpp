#include "platform/dos.h"
#include "platform/pc/far_result.h"

// DOS services that install and remove a resident program.  Several take
// or return a segment in DS or ES, which compiled code expects to equal SS:
// those are switched around the call only, with every operand already in a
// register.
namespace dos {

FarPointer GetVector(uint8_t number) {
  return FarResultCall(static_cast<uint16_t>(0x3500 | number));
}

void SetVector(uint8_t number, FarPointer handler) {
  uint16_t ax = static_cast<uint16_t>(0x2500 | number);
  asm volatile("pushw %%ds\n\tmovw %w2, %%ds\n\tint $0x21\n\tpopw %%ds"
               : "+a"(ax)
               : "d"(handler.offset), "r"(handler.segment)
               : "cc", "memory");
}

FarPointer InDosAddress() { return FarResultCall(0x3400); }

FarPointer CriticalErrorFlagAddress() {
  FarPointer flag = InDosAddress();
  uint16_t ax = 0x3000;  // AL = major version; BX and CX are changed too
  asm volatile("int $0x21" : "+a"(ax) : : "bx", "cx", "cc");
  flag.offset = static_cast<uint16_t>(static_cast<uint8_t>(ax) < 3 ? flag.offset + 1 : flag.offset - 1);
  return flag;
}

bool FreeMemory(uint16_t segment) {
  uint16_t ax = 0x4900;
  bool failed;
  asm volatile("pushw %%es\n\tmovw %w2, %%es\n\tint $0x21\n\tpopw %%es"
               : "+a"(ax), "=@ccc"(failed)
               : "r"(segment)
               : "memory");
  return !failed;
}

// Asking for FFFFh paragraphs always fails and leaves the largest block's
// size in BX.
uint16_t LargestFreeBlock() {
  uint16_t ax = 0x4800, bx = 0xFFFF;
  asm volatile("int $0x21" : "+a"(ax), "+b"(bx) : : "cc");
  return bx;
}

bool ResizeMemory(uint16_t segment, uint16_t paragraphs) {
  uint16_t ax = 0x4A00;
  bool failed;
  asm volatile("pushw %%es\n\tmovw %w3, %%es\n\tint $0x21\n\tpopw %%es"
               : "+a"(ax), "=@ccc"(failed)
               : "b"(paragraphs), "r"(segment)
               : "memory");
  return !failed;
}

void KeepProcess(uint8_t exitCode, uint16_t paragraphs) {
  asm volatile("int $0x21"
               :
               : "a"(static_cast<uint16_t>(0x3100 | exitCode)), "d"(paragraphs)
               : "memory");
  __builtin_unreachable();
}

uint8_t GetUpperMemoryLink() {
  uint16_t ax = 0x5802;
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : : "memory");
  return failed ? kNoUpperMemoryLink : static_cast<uint8_t>(ax);
}

void SetUpperMemoryLink(uint8_t linked) {
  uint16_t ax = 0x5803;
  asm volatile("int $0x21" : "+a"(ax) : "b"(static_cast<uint16_t>(linked)) : "cc", "memory");
}

uint16_t AllocateMemory(uint16_t paragraphs) {
  uint16_t ax = 0x4800, bx = paragraphs;
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "+b"(bx), "=@ccc"(failed) : : "memory");
  return failed ? 0 : ax;
}

uint16_t GetAllocationStrategy() {
  uint16_t ax = 0x5800;
  asm volatile("int $0x21" : "+a"(ax) : : "cc", "memory");
  return ax;
}

void SetAllocationStrategy(uint16_t strategy) {
  uint16_t ax = 0x5801;
  asm volatile("int $0x21" : "+a"(ax) : "b"(strategy) : "cc", "memory");
}

uint16_t GetCurrentPsp() {
  uint16_t ax = 0x5100, bx;
  asm volatile("int $0x21" : "+a"(ax), "=b"(bx) : : "cc");
  return bx;
}

void SetCurrentPsp(uint16_t psp) {
  uint16_t ax = 0x5000;
  asm volatile("int $0x21" : "+a"(ax) : "b"(psp) : "cc", "memory");
}

FarPointer GetDta() { return FarResultCall(0x2F00); }

void SetDta(FarPointer dta) {
  uint16_t ax = 0x1A00;
  asm volatile("pushw %%ds\n\tmovw %w2, %%ds\n\tint $0x21\n\tpopw %%ds"
               : "+a"(ax)
               : "d"(dta.offset), "r"(dta.segment)
               : "cc", "memory");
}

}  // namespace dos
