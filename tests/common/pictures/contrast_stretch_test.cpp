#include "common/pictures/contrast_stretch.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StretchContrast, ScalesNonzeroPixelsTowards200) {
  struct TCase {
    int Max;
    std::vector<uint8_t> In, Out;
  };
  // Width 3: each row has one padding byte, which keeps its value.
  const TCase cases[] = {
      {100, {0, 1, 50, 9, 127, 128, 200, 9}, {0, 2, 100, 9, 254, 255, 255, 9}},
      {160, {2, 6, 7, 9, 0, 255, 1, 9}, {3, 8, 9, 9, 0, 255, 1, 9}},  // 1.25: halves away
      {200, {1, 100, 255, 9, 0, 0, 0, 9}, {1, 100, 255, 9, 0, 0, 0, 9}},
      {400, {1, 3, 255, 9, 0, 0, 0, 9}, {1, 2, 128, 9, 0, 0, 0, 9}},  // 0.5 darkens
      {30, {1, 10, 60, 9, 0, 0, 0, 9}, {5, 50, 255, 9, 0, 0, 0, 9}},  // at most 5 times
      {0, {1, 10, 60, 9, 0, 0, 0, 9}, {5, 50, 255, 9, 0, 0, 0, 9}},   // 0 counts as 1
      {-7, {1, 10, 60, 9, 0, 0, 0, 9}, {5, 50, 255, 9, 0, 0, 0, 9}},
  };
  for (const TCase& c : cases) {
    std::vector<uint8_t> pixels = c.In;
    StretchContrast(pixels.data(), 3, 2, c.Max);
    EXPECT_EQ(pixels, c.Out) << c.Max;
  }
}
