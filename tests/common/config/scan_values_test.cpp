#include "common/config/scan_values.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(ScanValues, CountsWhatWasReadLikeScanf) {
  struct TCase {
    const char* Text;
    int Count;
  };
  // "(%d,%d),%u" against texts that stop at every point.
  const TCase cases[] = {
      {"(1,2),3", 3},   {"( 1, 2), 3", 3}, {"(1,2)", 2},    {"(1 ,2),3", 1},
      {"(1;2),3", 1},   {"1,2,3", 0},      {"", 0},         {"(x,2),3", 0},
      {"(1,2),3 tail", 3}, {"(+1,-2),3", 3}, {"(1,2),-", 2}, {"(-,2),3", 0},
  };
  for (const TCase& c : cases) {
    int a = 0, b = 0;
    unsigned u = 0;
    EXPECT_EQ(ScanValues(c.Text, "(%d,%d),%u", {&a, &b, &u}), c.Count) << c.Text;
  }
}

TEST(ScanValues, NumbersAndTheirLimits) {
  int a = 7, b = 7;
  unsigned u = 7;
  double d = 7;
  EXPECT_EQ(ScanValues("-2147483648,2147483647", "%d,%d", {&a, &b}), 2);
  EXPECT_EQ(a, -2147483648);
  EXPECT_EQ(b, 2147483647);
  // Too large for an int: not read, and the target keeps its value.
  b = 7;
  EXPECT_EQ(ScanValues("2147483648", "%d", {&b}), 0);
  EXPECT_EQ(b, 7);
  // A negative %u wraps as scanf's does; beyond 32 bits it is not read.
  EXPECT_EQ(ScanValues("-1", "%u", {&u}), 1);
  EXPECT_EQ(u, 4294967295u);
  EXPECT_EQ(ScanValues("4294967296", "%u", {&u}), 0);
  // %ld is a 32-bit long.
  EXPECT_EQ(ScanValues("(-5,6,7)", "(%ld,%ld,%ld)", {&a, &b, &b}), 3);
  EXPECT_EQ(a, -5);
  EXPECT_EQ(ScanValues("2.5e1", "%lg", {&d}), 1);
  EXPECT_DOUBLE_EQ(d, 25.0);
  EXPECT_EQ(ScanValues("+0.125", "%lg", {&d}), 1);
  EXPECT_DOUBLE_EQ(d, 0.125);
  EXPECT_EQ(ScanValues("1e999", "%lg", {&d}), 0);
  // A blank in the format takes any white space, also none.
  EXPECT_EQ(ScanValues("(1,2,3),4", "(%lg,%lg,%d), %d", {&d, &d, &a, &b}), 4);
  EXPECT_EQ(ScanValues("(1,2,3),\t 4", "(%lg,%lg,%d), %d", {&d, &d, &a, &b}), 4);
}

TEST(ScanValues, TargetsMustMatchTheConversions) {
  int a = 0;
  double d = 0;
  EXPECT_EQ(ScanValues("1,2", "%d,%d", {&a}), 1);       // more conversions than targets
  EXPECT_EQ(ScanValues("1", "%lg", {&a}), 0);           // wrong type
  EXPECT_EQ(ScanValues("1", "%d", {&d}), 0);
  EXPECT_EQ(ScanValues("1", "%x", {&a}), 0);            // not a conversion of these files
  EXPECT_EQ(ScanValues("1", "%", {&a}), 0);
}

TEST(ScanValues, CommaDecimalLocaleDoesNotMatter) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"))
    GTEST_SKIP() << "no comma-decimal locale here";
  double d = 0;
  const int n = ScanValues("0.5", "%lg", {&d});
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(n, 1);
  EXPECT_DOUBLE_EQ(d, 0.5);
}
