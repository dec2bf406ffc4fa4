#include "raster/halftone/hilbert_walk.h"

#include <gtest/gtest.h>

#include <vector>

#include "raster/halftone_reference.h"

TEST(HilbertWalk, LevelIsTheSmallestSquareThatHoldsThePicture) {
  EXPECT_EQ(HilbertLevel(1, 1), 0);
  EXPECT_EQ(HilbertLevel(2, 1), 1);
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
  EXPECT_LT(visits, 700 + 255);
}

TEST(HilbertWalk, AnEmptyPictureHasNoVisits) {
  THilbertWalk walk(0, 0, 0);
  int visits = 0;
  EXPECT_TRUE(walk.Run([&](std::ptrdiff_t, const std::ptrdiff_t*, size_t n) {
    visits += static_cast<int>(n);
    return true;
  }));
  EXPECT_EQ(visits, 0);
}
