/*
 * Runs one case twice on the simulated PC, first as assembly in the emulator, then as C++, and
 * reports where the two part. Each side starts from a reset machine that the case's own build step
 * sets up again, and its outcome is a result string plus a view of memory, adapter registers, port
 * writes and files. The view has to be taken before the next reset wipes it. An empty string means
 * agreement throughout, and a group's run collects the others as failures.
 */
#include "tests/unit/asm/twin.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "pcxkit/kit_state.h"
#include "pcxkit/shown_screen.h"
#include "platform/vga_ports.h"
#include "platform/sim/machine.h"

namespace asmcheck {
namespace {

constexpr uint32_t kImageLinear = static_cast<uint32_t>(kImageSegment) << 4;

// What a routine may change of the simulated PC.
struct MachineView {
  std::vector<uint8_t> memory;
  sim::GraphicsAdapter graphics;
  std::vector<std::pair<uint16_t, uint8_t>> portWrites;
  std::map<std::string, std::string> files;
  uint16_t openFiles;
};

MachineView Capture() {
  const sim::Machine& m = sim::M();
  MachineView view;
  view.memory.assign(m.memory.begin(), m.memory.end());
  // Whatever a routine leaves in this segment is blanked on both sides, so it counts only if the
  // case puts it in its result string.
  std::memset(&view.memory[kImageLinear], 0, 0x10000);  // the assembly's own segment
  std::memset(&view.memory[(static_cast<uint32_t>(kChainSegment) << 4) + kChainOffset], 0, 16);  // its IRETs
  // The adapter's registers; its video memory is the screen, which the
  // routines only read (and moving it is cheaper than copying it).
  sim::GraphicsAdapter& g = sim::M().graphics;
  auto planes = std::move(g.planes);
  auto banked = std::move(g.banked);
  // Copied while the video memory is moved out; the two lines after it give the memory back to the
  // simulated adapter.
  view.graphics = g;
  g.planes = std::move(planes);
  g.banked = std::move(banked);
  // A write to an index port of the value it holds already changes
  // nothing: the assembly leaves out some that the C++ makes.
  std::map<uint16_t, uint8_t> index;
  // Repeats are judged for each index port by itself, and a port's first write is kept: 2, 2, 4, 2
  // to one port is logged as 2, 4, 2. Writes to other ports all stay, in order.
  for (const sim::PortWrite& write : m.portWrites) {
    bool indexPort = write.port == vga::kSequencerIndex || write.port == vga::kGraphicsIndex;
    if (indexPort && index.count(write.port) && index[write.port] == write.value) continue;
    if (indexPort) index[write.port] = write.value;
    view.portWrites.emplace_back(write.port, write.value);
  }
  for (const auto& [name, entry] : m.files) view.files[name] = entry.data;
  view.openFiles = sim::OpenFileCount();
  return view;
}

template <typename T>
std::string Text(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string PortLog(const std::vector<std::pair<uint16_t, uint8_t>>& writes, size_t from) {
  std::ostringstream out;
  for (size_t i = from; i < writes.size() && i < from + 8; ++i)
    out << std::hex << writes[i].first << "<-" << static_cast<int>(writes[i].second) << " ";
  return out.str();
}

// The first difference of two byte ranges, for the message.
std::string FirstDifference(const std::string& what, const uint8_t* a, const uint8_t* c, size_t count,
                            uint32_t base = 0) {
  // Stops at the first differing byte, so a wholly wrong buffer gives one short message; equal
  // ranges give an empty string.
  for (size_t i = 0; i < count; ++i)
    if (a[i] != c[i]) {
      char text[128];
      std::snprintf(text, sizeof text, "%s differs first at %05zXh: assembly %02X, C++ %02X; ", what.c_str(),
                    base + i, a[i], c[i]);
      return text;
    }
  return "";
}

std::string Differences(const MachineView& a, const MachineView& c) {
  std::string out = FirstDifference("memory", a.memory.data(), c.memory.data(), a.memory.size());
  const sim::GraphicsAdapter &ga = a.graphics, &gc = c.graphics;
#define SAME_ARRAY(field) out += FirstDifference(#field, ga.field.data(), gc.field.data(), ga.field.size())
// The plus promotes a byte to int; without it the stream would print the register as a character.
#define SAME(field)                                                                                 \
  if (ga.field != gc.field)                                                                         \
  out += std::string(#field) + ": assembly " + Text(+ga.field) + ", C++ " + Text(+gc.field) + "; "
  SAME_ARRAY(attribute);
  SAME_ARRAY(dac);
  SAME_ARRAY(graphics);
  SAME_ARRAY(sequencer);
  SAME(attributeIndex);
  SAME(attributeData);
  SAME(dacReadIndex);
  SAME(dacWriteIndex);
  SAME(dacPart);
  SAME(graphicsIndex);
  SAME(sequencerIndex);
  SAME(video7Extensions);
  SAME(miscOutput);
  SAME(tsengSegment);
  SAME(vesaMode);
  SAME(vesaWindow[0]);
  SAME(vesaWindow[1]);
  SAME(bankChanges);
  SAME(vesaWindowMoves);
#undef SAME
#undef SAME_ARRAY
  if (a.portWrites != c.portWrites) {
    // Also ends where the shorter log does: 3 writes against 5 that begin alike differ from write
    // 3, and the assembly's excerpt is empty.
    size_t i = 0;
    while (i < a.portWrites.size() && i < c.portWrites.size() && a.portWrites[i] == c.portWrites[i]) ++i;
    out += "port writes differ from write " + std::to_string(i) + " (of " + std::to_string(a.portWrites.size()) +
           " and " + std::to_string(c.portWrites.size()) + "): assembly " + PortLog(a.portWrites, i) + "| C++ " +
           PortLog(c.portWrites, i) + "; ";
  }
  // This pass finds files the assembly lacks or holds with other data, the next one files the C++
  // lacks. If one file is just the start of the other, no byte differs and the two sizes tell them
  // apart.
  for (const auto& [name, data] : c.files) {
    auto found = a.files.find(name);
    if (found == a.files.end()) out += "file " + name + " only from the C++; ";
    else if (found->second != data)
      out += "file " + name + " (" + std::to_string(found->second.size()) + " and " + std::to_string(data.size()) +
             " bytes): " +
             FirstDifference("its byte", reinterpret_cast<const uint8_t*>(found->second.data()),
                             reinterpret_cast<const uint8_t*>(data.data()),
                             std::min(found->second.size(), data.size()));
  }
  for (const auto& [name, data] : a.files)
    if (!c.files.count(name)) out += "file " + name + " only from the assembly; ";
  if (a.openFiles != c.openFiles)
    out += "files left open: assembly " + std::to_string(a.openFiles) + ", C++ " + std::to_string(c.openFiles) + "; ";
  return out;
}

}  // namespace

// ASMCHECK_SEED moves every seed drawn through here, to try other random data: base 437 with 2
// gives 437 + 2 * 7919 = 16275. Text that is no number counts as 0 and keeps the base.
uint32_t Seed(uint32_t base) {
  const char* moved = std::getenv("ASMCHECK_SEED");
  return moved ? base + static_cast<uint32_t>(std::strtoul(moved, nullptr, 10)) * 7919u : base;
}

// Two digits a byte, so in a result that is hex alone a difference at character 37 lies in byte
// 18.
std::string Hex(const void* bytes, size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  const uint8_t* b = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; i < count; ++i) {
    out += kDigits[b[i] >> 4];
    out += kDigits[b[i] & 15];
  }
  return out;
}
std::string Hex(const std::string& bytes) { return Hex(bytes.data(), bytes.size()); }

// The C++ kit keeps its state in globals, which outlive a case; without this a case's outcome
// would depend on those run before it.
void FreshCppKit() {
  using namespace pcxkit;
  kitChosen = false;
  KeepChipsetTypes(true);
  kitType = DisplayType{};
  kitWindow = VesaWindow{};
  kitDirect = DirectColour{};
  kitShown = ShownScreen{};
  std::memset(kitPiece, 0, sizeof kitPiece);
  std::memset(kitScratch, 0, sizeof kitScratch);
}

// Returns an empty string when the twins agree. The build step runs once for each side and must
// set up the same machine both times. Only the assembly's exceptions become a failure message; one
// thrown by the C++ goes on to the caller.
std::string CompareTwins(const std::string& routine, const TwinCase& twin) {
  std::string assemblyResult, cppResult;
  Emulator& emulator = Emulator::Get();
  sim::WritableRange(0, sim::kMemoryBytes);  // whatever the last case left, put back
  sim::Reset();
  twin.build();
  emulator.Load();
  try {
    assemblyResult = twin.assembly(emulator);
  } catch (const std::exception& error) {
    return routine + " (" + twin.input + "): " + error.what();
  }
  MachineView assemblyMachine = Capture();
  sim::Reset();
  twin.build();
  FreshCppKit();
  cppResult = twin.cpp();
  MachineView cppMachine = Capture();
  std::string differences;
  if (assemblyResult != cppResult) {
    size_t i = 0;
    while (i < assemblyResult.size() && i < cppResult.size() && assemblyResult[i] == cppResult[i]) ++i;
    // The excerpt starts up to 40 characters early: a difference at 57 shows characters 17 to 116.
    size_t from = i > 40 ? i - 40 : 0;
    differences += "results differ at character " + std::to_string(i) + ": assembly \"..." +
                   assemblyResult.substr(from, 100) + "\", C++ \"..." + cppResult.substr(from, 100) + "\"; ";
  }
  differences += Differences(assemblyMachine, cppMachine);
  if (differences.empty()) return "";
  std::string failure = routine + " (" + twin.input + "): " + differences;
  if (twin.firstCalls) {
    // Reruns the case with its first 1, 2, 3... calls until one fails. Of four calls, if 1 and 2
    // agree and 3 fails, calls[2] is named; if 3 agrees too, the last is named without another
    // run. The calls must not be empty when firstCalls is set.
    size_t n = 1;
    while (n < twin.calls.size() && CompareTwins(routine, twin.firstCalls(n)).empty()) ++n;
    failure += "the first call that differs: " + twin.calls[n - 1];
  }
  return failure;
}

constexpr size_t kFailuresShown = 5;

std::vector<std::string> CompareGroup(const CaseGroup& group) {
  std::vector<std::string> failures;
  const char* only = std::getenv("ASMCHECK_ONLY");  // a part of the inputs' names, to run those alone
  for (const TwinCase& twin : group.cases()) {
    if (only && twin.input.find(only) == std::string::npos) continue;
    std::string failure = CompareTwins(group.routine, twin);
    if (failure.empty()) continue;
    // Stored before the check for a runaway routine, so the failure that ends the group is still
    // reported.
    failures.push_back(failure);
    // Enough to name the fault; a routine that runs away costs seconds a case.
    if (failures.size() == kFailuresShown || failure.find(" ran ") != std::string::npos) break;
  }
  return failures;
}

// Runs the assembly alone: results are dropped and only a thrown error is a failure. Unlike
// CompareGroup it goes through all the cases, however many fail.
std::vector<std::string> RunAssembly(const CaseGroup& group) {
  std::vector<std::string> failures;
  Emulator& emulator = Emulator::Get();
  for (const TwinCase& twin : group.cases()) {
    sim::WritableRange(0, sim::kMemoryBytes);
    sim::Reset();
    twin.build();
    emulator.Load();
    try {
      twin.assembly(emulator);
    } catch (const std::exception& error) {
      failures.push_back(group.routine + " (" + twin.input + "): " + error.what());
    }
  }
  return failures;
}

}  // namespace asmcheck
