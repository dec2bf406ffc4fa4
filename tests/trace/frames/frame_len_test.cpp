#include <gtest/gtest.h>

#include <cmath>

#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "trace/frames/frame_list.h"

namespace {

TFrame MoveBy(int32_t dx, int32_t dy, int32_t dz) {
  TFrame f{};
  f.kind = FRM_MOVE;
  f.dx = dx;
  f.dy = dy;
  f.dz = dz;
  return f;
}

TEST(FrameLen, WithoutAMainFrameTheFixedSteps) {
  ASSERT_EQ(gMainFrame, nullptr);
  // 1600 and 800 units a step: 0.1 mm on X, 0.05 mm on Y; Z does not count.
  const struct {
    int32_t dx, dy, dz;
    double mm;
  } cases[] = {{0, 0, 0, 0},    {30, 0, 0, 3},    {0, -80, 0, 4},
               {30, 80, 99, 5}, {-30, -80, 0, 5}, {0, 0, 1000, 0}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(GetFrameLenMm(MoveBy(c.dx, c.dy, c.dz)), c.mm) << c.dx << " " << c.dy;
  }
}

TEST(FrameLen, YCountsOnTheCylinderSurface) {
  TOptionsGuard guard;
  TFakeMainFrame frame;
  XOptions.StepX = 1600;
  XOptions.StepY = 1600;
  XOptions.HStep = 0;
  XOptions.IsCylMode = 0;
  const double flat = GetFrameLenMm(MoveBy(0, 100, 0));
  EXPECT_DOUBLE_EQ(flat, 10.0);
  XOptions.IsCylMode = 1;
  // A fine rotary step on a thin cylinder: a Y step counts for at most 255 rotary steps.
  XOptions.YStepsRound = 360000;
  XOptions.CylDiam = 2;
  const double round = GetFrameLenMm(MoveBy(0, 100, 0));
  EXPECT_DOUBLE_EQ(round, std::fabs(StepsToMm(100, 1)));
  EXPECT_NE(round, flat);
  EXPECT_DOUBLE_EQ(GetFrameLenMm(MoveBy(40, 0, 0)), 4.0);
}

}  // namespace
