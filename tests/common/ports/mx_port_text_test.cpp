/*
 * Tests both directions of a port's text form: no port (-1) is an empty text, 0 to 100 are plain
 * decimals, and machine ids are three numbers. Parsing must undo the formatting and leave its
 * target alone when it refuses.
 */
#include "common/ports/mx_port_text.h"

#include <gtest/gtest.h>

#include "common/ports/machine_id.h"

TEST(MxPortText, FormatsEachKindOfPort) {
  EXPECT_EQ(FormatMxPort(-1), "");
  EXPECT_EQ(FormatMxPort(0), "0");
  EXPECT_EQ(FormatMxPort(7), "7");
  EXPECT_EQ(FormatMxPort(100), "100");
  ASSERT_TRUE(IsMxId(0x02030201));
  EXPECT_EQ(FormatMxPort(0x02030201), "001.002.003");
  // An id without its check, and values that are no port, are written as no port.
  ASSERT_FALSE(IsMxId(0x02230201));
  for (int v : {0x02230201, 101, -2, 0x01000000, 0x03000000}) EXPECT_EQ(FormatMxPort(v), "") << v;
}

TEST(MxPortText, ParsesWhatItFormats) {
  for (int v : {-1, 0, 1, 42, 100, 0x02030201, 0x02000000}) {
    int back = -99;
    ASSERT_TRUE(ParseMxPort(FormatMxPort(v), back)) << v;
    EXPECT_EQ(back, v);
  }
  int v = -99;
  // Leading zeros may be left out.
  ASSERT_TRUE(ParseMxPort("1.2.3", v));
  EXPECT_EQ(v, 0x02030201);
}

// "1.2.35" has the right shape but fails the id check: 35 is 0x23, which gives 0x02230201.
TEST(MxPortText, RefusesOtherTextsAndKeepsTheValue) {
  for (const char* text : {"101", "1.2.3x", "1.2", "1..3", "256.0.0", "1.2.3.4", "-1", "+5",
                           "COM5", " 5", "5 ", "0x10", "abc", "1.2.35",
                           "99999999999999999999"}) {
    int v = 17;
    EXPECT_FALSE(ParseMxPort(text, v)) << text;
    EXPECT_EQ(v, 17) << text;
  }
}
