// The DXF file's lines and the numbers in them, read in the C locale whatever the user's.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "toolpath/dxf/dxf_pairs.h"

namespace {

// Splitting text into lines and parsing the numbers in them are checked on their own here, without
// the reader. TDxfLines walks a buffer given by pointer and length, and the parse functions return
// whether the text was a number, giving the value through their second argument.
TEST(DxfPairs, LinesEndInLfOrCrLfAndTheLastMayHaveNoEnd) {
  const std::string text = "0\r\nSECTION\n\n  2 \r\nlast";
  TDxfLines lines(text.data(), text.size());
  std::vector<std::string> got;
  std::string_view line;
  while (lines.Next(line)) got.emplace_back(line);
  EXPECT_EQ((std::vector<std::string>{"0", "SECTION", "", "  2 ", "last"}), got);
  EXPECT_EQ(5, lines.Count());
  // The literal is split because a hex escape would otherwise take the digit 0 after it as its
  // own.
  const std::string marked = "\xEF\xBB\xBF" "0\nSECTION\n";
  TDxfLines utf8(marked.data(), marked.size());
  ASSERT_TRUE(utf8.Next(line));
  EXPECT_EQ("0", line);
}

TEST(DxfPairs, NumbersReadWholeOrNotAtAll) {
  struct Case {
    const char* Text;
    bool Reads;
    double Value;
  };
  // Blanks in front are allowed, but text left over refuses the whole value: "-6,63671875" does
  // not read as -6.
  const Case doubles[] = {
      {"1.5", true, 1.5},        {"  -2.25", true, -2.25}, {"+3", true, 3},
      {"1e3", true, 1000},       {".5", true, 0.5},        {"-6,63671875", false, 0},
      {"1.5x", false, 0},        {"", false, 0},           {"  ", false, 0},
      {"0x10", false, 0},        {"1 2", false, 0},        {"--1", false, 0},
  };
  for (const Case& c : doubles) {
    double v = 0;
    EXPECT_EQ(c.Reads, ParseDxfDouble(c.Text, v)) << c.Text;
    if (c.Reads) {
      EXPECT_DOUBLE_EQ(c.Value, v) << c.Text;
    }
  }
  int n = 0;
  EXPECT_TRUE(ParseDxfInt(" 70", n));
  EXPECT_EQ(70, n);
  EXPECT_FALSE(ParseDxfInt("1.0", n));
  // Eleven digits do not fit an int, so the parse fails instead of wrapping.
  EXPECT_FALSE(ParseDxfInt("99999999999", n));
  EXPECT_EQ("a b", TrimDxfBlanks(" \ta b \r"));
  EXPECT_EQ(" a", TrimDxfTrailing(" a \t"));
}

}  // namespace
