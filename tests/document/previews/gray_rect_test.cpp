/*
 * Checks scaling and merging of 8-bit buffers whose rows are padded to 4 bytes. Buffer builds the
 * inputs and expected results, and At reads one pixel back past the padding. Both operations clip
 * their rectangle to the target and can keep the larger value; merging can instead mark overlap
 * with 255.
 */
#include "document/previews/gray_rect.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// A w x h buffer with rows padded to 4 bytes, filled row by row from the values.
std::vector<uint8_t> Buffer(int w, int h, const std::vector<uint8_t>& values = {}) {
  // Padding bytes start as 0 and stay so, which lets tests compare whole buffers. Three values a
  // row take 4 bytes, so value 3 lands at byte 4.
  std::vector<uint8_t> b(static_cast<size_t>(GrayStride(w) * h), 0);
  for (size_t i = 0; i < values.size(); ++i)
    b[static_cast<size_t>(GrayStride(w)) * (i / static_cast<size_t>(w)) + i % static_cast<size_t>(w)] =
        values[i];
  return b;
}

uint8_t At(const std::vector<uint8_t>& b, int w, int x, int y) {
  return b[static_cast<size_t>(GrayStride(w) * y + x)];
}

TEST(ScaleGrayRect, SameSizeNearestCopies) {
  const auto src = Buffer(3, 2, {1, 2, 3, 4, 5, 6});
  auto dst = Buffer(3, 2);
  ScaleGrayRect(src.data(), 3, 2, 3, 2, dst.data(), 3, 2, 0, 0, true, false);
  EXPECT_EQ(dst, src);
}

TEST(ScaleGrayRect, NearestDoublesAndClipsToTheBuffer) {
  const auto src = Buffer(2, 2, {10, 20, 30, 40});
  auto dst = Buffer(5, 5);
  ScaleGrayRect(src.data(), 2, 2, 4, 4, dst.data(), 5, 5, 2, -1, true, false);
  // Rows 1..3 of the 4 x 4 picture land in rows 0..2, columns 0..2 in columns 2..4.
  EXPECT_EQ(At(dst, 5, 2, 0), 10);
  // Picture column 2, row 1 comes from source column 1, row 0.
  EXPECT_EQ(At(dst, 5, 4, 0), 20);
  EXPECT_EQ(At(dst, 5, 2, 1), 30);
  EXPECT_EQ(At(dst, 5, 4, 2), 40);
  EXPECT_EQ(At(dst, 5, 1, 0), 0);
  EXPECT_EQ(At(dst, 5, 2, 3), 0);
  // Wholly outside: nothing is written.
  auto untouched = Buffer(5, 5);
  ScaleGrayRect(src.data(), 2, 2, 4, 4, untouched.data(), 5, 5, 9, 9, true, false);
  EXPECT_EQ(untouched, Buffer(5, 5));
}

TEST(ScaleGrayRect, LinearInterpolatesAndKeepLargerNeverLowers) {
  const auto src = Buffer(2, 1, {0, 200});
  auto dst = Buffer(4, 1, {50, 50, 50, 50});
  // At x = 0.75 the mix is 0.25 x 0 + 0.75 x 200 = 150, which beats the 50 already there.
  ScaleGrayRect(src.data(), 2, 1, 4, 1, dst.data(), 4, 1, 0, 0, false, true);
  // Columns sample x = 0.25, 0.75, 1.25 (limited to 1), 1.75 (limited to 1).
  EXPECT_EQ(At(dst, 4, 0, 0), 50);
  EXPECT_EQ(At(dst, 4, 1, 0), 150);
  EXPECT_EQ(At(dst, 4, 2, 0), 200);
  EXPECT_EQ(At(dst, 4, 3, 0), 200);
}

TEST(MergeGrayRect, LargerWinsOrOverlapIsMarked) {
  const auto src = Buffer(4, 1, {0, 7, 255, 9});
  auto larger = Buffer(4, 1, {3, 5, 1, 0});
  MergeGrayRect(false, false, src.data(), larger.data(), 4, 1, 0, 0, 4, 1);
  EXPECT_EQ(larger, Buffer(4, 1, {3, 7, 255, 9}));

  auto overlap = Buffer(4, 1, {3, 5, 0, 0});
  MergeGrayRect(false, true, src.data(), overlap.data(), 4, 1, 0, 0, 4, 1);
  // Two non-zero values give 255. A lone 255 is lowered to 254, so it can't be taken for an
  // overlap mark; the first flag, set below, turns that lowering off.
  EXPECT_EQ(overlap, Buffer(4, 1, {3, 255, 254, 9}));
  auto exact = Buffer(4, 1);
  MergeGrayRect(true, true, src.data(), exact.data(), 4, 1, 0, 0, 4, 1);
  EXPECT_EQ(At(exact, 4, 2, 0), 255);

  auto clipped = Buffer(4, 1);
  // The rectangle starts at column 2, one row above the buffer, and runs far past its right edge.
  // Clipping leaves columns 2 and 3 of row 0.
  MergeGrayRect(false, false, src.data(), clipped.data(), INT_MAX, 3, 2, -1, 4, 1);
  EXPECT_EQ(clipped, Buffer(4, 1, {0, 0, 255, 9}));
}

}  // namespace
