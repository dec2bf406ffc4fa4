/*
 * Checks the fast Hilbert walk against the plain recursive one in the reference header. Both walks
 * are turned into lists of buffer offsets (y * stride + x) and compared as sequences, so a wrong
 * order, a gap or a repeat fails. The remaining tests cover the level of the enclosing square,
 * early stops from either form of the walk, and an empty picture.
 */
#include "raster/halftone/hilbert_walk.h"

#include <gtest/gtest.h>

#include <vector>

#include "raster/halftone_reference.h"

TEST(HilbertWalk, LevelIsTheSmallestSquareThatHoldsThePicture) {
  EXPECT_EQ(HilbertLevel(1, 1), 0);
  EXPECT_EQ(HilbertLevel(2, 1), 1);
  // The longer side decides: 5 does not fit in 4 but fits in 8 = 2^3, hence 3.
  EXPECT_EQ(HilbertLevel(3, 5), 3);
  EXPECT_EQ(HilbertLevel(16, 16), 4);
  EXPECT_EQ(HilbertLevel(17, 2), 5);
  EXPECT_EQ(HilbertLevel(10000, 10000), 14);
  EXPECT_EQ(HilbertLevel(0, 0), 0);
}

// The fast walk (skipped squares, leaf tables) visits the positions inside the picture in the
// order of the plain recursive walk, each once.
TEST(HilbertWalk, VisitsThePositionsOfThePlainCurveInItsOrder) {
  struct TSize {
    int W, H;
  };
  for (const TSize z : {TSize{1, 1}, {3, 5}, {5, 3}, {16, 16}, {17, 16}, {33, 70}, {100, 1},
                        {257, 3}, {64, 65}}) {
    // A stride wider than the picture makes a walk that steps rows by the width give wrong
    // offsets.
    const int stride = z.W + 3;
    std::vector<long> want;
    ref::THilbert plain(z.W, z.H);
    plain.Run([&](int x, int y) {
      want.push_back(static_cast<long>(y) * stride + x);
      return true;
    });
    std::vector<long> got;
    THilbertWalk walk(z.W, z.H, stride);
    EXPECT_TRUE(walk.Run([&](std::ptrdiff_t base, const std::ptrdiff_t* offsets, size_t n) {
      for (size_t i = 0; i < n; ++i) got.push_back(static_cast<long>(base + offsets[i]));
      return true;
    }));
    EXPECT_EQ(got, want) << z.W << "x" << z.H;
    EXPECT_EQ(got.size(), static_cast<size_t>(z.W) * z.H);
  }
}

TEST(HilbertWalk, StopsWhenTheVisitorSaysSo) {
  THilbertWalk walk(40, 30, 40);
  int visits = 0;
  EXPECT_FALSE(walk.Run([&](std::ptrdiff_t, const std::ptrdiff_t*, size_t n) {
    visits += static_cast<int>(n);
    return visits < 700;
  }));
  EXPECT_GE(visits, 700);
  // At most 699 positions were counted before the refusing call, so a last batch of up to 255 ends
  // at 954 or less.
  EXPECT_LT(visits, 700 + 255);
}

TEST(HilbertWalk, AnEmptyPictureHasNoVisits) {
  THilbertWalk walk(0, 0, 0);
  int visits = 0;
  // An empty walk counts as completed, not as stopped, hence true.
  EXPECT_TRUE(walk.Run([&](std::ptrdiff_t, const std::ptrdiff_t*, size_t n) {
    visits += static_cast<int>(n);
    return true;
  }));
  EXPECT_EQ(visits, 0);
}

// A walk that hands over whole squares visits, square by square in their own order, the
// positions of the plain walk in its order; the squares' order leaves out only their end.
TEST(HilbertWalk, BlocksExpandToThePlainCurve) {
  struct TCase {
    int W, H, Level;
  };
  for (const TCase c : {TCase{64, 64, 6}, {65, 64, 6}, {130, 70, 6}, {200, 129, 6},
                        {63, 300, 6}, {37, 21, 2}, {16, 16, 4}, {9, 9, 1}}) {
    const int stride = c.W + 5;
    const int side = 1 << c.Level;
    std::vector<long> want;
    ref::THilbert plain(c.W, c.H);
    plain.Run([&](int x, int y) {
      want.push_back(static_cast<long>(y) * stride + x);
      return true;
    });
    std::vector<long> got;
    int blocks = 0;
    THilbertWalk walk(c.W, c.H, stride);
    EXPECT_TRUE(walk.RunBlocks(
        c.Level,
        [&](std::ptrdiff_t corner, int dir) {
          ++blocks;
          const std::vector<uint16_t> order = THilbertWalk::BlockOrder(c.Level, dir);
          // One cell is missing from each square's order, so the lists can only match if the
          // second visitor delivers that position.
          EXPECT_EQ(order.size(), static_cast<size_t>(side) * side - 1);
          // A cell is row * side + column within its square: at level 2 (side 4), cell 6 is row 1,
          // column 2, so with stride 42 it lies 44 past the corner.
          for (const uint16_t cell : order)
            got.push_back(static_cast<long>(corner) + cell / side * stride + cell % side);
          return true;
        },
        [&](std::ptrdiff_t base, const std::ptrdiff_t* offsets, size_t n) {
          for (size_t i = 0; i < n; ++i) got.push_back(static_cast<long>(base + offsets[i]));
          return true;
        }));
    EXPECT_EQ(got, want) << c.W << "x" << c.H << " level " << c.Level;
    // At 63 x 300 no square of side 64 fits, so every position has to come through the second
    // visitor.
    EXPECT_EQ(blocks > 0, c.W >= side && c.H >= side) << c.W << "x" << c.H;
  }
}

TEST(HilbertWalk, AStoppedBlockStopsTheWalk) {
  THilbertWalk walk(256, 256, 256);
  int blocks = 0;
  // The picture holds 16 squares of side 64, and the position visitor never refuses, so false can
  // only come from the third square.
  EXPECT_FALSE(walk.RunBlocks(
      6, [&](std::ptrdiff_t, int) { return ++blocks < 3; },
      [](std::ptrdiff_t, const std::ptrdiff_t*, size_t) { return true; }));
  EXPECT_EQ(blocks, 3);
}
