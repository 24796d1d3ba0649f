// Host-side cost of running script files in the simulated PC: time per line
// for 1,000 to 10,000 lines, to show that the cost grows linearly.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/sim/machine.h"

namespace {

// Each entry ends its own line. There are eight, and every size main() runs is a multiple of eight
// (1,000 is 125 rounds), so all sizes time the same mix.
const char* const kLines[] = {
    "say \"Hello from a script line\" 14 1\n",
    "say@ 12 30 'at a position'\n",
    "# a comment line\n",
    "reptchar - 40\n",
    "skipline 2\n",
    "typechar 27 69 13 10\n",
    "unknown keyword with words\n",
    "\n",
};

std::string Script(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += kLines[i % (sizeof kLines / sizeof *kLines)];
  return text;
}

double SecondsToRun(int lines, int repeats) {
  std::string script = Script(lines);
  double best = 1e9;
  for (int r = 0; r < repeats; ++r) {
    // The reset and the file's setup come before the clock starts, so only sim::Run is timed.
    sim::Reset();
    sim::AddFile("BENCH.ZLT", script);
    auto start = std::chrono::steady_clock::now();
    sim::Run(" bench.zlt");
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Other work on the host can only lengthen a run, so the shortest is the steadiest measure.
    if (took.count() < best) best = took.count();
  }
  return best;
}

}  // namespace

int main() {
  std::printf("script throughput (simulated PC, best of 5):\n");
  double perLineAt1000 = 0;
  for (int lines : {1000, 2000, 5000, 10000}) {
    double seconds = SecondsToRun(lines, 5);
    double perLine = seconds / lines * 1e6;
    // 1,000 must stay first in the list: each ratio divides by this value, which is 0 until then.
    if (lines == 1000) perLineAt1000 = perLine;
    std::printf("  %6d lines: %8.2f ms, %6.2f us per line (x%.2f of the 1,000-line cost)\n",
                lines, seconds * 1e3, perLine, perLine / perLineAt1000);
  }
  return 0;
}
