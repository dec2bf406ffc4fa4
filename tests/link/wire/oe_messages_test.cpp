/*
 * Checks that error codes above 46 take message number 878, the same as code 0.
 */
#include "link/wire/oe_messages.h"

#include <gtest/gtest.h>

TEST(OeMessageEntry, CodesBeyondTheTableTakeTheUnknownError) {
  EXPECT_EQ(OeMessageEntry(0), 878);
  EXPECT_EQ(OeMessageEntry(1), 879);
  EXPECT_EQ(OeMessageEntry(46), 1296);
  for (unsigned code : {47u, 254u, 255u, 0xFFFFu, 0xFFFFFFFFu})
    EXPECT_EQ(OeMessageEntry(code), 878);
}
