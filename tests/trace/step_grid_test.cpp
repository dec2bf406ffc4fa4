#include "trace/step_grid.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"

namespace {

TEST(StepGridTest, CoordinatesSnapToTheToolsCoarserDivider) {
  TFakeMainFrame frame;
  TOptions o;
  o.HStep = 0x0012;        // X code 2, Y code 1
  o.HStepImpact = 0x0010;  // X code 0: a grid of 4 steps on X; Y the same code
  o.HStepLaser = 0x0001;   // X 1, Y 0: grids of 2 on X and Y
  const struct { int In, Out; } x[] = {{5, 4}, {6, 8}, {7, 8}, {8, 8}, {-5, -4}, {-6, -8}, {0, 0}};
  for (const auto& c : x) EXPECT_EQ(SnapToStepGrid(c.In, 0, o), c.Out) << c.In;
  EXPECT_EQ(SnapToStepGrid(5, 1, o), 5);
  o.IsLaserEngrave = 1;
  EXPECT_EQ(SnapToStepGrid(5, 0, o), 6);
  EXPECT_EQ(SnapToStepGrid(5, 1, o), 6);
}

TEST(StepGridTest, AHalfGridRoundsAwayFromZero) {
  TFakeMainFrame frame;
  TOptions o;
  o.HStep = 0x0002;  // X code 2 against the tool's 0: a grid of 4
  o.HStepImpact = 0;
  const struct {
    int In, Out;
  } cases[] = {{-3, -4}, {-1, 0}, {2, 4}, {-2, -4}, {1, 0}, {3, 4}, {-6, -8}, {6, 8}};
  for (const auto& c : cases) EXPECT_EQ(SnapToStepGrid(c.In, 0, o), c.Out) << c.In;
}

TEST(StepGridTest, OnlyWhileEngravingWithAMainFrame) {
  TOptions o;
  o.HStep = 0x0002;
  o.HStepImpact = 0;
  // Without a main frame nothing snaps.
  EXPECT_EQ(SnapToStepGrid(-3, 0, o), -3);
  TFakeMainFrame frame;
  const struct { int Mode, Out; } cases[] = {{MD_ENGRAVE, -4}, {MD_SURF, -3}, {MD_MILL, -3}};
  for (const auto& c : cases) {
    o.Mode = c.Mode;
    EXPECT_EQ(SnapToStepGrid(-3, 0, o), c.Out) << c.Mode;
  }
}

}  // namespace
