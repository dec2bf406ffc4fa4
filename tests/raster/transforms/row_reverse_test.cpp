#include "raster/transforms/row_reverse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

// Lengths around the 16-byte blocks taken from both ends, and the odd middle left between them.
TEST(ReverseRowBytes, EveryLengthComesOutBackToFront) {
  for (size_t n = 0; n <= 100; ++n) {
    std::vector<uint8_t> row(n + 2, 0xEE);
    std::iota(row.begin() + 1, row.end() - 1, uint8_t{1});
    std::vector<uint8_t> want = row;
    std::reverse(want.begin() + 1, want.end() - 1);
    ReverseRowBytes(row.data() + 1, n);
    EXPECT_EQ(row, want) << n;  // the bytes around it untouched
  }
}
