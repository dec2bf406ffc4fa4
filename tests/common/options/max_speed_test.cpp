/*
 * Checks GetMaxSpeed: a laser speed is expected when a main frame exists and the global XOptions
 * engraves by laser, and VMax in the other cases tried.
 */
#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/motion/step_dividers.h"
#include "support/fake_main_frame.h"

namespace {

class MaxSpeed : public testing::Test {
 protected:
  MaxSpeed() {
    gToolShiftDiff = {};
    o.StepX = 1600;
    o.HStep = 0x3230;
    o.VMax = 9000;
    o.LaserVMax = 30000;
    o.LaserVMaxDiode = 12000;
  }
  // Puts back the global record that the tests change.
  ~MaxSpeed() override { XOptions = TOptions(); }
  TOptions o;
};

TEST_F(MaxSpeed, ImpactSpeedWithoutAMainFrame) {
  XOptions.IsLaserEngrave = 1;
  o.IsLaserEngrave = 1;
  EXPECT_EQ(o.GetMaxSpeed(), 9000);
}

TEST_F(MaxSpeed, ImpactSpeedWhileTheOptionsInForceEngraveByNeedle) {
  TFakeMainFrame frame;
  XOptions.IsLaserEngrave = 0;
  o.IsLaserEngrave = 1;
  EXPECT_EQ(o.GetMaxSpeed(), 9000);
}

TEST_F(MaxSpeed, LaserSpeedLimitedByWhatTheAccelerationReaches) {
  TFakeMainFrame frame;
  XOptions.IsLaserEngrave = 1;
  struct TCase {
    int LaserType, Accel, Speed;
  };
  // Type 0 is capped by LaserVMax and type 1 by LaserVMaxDiode; below the cap, speed grows roughly
  // with the square root of acceleration: 4242 at 1, 13415 at 10.
  const TCase cases[] = {
      {0, 100, 30000}, {0, 10, 13415}, {1, 100, 12000}, {1, 10, 12000}, {1, 1, 4242},
  };
  for (const TCase& c : cases) {
    o.LaserType = c.LaserType;
    o.AccLaserMmSec2 = c.Accel;
    EXPECT_EQ(o.GetMaxSpeed(), c.Speed) << c.LaserType << ", " << c.Accel;
  }
}

}  // namespace
