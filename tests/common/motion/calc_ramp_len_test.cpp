#include "common/motion/calc_ramp_len.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"

namespace {

TEST(CalcRampLenTest, RampGrowsWithTheFeedInSteps500AndStaysWithinItsBounds) {
  TOptions o;
  o.StepX = 1600;
  o.HStep = 0;  // X step 1600: a quarter of it is 400 um
  o.AccLaserMmSec2 = 1000;
  o.AccLaserEmergMmSec2 = 4000;
  const struct {
    int Feed;
    bool Emerg;
    int Expected;
  } cases[] = {
      {6000, false, 10000},    // 100 mm/s: 10000 - 400, rounded up
      {6000, true, 2500},      // 2500 - 400 = 2100, rounded up
      {600, false, 2000},      // 100 - 400: at most 500 gives 2000
      {2400, false, 2000},     // 1600 - 400 = 1200, rounded up to 1500: below 2000
      {0, false, 2000},
      {600000, false, 2500000},  // capped at 25000 X steps
  };
  for (const auto& c : cases)
    EXPECT_EQ(CalcRampLen(c.Feed, c.Emerg, o), c.Expected) << c.Feed << " " << c.Emerg;
  o.AccLaserMmSec2 = 0;
  EXPECT_EQ(CalcRampLen(6000, false, o), 2000);
}

}  // namespace
