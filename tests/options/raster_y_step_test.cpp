// The raster Y step of accepted options, and when a power source counts as changed.

#include "options/raster_y_step.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "options/cfg_group_defaults.h"
#include "options/power_source_change.h"

namespace {

struct TRasterYCase {
  int StepY, HStep, HStepImpact, HStepLaser, Laser, Expected;
};

TEST(RasterYStepTest, TheYStepAfterItsDividerWidenedByTheToolsDifference) {
  const TRasterYCase cases[] = {
      {480, 0x0000, 0x0000, 0x0000, 0, 480},  // no divider
      {480, 0x0010, 0x0000, 0x0000, 0, 480},  // Y / 2 on the motor, the needle at full step
      {480, 0x0010, 0x0010, 0x0000, 0, 240},  // the needle at Y / 2 too
      {480, 0x0020, 0x0010, 0x0000, 0, 240},  // Y / 4, needle at / 2
      {480, 0x0020, 0x0000, 0x0020, 1, 120},  // the laser's word counts while lasering
      {480, 0x0020, 0x0020, 0x0000, 1, 480},  // ... and the needle's does not
      {480, 0x0020, 0x0030, 0x0000, 0, 120},  // a finer tool word than the motor's changes nothing
  };
  for (const TRasterYCase& c : cases) {
    TOptions o;
    o.StepY = c.StepY;
    o.HStep = c.HStep;
    o.HStepImpact = c.HStepImpact;
    o.HStepLaser = c.HStepLaser;
    o.IsLaserEngrave = c.Laser;
    EXPECT_EQ(RasterYStep(o), c.Expected) << std::hex << c.HStep << " " << c.HStepImpact;
  }
}

struct TPowerCase {
  int OpeningPwr, Pwr;
  int32_t Word0;
  bool Taken, Expected;
};

TEST(PowerSourceChangeTest, AChangedClassOrATakenSetupWithThePowerMark) {
  const TPowerCase cases[] = {
      {0, 0, 0, false, false},
      {0, 1, 0, false, true},
      {2, 1, 0, true, true},
      {1, 1, DIF_POWER, true, true},
      {1, 1, DIF_POWER, false, false},  // marked but the user kept the program's settings
      {1, 1, DIF_STEP_Y | DIF_UNITS, true, false},
  };
  for (const TPowerCase& c : cases)
    EXPECT_EQ(IsPowerSourceChange(c.OpeningPwr, c.Pwr, c.Word0, c.Taken), c.Expected)
        << c.OpeningPwr << " " << c.Pwr << " " << c.Word0 << " " << c.Taken;
}

}  // namespace
