// KLIX loads its resident part high by itself: where DOS offers an upper
// memory block (DOS 5 and later with a UMB provider, or DOSBox), the
// resident part (PSP, handlers, capture, record, pop-up stack, and the text
// picture of /P when asked for) is copied
// into one, which becomes a program's own block: its first paragraph is
// the copy's PSP and the copy owns it.  The installing run then ends
// normally and DOS gives all its conventional memory back, its environment
// block included.  A copy loaded high by the user (LH KLIX) is already
// there and stays where it is.
#include "klix/load_high.h"

#include "klix/record.h"
#include "platform/bda.h"
#include "platform/dos.h"
#include "platform/farmem.h"

namespace {

// Word writes only: farmem's byte and block writes live in the resident
// part, which would keep them for this one use.
constexpr uint16_t kBlockName[4] = {'K' | 'L' << 8, 'I' | 'X' << 8, 0, 0};
constexpr uint16_t kClosedHandles = 0xFFFF;

// 40:13 holds the KB of conventional memory; a paragraph is 16 bytes.
bool InUpperMemory(uint16_t segment) {
  return segment >= static_cast<uint16_t>(farmem::PeekWord(bda::kSegment, bda::kMemorySize) * 64);
}

}  // namespace

uint16_t ResidentHome(uint16_t paragraphs) {
  uint16_t own = dos::OwnPsp();
  if (InUpperMemory(own)) return own;
  // Upper memory only, first fit, with the UMBs linked for the request;
  // the user's strategy and link are given back at once.
  uint16_t strategy = dos::GetAllocationStrategy();
  uint8_t link = dos::GetUpperMemoryLink();
  if (link == dos::kNoUpperMemoryLink) return own;
  dos::SetUpperMemoryLink(1);
  dos::SetAllocationStrategy(dos::kUpperMemoryOnly);
  uint16_t home = dos::AllocateMemory(paragraphs);
  dos::SetAllocationStrategy(strategy);
  dos::SetUpperMemoryLink(link);
  // A DOS that does not know the strategy may hand out conventional memory.
  if (home != 0 && !InUpperMemory(home)) {
    dos::FreeMemory(home);
    home = 0;
  }
  return home == 0 ? own : home;
}

void CopyResidentPart(uint16_t home, uint16_t paragraphs) {
  uint16_t own = dos::OwnPsp();
  uint16_t bytes = static_cast<uint16_t>(paragraphs * 16);
  for (uint16_t at = 0; at < bytes; at = static_cast<uint16_t>(at + 2))
    farmem::PokeWord(home, at, farmem::PeekWord(own, at));
  // The copy's PSP: its own handle table, every handle closed (the
  // installing run's handles are closed when it ends), no environment.
  for (uint8_t i = 0; i < psp::kOwnHandles; i = static_cast<uint8_t>(i + 2))
    farmem::PokeWord(home, static_cast<uint16_t>(psp::kHandles + i), kClosedHandles);
  farmem::PokeWord(home, psp::kHandleCount, psp::kOwnHandles);
  farmem::PokeWord(home, psp::kHandleTable, psp::kHandles);
  farmem::PokeWord(home, static_cast<uint16_t>(psp::kHandleTable + 2), home);
  farmem::PokeWord(home, psp::kEnvironment, 0);
  // The block belongs to the copy, so the installing run's end leaves it,
  // and MEM names it.
  uint16_t block = static_cast<uint16_t>(home - 1);
  farmem::PokeWord(block, mcb::kOwner, home);
  for (uint8_t i = 0; i < 4; ++i)
    farmem::PokeWord(block, static_cast<uint16_t>(mcb::kName + 2 * i), kBlockName[i]);
}
