// The worst case of one inc in the simulated PC: every block of a long MCB
// chain belongs to the root shell and makes the environment test read its
// full 128 bytes before refusing it, and the master environment behind them
// is a full 32 KB block whose wanted variable is its last entry.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sim/machine.h"

namespace {

constexpr uint16_t kFirstMcb = 0x0100;
constexpr uint16_t kFillerParagraphs = 8;         // 128 bytes: one full environment test
constexpr uint16_t kEnvironmentParagraphs = 0x800;  // 32 KB
constexpr uint16_t kProgramParagraphs = 0x1000;   // ZOLT's own PSP block, 64 KB

struct Machine {
  uint16_t environment;
  uint32_t blocks;
};

// Entries that each begin with the wanted name and differ only after it, so
// that every one of them is compared in full.
std::vector<std::string> FullEnvironment() {
  std::vector<std::string> entries;
  uint32_t used = 1;  // the empty entry
  const std::string last = "COUNTER=00000";
  for (int i = 0;; ++i) {
    std::string entry = "COUNTERX" + std::to_string(i) + "=" + std::string(40, 'v');
    if (used + entry.size() + 1 + last.size() + 1 > kEnvironmentParagraphs * 16u) break;
    entries.push_back(entry);
    used += static_cast<uint32_t>(entry.size()) + 1;
  }
  entries.push_back(last);
  return entries;
}

Machine Build() {
  sim::Reset();
  sim::Chain chain = sim::StartChain(kFirstMcb);
  uint16_t root = sim::AppendProgram(chain, {.environment = {"COMSPEC=C:\\COMMAND.COM"},
                                             .environmentParagraphs = 10,
                                             .memoryParagraphs = 0x100,
                                             .environmentBehind = true});
  sim::M().shellPsp = root;
  const std::string refused = std::string(127, 'A') + '\x01';
  uint32_t room = 0xA000u - chain.next - (kEnvironmentParagraphs + 1) - (kProgramParagraphs + 1) - 0x40;
  Machine machine{0, 0};
  for (; room >= kFillerParagraphs + 1u; room -= kFillerParagraphs + 1u)
    sim::PutBytes(sim::AppendBlock(chain, root, kFillerParagraphs), 0, refused);
  machine.environment = sim::AppendBlock(chain, root, kEnvironmentParagraphs);
  sim::PutEnvironment(machine.environment, FullEnvironment());
  sim::M().psp = sim::AppendProgram(chain, {.parent = root, .programPath = "C:\\ZOLT.COM",
                                            .memoryParagraphs = kProgramParagraphs});
  for (uint16_t mcb = kFirstMcb;; mcb = static_cast<uint16_t>(mcb + sim::Word(mcb, 3) + 1)) {
    ++machine.blocks;
    if (sim::Byte(mcb, 0) != 'M') break;
  }
  return machine;
}

}  // namespace

int main() {
  constexpr int kRuns = 200;
  Machine machine = Build();
  double best = 1e9;
  uint64_t reads = 0;
  for (int run = 0; run < kRuns; ++run) {
    sim::M().farReads = 0;
    auto start = std::chrono::steady_clock::now();
    int code = sim::Run(" inc counter");
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (code != 0) {
      std::printf("inc failed on the benchmark machine\n");
      return 1;
    }
    if (took.count() < best) best = took.count();
    reads = sim::M().farReads;
  }
  std::vector<std::string> entries = sim::ReadEnvironment(machine.environment);
  if (entries.back() != "COUNTER=" + std::string(5 - std::to_string(kRuns).size(), '0') +
                            std::to_string(kRuns)) {
    std::printf("the counter did not reach %d\n", kRuns);
    return 1;
  }
  std::printf("worst-case inc (simulated PC, best of %d):\n", kRuns);
  std::printf("  %u MCBs, %zu entries in a 32 KB environment\n", machine.blocks, entries.size());
  std::printf("  %.3f ms per inc, %llu bytes read through far memory\n", best * 1e3,
              static_cast<unsigned long long>(reads));
  return 0;
}
