// The DOS build's resident assembly as one flat image (tests/unit/asm/
// image.ld, linked by `make resident-image`): its bytes, its symbols and
// the conditional jumps of its disassembly.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace asmcheck {

// One conditional jump (or loop, jcxz) of the image's code, with where it
// goes either way.
struct Branch {
  uint16_t at;
  uint16_t taken;
  uint16_t next;
  std::string instruction;  // as the disassembly writes it
  std::string routine;      // the global symbol it lies in
};

struct Image {
  std::string bytes;  // to load at offset 100h
  std::map<std::string, uint16_t> symbols;                 // every symbol, local ones too
  std::vector<std::pair<uint16_t, std::string>> routines;  // global code symbols, by address
  std::vector<Branch> branches;
  std::vector<uint16_t> instructions;  // the address of every instruction of the code
  uint16_t codeEnd = 0;
};

// Loaded once from build/dos/checker; a missing image fails with the make
// target that builds it.
const Image& TheImage();

// The address of a symbol of the image, found by its linker name or by its
// demangled name without the parameters ("pcxkit::KitSetDisplay"), so that
// a C++ name and an extern "C" name both find it.  Throws for a name the
// image does not have.
uint16_t SymbolAddress(std::string_view name);
// The global routine an address lies in.
std::string RoutineAt(uint16_t address);

}  // namespace asmcheck
