// HOLDMEM [tail]: runs KLIX.COM (with HOLDMEM's own command tail) while a
// large block of memory below it is taken, and gives that block back when
// KLIX ends.  A KLIX that stays resident is then above a hole larger than
// the rest of memory, where DOS loads the next program: a later KLIX runs
// below the resident copy.  The block leaves KLIX 72 KB above it.  Ends
// with KLIX's exit code, or 254 when memory or the start of KLIX fails.
#include <cstdint>

#include "platform/dos.h"
#include "platform/farmem.h"
#include "platform/program.h"

namespace {

constexpr uint16_t kKlixParagraphs = 0x1200;  // 72 KB
constexpr uint16_t kOwnParagraphs = 0x1000;   // this program's segment

struct [[gnu::packed]] ExecBlock {
  uint16_t environment;  // 0: a copy of this program's
  dos::FarPointer tail;
  dos::FarPointer fcb1;
  dos::FarPointer fcb2;
};

ExecBlock block;
const char kProgram[] = "KLIX.COM";

uint16_t Allocate(uint16_t paragraphs) {
  uint16_t ax = 0x4800, bx = paragraphs;
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "+b"(bx), "=@ccc"(failed) : : "memory");
  return failed ? 0 : ax;
}

// 4B00h: DOS 2 keeps no register but CS:IP across it; SS is CS here and SP
// is kept in memory reached through CS.
extern "C" uint16_t SavedStack;
uint16_t SavedStack;

bool Execute() {
  uint16_t ax = 0x4B00;
  bool failed;
  asm volatile(
      "pushw %%ds\n\tpushw %%es\n\tpushl %%ebp\n\tpushl %%esi\n\tpushl %%edi\n\t"
      "movw %%sp, %%cs:SavedStack\n\t"
      "int $0x21\n\t"
      "cli\n\tmovw %%cs, %%bx\n\tmovw %%bx, %%ss\n\tmovw %%cs:SavedStack, %%sp\n\tsti\n\t"
      "popl %%edi\n\tpopl %%esi\n\tpopl %%ebp\n\tpopw %%es\n\tpopw %%ds"
      : "+a"(ax), "=@ccc"(failed)
      : "d"(kProgram), "b"(&block)
      : "cx", "memory");
  return !failed;
}

uint8_t ChildExitCode() {
  uint16_t ax = 0x4D00;
  asm volatile("int $0x21" : "+a"(ax) : : "cc");
  return static_cast<uint8_t>(ax);
}

}  // namespace

void ProgramMain() {
  uint16_t psp = dos::OwnPsp();
  if (!dos::ResizeMemory(psp, kOwnParagraphs)) dos::Terminate(254);
  uint16_t largest = dos::LargestFreeBlock();
  if (largest <= kKlixParagraphs) dos::Terminate(254);
  uint16_t held = Allocate(static_cast<uint16_t>(largest - kKlixParagraphs));
  if (held == 0) dos::Terminate(254);
  block.environment = 0;
  block.tail = dos::FarPointer{psp::kTailLength, psp};
  block.fcb1 = dos::FarPointer{0x5C, psp};
  block.fcb2 = dos::FarPointer{0x6C, psp};
  bool ran = Execute();
  dos::FreeMemory(held);
  dos::Terminate(ran ? ChildExitCode() : 254);
}
