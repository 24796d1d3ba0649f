/*
 * Turns the linked image's three build products (flat bytes, symbol list and disassembly) into one
 * Image and answers address and name lookups from it. The symbols come first, because the end of
 * the code and the names of call targets are taken from them. Called local routines are then added
 * and the list is sorted, and only after that does each conditional jump get its routine, since
 * that lookup is a binary search. The result is built on first use and shared from then on.
 */
#include "tests/unit/asm/image.h"
#include "tests/unit/asm/routines.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace asmcheck {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + " is missing: `make resident-image` (or `make unit`) builds it");
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Gives the demangled name up to its first parenthesis, or the name unchanged if it does not
// demangle. Overloads therefore share one plain name.
std::string Demangled(const std::string& name) {
  int status = 0;
  // The demangler returns memory from malloc, so it must be released with free.
  std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                    &std::free);
  if (status != 0 || !plain) return name;
  std::string text = plain.get();
  size_t parameters = text.find('(');
  return parameters == std::string::npos ? text : text.substr(0, parameters);
}

// Needs the routines sorted. With routines at 100h and 120h, 11Fh belongs to the first and 120h to
// the second; an address before the first gives "?".
std::string RoutineIn(const Image& image, uint16_t address) {
  const auto& routines = image.routines;
  auto after = std::upper_bound(routines.begin(), routines.end(), address,
                                [](uint16_t at, const auto& routine) { return at < routine.first; });
  return after == routines.begin() ? "?" : std::prev(after)->second;
}

Image Load() {
  const std::string dir = RESIDENT_IMAGE_DIR;
  Image image;
  image.bytes = ReadFile(dir + "/resident.bin");
  std::istringstream syms(ReadFile(dir + "/resident.syms"));
  std::string line;
  while (std::getline(syms, line)) {
    std::istringstream fields(line);
    std::string address, kind, name;
    if (!(fields >> address >> kind >> name)) continue;
    uint16_t at = static_cast<uint16_t>(std::stoul(address, nullptr, 16));
    image.symbols[name] = at;
    std::string plain = Demangled(name);
    // emplace keeps an existing entry, so the first of several overloads owns the plain name.
    if (plain != name) image.symbols.emplace(plain, at);
    // Global code symbols are routines, but the marks image.ld sets.
    static const std::set<std::string> kMarks = {"HandlersEnd", "CodeEnd", "ImageEnd"};
    if (kind == "T" && !kMarks.count(name)) image.routines.emplace_back(at, plain);
  }
  image.codeEnd = image.symbols.at("CodeEnd");

  // "     10e:\tjne    118 <KlixInt09+0x18>"
  static const std::regex kInstruction(R"(^\s*([0-9a-f]+):\s+(\S+)\s*(.*)$)");
  // The lookahead keeps jmp out while jne and jcxz match.
  static const std::regex kConditional(R"(^(j(?!mp)[a-z]+|loop[a-z]*)$)");
  std::istringstream dis(ReadFile(dir + "/resident.dis"));
  std::vector<std::pair<uint16_t, std::string>> code;  // address, text
  while (std::getline(dis, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, kInstruction)) continue;
    code.emplace_back(static_cast<uint16_t>(std::stoul(m[1], nullptr, 16)), m[2].str() + " " + m[3].str());
  }
  // Local routines (called, not only jumped to) count as routines of their
  // own, so that their instructions are not their neighbour's.
  std::map<uint16_t, std::string> names;
  for (const auto& [name, at] : image.symbols)
    if (name.find("::") == std::string::npos) names.emplace(at, name);
  // Called through a pointer only (the sink's flush, the pop-up's frame).
  for (const char* pointed : {routine::kWriteToFile, routine::kDosState})
    if (image.symbols.count(pointed)) image.routines.emplace_back(image.symbols.at(pointed), pointed);
  // Matches direct calls only: an indirect operand does not begin with a bare hex address.
  static const std::regex kCall(R"(^call[lw]?\s+([0-9a-f]+)\b.*)");
  for (const auto& [at, text] : code) {
    std::smatch m;
    if (at >= image.codeEnd || !std::regex_match(text, m, kCall)) continue;
    uint16_t target = static_cast<uint16_t>(std::stoul(m[1], nullptr, 16));
    auto named = names.find(target);
    if (named == names.end()) continue;
    bool known = std::any_of(image.routines.begin(), image.routines.end(),
                             [target](const auto& routine) { return routine.first == target; });
    if (!known) image.routines.emplace_back(target, named->second);
  }
  std::sort(image.routines.begin(), image.routines.end());
  for (const auto& [at, text] : code)
    if (at < image.codeEnd) image.instructions.push_back(at);
  // Stops one short of the end, because the address of the next line is where a jump not taken
  // goes on.
  for (size_t i = 0; i + 1 < code.size(); ++i) {
    auto [at, text] = code[i];
    if (at >= image.codeEnd) break;
    std::string mnemonic = text.substr(0, text.find(' '));
    if (!std::regex_match(mnemonic, kConditional)) continue;
    // "jne 118 <KlixInt09+0x18>" gives 118, read as hex.
    std::istringstream operands(text.substr(mnemonic.size()));
    std::string target;
    operands >> target;
    image.branches.push_back(Branch{at, static_cast<uint16_t>(std::stoul(target, nullptr, 16)), code[i + 1].first,
                                    text, ""});
  }
  for (Branch& branch : image.branches) branch.routine = RoutineIn(image, branch.at);
  return image;
}

}  // namespace

// If loading throws, the static stays unset and the next call tries again.
const Image& TheImage() {
  static const Image image = Load();
  return image;
}

uint16_t SymbolAddress(std::string_view name) {
  const Image& image = TheImage();
  auto found = image.symbols.find(std::string(name));
  if (found == image.symbols.end()) throw std::runtime_error("the resident image has no symbol " + std::string(name));
  return found->second;
}

std::string RoutineAt(uint16_t address) { return RoutineIn(TheImage(), address); }

}  // namespace asmcheck
