#include "document/previews/layer_row_scroll.h"

#include <gtest/gtest.h>

namespace {

TEST(LayerRowScroll, ScrollsOnlyWhenTheRowIsOutOfSight) {
  // 10 rows of 20 pixels in a list 100 high: the scroll range is 0..100.
  struct Case {
    int pos, scroll;
    std::optional<int> result;
  } cases[] = {
      {9, 0, std::nullopt},    // the top row, at y 0
      {5, 0, std::nullopt},    // y 80, below the last whole half row
      {4, 0, 40},              // y 100: (10 - 4 + 1) * 20 - 100
      {0, 0, 100},             // y 180: 120 clamped to the range
      {9, 100, 0},             // y -100: 2 * 20 - 100 clamped to 0
      {8, 30, std::nullopt},   // y -10 lies within half a row above
      {8, 31, 0},              // y -11: (10 - 8 + 1) * 20 - 100 < 0
      {1, 100, std::nullopt},  // y 60
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrollToLyrOffset(c.pos, 10, 20, 100, c.scroll, 100), c.result)
        << c.pos << " at " << c.scroll;
}

TEST(LayerRowScroll, ANegativeRangeClampsToZero) {
  EXPECT_EQ(ScrollToLyrOffset(0, 3, 20, 30, 0, -5), 0);
}

}  // namespace
