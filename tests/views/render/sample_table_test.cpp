/*
 * Checks the table that gives, for each screen pixel, the index of the picture pixel to take.
 * Fixed expectations cover common zooms and the ends of the picture, and a pixel by pixel
 * accumulator serves as the reference for every zoom below 100 %.
 */
#include "views/render/sample_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> Table(int zoom, int count, int available) {
  std::vector<int32_t> t(static_cast<size_t>(count), -1);
  // The table is cut to the count returned, so a short result shows as a shorter vector; a -1 left
  // inside would be an entry counted but not written.
  t.resize(static_cast<size_t>(BuildSampleTable(zoom, count, available, t.data())));
  return t;
}

// The minifying walk as the view's accumulator does it, pixel by pixel.
std::vector<int32_t> WalkMinify(int zoom, int count, int available) {
  // Each picture pixel adds the step, and one is taken when the sum reaches 65536. At 50 % the
  // step is 32768, so pixels 1, 3, 5 are taken.
  const int32_t a = MinifyStep(zoom);
  std::vector<int32_t> t;
  int32_t acc = 0;
  for (int i = 0; i < available && static_cast<int>(t.size()) < count; ++i) {
    acc += a;
    if (acc > 65535) {
      acc -= 65536;
      t.push_back(i);
    }
  }
  return t;
}

TEST(SampleTable, WholeZoomsMapOneToOneOneToTwoAndEverySecond) {
  const struct {
    int zoom, count, available;
    std::vector<int32_t> want;
  } cases[] = {
      {100, 6, 10, {0, 1, 2, 3, 4, 5}},
      {200, 6, 10, {0, 0, 1, 1, 2, 2}},
      {400, 6, 10, {0, 0, 0, 0, 1, 1}},
      {50, 4, 10, {1, 3, 5, 7}},
      {25, 3, 12, {3, 7, 11}},
      // Magnifying repeats the last pixel; minifying stops where the picture ends.
      {100, 5, 3, {0, 1, 2, 2, 2}},
      {200, 5, 2, {0, 0, 1, 1, 1}},
      {50, 6, 7, {1, 3, 5}},
  };
  for (const auto& c : cases) EXPECT_EQ(Table(c.zoom, c.count, c.available), c.want) << c.zoom;
}

TEST(SampleTable, SeventyFivePercentLeavesOutEveryFourthPixel) {
  // The step is 49152: pixel 0 does not reach 65536, pixels 1, 2 and 3 do and leave a rest of 0,
  // so pixel 4 is skipped like pixel 0.
  EXPECT_EQ(Table(75, 6, 100), (std::vector<int32_t>{1, 2, 3, 5, 6, 7}));
}

TEST(SampleTable, MinifyingAnswersAsTheAccumulatorWalks) {
  for (int zoom = 1; zoom < 100; ++zoom)
    for (int available : {1, 7, 500})
      EXPECT_EQ(Table(zoom, 300, available), WalkMinify(zoom, 300, available))
          << zoom << " " << available;
}

TEST(SampleTable, StepsAndNothingToDo) {
  EXPECT_EQ(MagnifyStep(100), 65536);
  EXPECT_EQ(MagnifyStep(300), 21845);
  EXPECT_EQ(MinifyStep(50), 32768);
  EXPECT_EQ(MinifyStep(3), 1966);
  int32_t out[4] = {};
  EXPECT_EQ(BuildSampleTable(0, 4, 10, out), 0);
  EXPECT_EQ(BuildSampleTable(100, 0, 10, out), 0);
  EXPECT_EQ(BuildSampleTable(100, 4, 0, out), 0);
}

}  // namespace
