/*
 * Checks how a saved window rectangle is brought back onto the screens present now. One table
 * holds the saved rectangle, the screens and the expected place, and each row goes through
 * FitRectOntoScreens as plain values, so no display is needed.
 */
#include "common/frame/screen_fit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(ScreenFit, ASavedRectangleComesOntoTheScreens) {
  const TRect one{0, 0, 1280, 1000};  // 1280 x 1024 less a panel
  const TRect two{1280, 0, 3200, 1080};
  // The width from kMin to kMax does not fit in 32 bits, so that row breaks if sizes are computed
  // in int32_t.
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // A rectangle off the screen keeps its size and moves just far enough: 800 wide at 5000 goes to
  // 1280 - 800 = 480. The row over both screens covers 1280 columns of the first and 1720 of the
  // second, so the second is chosen and the rectangle is cut to its width.
  const struct {
    const char* what;
    TRect saved;
    std::vector<TRect> screens;
    TRect placed;
  } cases[] = {
      {"on the screen", {40, 30, 640, 530}, {one}, {40, 30, 640, 530}},
      {"in part on the screen", {1000, 100, 1800, 700}, {one}, {1000, 100, 1800, 700}},
      {"far off the top left", {-30000, -30000, -29000, -29200}, {one}, {0, 0, 1000, 800}},
      {"off to the right", {5000, 100, 5800, 700}, {one}, {480, 100, 1280, 700}},
      {"below", {100, 5000, 900, 5600}, {one}, {100, 400, 900, 1000}},
      {"larger than the screen", {0, 0, 40000, 40000}, {one}, {0, 0, 1280, 1000}},
      {"wider only", {-500, 100, 2000, 600}, {one}, {0, 100, 1280, 600}},
      {"every coordinate at its limit", {kMin, kMin, kMax, kMax}, {one}, {0, 0, 1280, 1000}},
      {"on the second screen", {2000, 100, 2800, 700}, {one, two}, {2000, 100, 2800, 700}},
      {"beyond the second screen", {4000, 100, 4800, 700}, {one, two}, {2400, 100, 3200, 700}},
      {"left of the first screen", {-4000, 100, -3200, 700}, {one, two}, {0, 100, 800, 700}},
      {"over both, more on the second", {-100, 0, 3000, 500}, {one, two}, {1280, 0, 3200, 500}},
      {"an empty screen is passed over", {5000, 100, 5800, 700}, {TRect{}, one}, {480, 100, 1280, 700}},
      {"no screens", {-30000, -30000, -29000, -29200}, {}, {-30000, -30000, -29000, -29200}},
      {"an empty rectangle", {500, 500, 500, 900}, {one}, {500, 500, 500, 900}},
  };
  for (const auto& c : cases) {
    const TRect got = FitRectOntoScreens(c.saved, c.screens);
    EXPECT_EQ(got, c.placed) << c.what << ": " << got.left << "," << got.top << "," << got.right
                             << "," << got.bottom;
  }
}
