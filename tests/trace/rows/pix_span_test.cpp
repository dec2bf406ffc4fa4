#include "trace/rows/pix_span.h"

#include <gtest/gtest.h>

namespace {

TEST(PixSpan, ThePixelsBetweenTheRamps) {
  // Ramps of 10 steps, 800 units a step, pixels of 1600 units: two steps a pixel.
  const TPixSpanKey key{10, 800, 1600};
  const struct {
    int32_t xStart, xEnd;
    int result, bx, bw, rem;
  } cases[] = {
      {0, 100, 1, 5, 40, 0},    // forward, ramps end on pixel boundaries
      {1, 100, 1, 6, 39, 800},  // the ramp ends half a pixel before the first whole one
      {101, 0, 1, 5, 40, 800},  // backward: measured from the high side's ramp
      {100, 0, 1, 5, 40, 0},      {-100, 0, 1, -45, 40, 0},  // left of the origin
      {-101, 0, 1, -45, 40, 800}, {0, 20, 0, 5, 0, 0},       // nothing between the ramps
      {0, 10, 0, 5, -5, 0},       {5, 5, 0, 8, -11, 800},    // no travel: the backward rule
  };
  for (const auto& c : cases) {
    int32_t bx = -1, bw = -1, rem = -1;
    EXPECT_EQ(AfGetFramePixRow(c.xEnd, c.xStart, key, bx, bw, rem), c.result)
        << c.xStart << ".." << c.xEnd;
    EXPECT_EQ(bx, c.bx) << c.xStart << ".." << c.xEnd;
    EXPECT_EQ(bw, c.bw) << c.xStart << ".." << c.xEnd;
    EXPECT_EQ(rem, c.rem) << c.xStart << ".." << c.xEnd;
  }
}

TEST(PixSpan, NoPitchNoSpan) {
  int32_t bx = 1, bw = 1, rem = 1;
  EXPECT_EQ(AfGetFramePixRow(100, 0, TPixSpanKey{0, 800, 0}, bx, bw, rem), 0);
  EXPECT_EQ(bx | bw | rem, 0);
  EXPECT_EQ(AfGetFramePixRow(100, 0, TPixSpanKey{0, 800, -1600}, bx, bw, rem), 0);
}

}  // namespace
