// How the option pages show lengths and speeds in the display unit.

#include <gtest/gtest.h>

#include "options/opt_page_format.h"

namespace {

TEST(OptPageFormat, LengthsShowOneDecimalInInchesAndNoneInMillimetres) {
  EXPECT_EQ(FormatPageLength(254, true), "10.0");
  EXPECT_EQ(FormatPageLength(254, false), "254");
  EXPECT_EQ(FormatPageLength(3000, true), "118.1");
  EXPECT_EQ(FormatNumber("%d", 41.6), "42");
  EXPECT_EQ(FormatNumber("%.2f", 3.5), "3.50");
}

}  // namespace
