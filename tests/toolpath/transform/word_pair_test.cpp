// The numbers of a pair of words rewritten in a line's text: found in either case before the
// comment only, replaced in place, and a missing word inserted beside its partner.

#include "toolpath/transform/word_pair.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TPairCase {
  const char* Text;
  int64_t X, Y;
  bool Inch;
  const char* Expected;
};

const TPairCase kPairCases[] = {
    {"G1 X10 Y5 F600", 5000, -10000, false, "G1 X5.000 Y-10.000 F600"},
    {"g1 y5 x10", 1, 2, false, "g1 y0.002 x0.001"},
    {"G1 X10 F600", 1000, 2000, false, "G1 X1.000Y2.000 F600"},
    {"G1 Y5 (X9)", 1000, 2000, false, "G1X1.000 Y2.000 (X9)"},
    {"G1Y5", 1000, 2000, false, "G1X1.000Y2.000"},
    {"G1 Y5 ; X9 Y9", PAIR_KEEP, 2000, false, "G1 Y2.000 ; X9 Y9"},
    {"G1 X+1.5 Y-.5", 25400, -12700, true, "G1 X1.0000 Y-0.5000"},
    {"G1 X1 Y2", PAIR_KEEP, PAIR_KEEP, false, "G1 X1 Y2"},
    {"G1 X1", 3000, PAIR_KEEP, false, "G1 X3.000"},
};

TEST(RewriteWordPair, Lines) {
  for (const TPairCase& c : kPairCases) {
    std::string text = c.Text;
    const int64_t values[2] = {c.X, c.Y};
    RewriteWordPair(text, 'X', 'Y', values, c.Inch);
    EXPECT_EQ(c.Expected, text) << c.Text;
  }
}

}  // namespace
