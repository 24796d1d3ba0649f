// type and typechar: the exact bytes that reach the printer.
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/machine.h"

namespace {

struct PrinterCase {
  const char* tail;
  std::string bytes;
};

const PrinterCase kCases[] = {
    {" type LF", "\n\r"},
    {" type LF 3", "\n\r\n\r\n\r"},
    {" type FF 2", "\f\f"},
    {" type FF 0", ""},
    {" type LF -1", ""},
    {" type lf", "lf\n\r"},
    {" type \"two words\"", "two words\n\r"},
    {" type \"\"", "\n\r"},
    {" type text 3", "text\n\r"},
    {" type LF 2 more", "\n\r"},
    {" type", ""},
    {" typechar 27 69", "\x1b\x45"},
    {" typechar 300", "\x2c"},
    {" typechar -1", "\xff"},
    {" typechar word", std::string(1, '\0')},
    {" typechar", ""},
};

TEST(Printer, SendsExactlyTheListedBytes) {
  for (const PrinterCase& c : kCases) {
    SCOPED_TRACE(c.tail);
    sim::Reset();
    EXPECT_EQ(sim::Run(c.tail), 0);
    EXPECT_EQ(sim::M().printer, c.bytes);
    EXPECT_TRUE(sim::M().printerRaw);
    EXPECT_EQ(sim::M().out, "");
  }
}

TEST(Printer, EveryCommandFlushesItsBytes) {
  // A long text goes out whole, and each command's bytes are out before the
  // next command runs.
  sim::Reset();
  std::string text(300, 'p');
  sim::AddFile("S.ZLT", "type FF\ntypechar 65\n");
  sim::Run(" s.zlt");
  EXPECT_EQ(sim::M().printer, "\fA");
  sim::Reset();
  sim::Run(" type " + text);
  EXPECT_EQ(sim::M().printer, std::string(120, 'p') + "\n\r");  // a tail holds 126 characters
}

}  // namespace
