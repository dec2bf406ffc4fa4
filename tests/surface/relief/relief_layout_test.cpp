// The relief grid's cell addressing: mask rows padded to 4 bytes and stored bottom-up, heights
// top-down, and the file length its counts give.

#include <gtest/gtest.h>

#include <vector>

#include "surface/relief/relief.h"

TEST(ReliefLayout, MaskRowsArePaddedAndStoredBottomUp) {
  EXPECT_EQ(ReliefStride(5), 8);
  EXPECT_EQ(ReliefStride(8), 8);
  EXPECT_EQ(ReliefStride(1), 4);
  EXPECT_EQ(ReliefFileSize(5, 3), 256 + 3 * 5 * 2 + 3 * 8);

  std::vector<int16_t> heights(15);
  std::vector<uint8_t> mask(24);
  TRelief r;
  r.Columns = 5;
  r.Stride = 8;
  r.Rows = 3;
  r.Heights = heights.data();
  r.Mask = mask.data();
  r.MaskAt(1, 0) = 7;   // top row: last mask row
  r.MaskAt(2, 2) = 9;   // bottom row: first mask row
  r.Height(4, 1) = -3;
  EXPECT_EQ(mask[16 + 1], 7);
  EXPECT_EQ(mask[2], 9);
  EXPECT_EQ(heights[1 * 5 + 4], -3);
  r.Heights = nullptr;
  r.Mask = nullptr;
}

TEST(ReliefLayout, SizesOfTheLargestGridDoNotOverflow) {
  EXPECT_EQ(ReliefFileSize(RELIEF_MAX_COLUMNS, RELIEF_MAX_ROWS),
            256 + int64_t{32767} * 32759 * 2 + int64_t{32767} * 32760);
}
