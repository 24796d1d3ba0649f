#include <gtest/gtest.h>

#include "zolt/core/number.h"

namespace {

struct NumberCase {
  const char* text;
  int16_t asInt;
  int32_t asLong;
};

const NumberCase kNumbers[] = {
    {"12abc", 12, 12},        {"-7", -7, -7},
    {"+5", 5, 5},             {"1.5", 1, 1},
    {"abc", 0, 0},            {"", 0, 0},
    {"+-3", 0, 0},            {"-", 0, 0},
    {"- 3", 0, 0},            {"0x1F", 0, 0},
    {"40000", -25536, 40000}, {"70000", 4464, 70000},
    {"-40000", 25536, -40000}, {" \t 42", 42, 42},
    {"\n42", 0, 0},           {"\v42", 0, 0},
    {"0042", 42, 42},         {"2147483647", -1, 2147483647},
    // 2^32 + 1 wraps to 1; 2^31 wraps to the most negative value.
    {"4294967297", 1, 1},     {"2147483648", 0, INT32_MIN},
    {"-2147483648", 0, INT32_MIN},
};

TEST(Number, ConversionTable) {
  for (const NumberCase& c : kNumbers) {
    EXPECT_EQ(ParseInt(c.text), c.asInt) << '"' << c.text << '"';
    EXPECT_EQ(ParseLong(c.text), c.asLong) << '"' << c.text << '"';
  }
}

}  // namespace
