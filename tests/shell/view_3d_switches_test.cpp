/*
 * Checks, for each state with at least one pass on, that a flip toggles its own pass, and that
 * switching off the only one left turns the other on: flipping the wireframe takes {1, 0} to {0,
 * 1}.
 */
#include "shell/view_3d_switches.h"

#include <gtest/gtest.h>

TEST(View3DSwitches, OnePassAlwaysStaysOn) {
  struct TCase {
    bool Wire;  // the command flips the wireframe, else the solid pass
    TViewPasses Before, After;
  };
  const TCase cases[] = {
      {true, {0, 1}, {1, 1}},  {true, {1, 1}, {0, 1}},  {true, {1, 0}, {0, 1}},
      {false, {1, 1}, {1, 0}}, {false, {0, 1}, {1, 0}}, {false, {1, 0}, {1, 1}},
  };
  for (const TCase& c : cases) {
    const TViewPasses got = c.Wire ? FlipViewWire(c.Before) : FlipViewFill(c.Before);
    EXPECT_EQ(got.Wire, c.After.Wire) << c.Wire << c.Before.Wire << c.Before.Fill;
    EXPECT_EQ(got.Fill, c.After.Fill) << c.Wire << c.Before.Wire << c.Before.Fill;
  }
}
