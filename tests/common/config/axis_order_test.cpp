/*
 * Checks both directions of the axis-order text: each letter becomes its distance from X, so YXZ
 * gives 1, 0, 2.
 */
#include "common/config/axis_order.h"

#include <gtest/gtest.h>

TEST(AxisOrder, ParsesEveryPermutationAndFormatsItBack) {
  for (const char* text : {"XYZ", "XZY", "YXZ", "YZX", "ZXY", "ZYX"}) {
    std::array<int, 3> axes{9, 9, 9};
    ASSERT_TRUE(ParseAxisOrder(text, axes)) << text;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(axes[static_cast<size_t>(i)], text[i] - 'X');
    EXPECT_EQ(FormatAxisOrder(axes), text);
  }
}

TEST(AxisOrder, RefusesAnythingElseAndLeavesTheAxesAlone) {
  for (const char* text : {"XXY", "xyz", "XY", "XYZX", "", "XYA", "WXY", "X Y"}) {
    // Starts from an order other than 0, 1, 2, so a partial write or a reset would show.
    std::array<int, 3> axes{2, 0, 1};
    EXPECT_FALSE(ParseAxisOrder(text, axes)) << text;
    EXPECT_EQ(axes, (std::array<int, 3>{2, 0, 1})) << text;
  }
}
