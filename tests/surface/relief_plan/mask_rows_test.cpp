// The row scans eight bytes at a time find what a plain walk along the row finds, at every
// offset and length.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "surface/relief_plan/mask_rows.h"

TEST(MaskRows, WordScansAgreeWithAPlainWalk) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    const int n = 1 + int(rng() % 70);
    std::vector<uint8_t> row(n);
    std::vector<int16_t> heights(n);
    // Sparse hits, so that long runs without one are crossed word by word.
    for (int i = 0; i < n; ++i) {
      row[i] = rng() % 6 == 0 ? uint8_t(rng()) : uint8_t(rng() % 2 ? 0xC1 : 0x3C);
      heights[i] = rng() % 9 == 0 ? 0 : int16_t((int(rng() % 65535) - 32767) | 1);
    }
    const uint8_t bits = uint8_t(rng() | 1);
    const int from = int(rng() % (n + 1)), to = from + int(rng() % (n - from + 1));
    int clear = to, set = to, zero = to;
    for (int c = to - 1; c >= from; --c) {
      if ((row[c] & bits) == 0) clear = c;
      if ((row[c] & bits) != 0) set = c;
      if (heights[c] == 0) zero = c;
    }
    EXPECT_EQ(FindMaskClear(row.data(), from, to, bits), clear);
    EXPECT_EQ(FindMaskSet(row.data(), from, to, bits), set);
    EXPECT_EQ(FindZeroHeight(heights.data(), from, to), zero);
  }
}

TEST(MaskRows, BitsAreSetAndReplacedOnlyInsideTheRun) {
  std::vector<uint8_t> row = {0x00, 0x02, 0x06, 0x81, 0x02};
  SetMaskBits(row.data(), 1, 3, 0x10);
  EXPECT_EQ(row, (std::vector<uint8_t>{0x00, 0x12, 0x16, 0x81, 0x02}));
  ReplaceMaskBits(row.data(), 0, 4, 0x06, 0x40);
  EXPECT_EQ(row, (std::vector<uint8_t>{0x40, 0x50, 0x50, 0xC1, 0x02}));
}
