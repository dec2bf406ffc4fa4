/*
 * Samples the 256-entry screen palette at both ends of its two ramps: index plus 32 as grey for 1
 * to 127, a reddish ramp for 128 to 254.
 */
#include "raster/pictures/relief_palette.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

TEST(ReliefPalette, TellsHeightsFromMarks) {
  std::array<uint8_t, 1024> p{};
  // A nonzero fill, so the fourth byte passes only if it is written.
  p.fill(0xAA);
  FillReliefScreenPalette(p.data());
  const struct {
    int index, blue, green, red;
  } cases[] = {{0, 0, 0, 0},      {1, 33, 33, 33},      {127, 159, 159, 159},
               {128, 32, 32, 64}, {254, 158, 158, 190}, {255, 0, 0, 255}};
  for (const auto& c : cases) {
    const uint8_t* e = p.data() + 4 * c.index;
    EXPECT_EQ(e[0], c.blue) << c.index;
    EXPECT_EQ(e[1], c.green) << c.index;
    EXPECT_EQ(e[2], c.red) << c.index;
    EXPECT_EQ(e[3], 0) << c.index;
  }
}
