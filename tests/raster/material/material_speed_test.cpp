#include "raster/material/material_speed.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "support/fake_main_frame.h"
#include "common/units_fixture.h"

namespace {

// Family K board, X step 1600 with divider code 3 (200 units), the default frequency list
// 800.0 .. 200.0 Hz with threshold 400 Hz, references 300 and 800 Hz.
TOptions ImpactOptions() {
  TOptions o;
  o.BoardIC = 0;
  o.DriveIC = 0;
  o.StepX = 1600;
  o.HStep = 0x3233;
  o.VMax = 10801;
  o.FMax = 8010;
  o.IsLaserEngrave = 0;
  o.SetDefaultFopt();
  return o;
}

TMaterial Material(int method, int step, int turbo = 0) {
  TMaterial m;
  m.MtMode = method;
  m.CpStep = step;
  m.IsTurbo = turbo;
  return m;
}

class MaterialSpeedTest : public UnitsGlobalsTest {
 protected:
  TOptions o_ = ImpactOptions();
};

TEST_F(MaterialSpeedTest, SetFeedKeepsTheFeedBetween150AndTheHighestFeed) {
  TMaterial m = Material(MT_DOT, 4800);
  o_.VMax = 100;
  m.SetFeed(100, o_);
  EXPECT_EQ(m.V, 150);  // even above the highest feed
  EXPECT_EQ(m.F, 83);
  o_.VMax = 10801;
  m.SetFeed(20000, o_);
  EXPECT_EQ(m.V, 10801);
  EXPECT_EQ(m.F, 6001);
  m.SetFeed(5000, o_);
  EXPECT_EQ(m.V, 5000);
  EXPECT_EQ(m.F, 2778);

  TMaterial vec = Material(MT_VECTOR, 4800);
  vec.SetFeed(5000, o_);
  EXPECT_EQ(vec.V, 0);
  EXPECT_EQ(vec.F, 0);
}

TEST_F(MaterialSpeedTest, MaxFreqOfAnImpactHead) {
  struct Case {
    int method, step, turbo, fmax, vmax, shift;
    bool withOptions;
    int freq;
  };
  const Case cases[] = {
      {MT_DOT, 4800, 0, 8010, 10801, 0, false, 4000},
      {MT_DOT, 4800, 1, 8010, 10801, 0, false, 8010},
      {MT_AMPLITUDE, 4800, 1, 8010, 10801, 0, false, 8010},
      {MT_COMBINED, 4800, 0, 8010, 10801, 0, false, 20000},
      // The threshold, under the feed (6001) and period (11111) limits, on the list.
      {MT_DOT, 4800, 0, 8010, 10801, 0, true, 4000},
      // Turbo: the feed limit 6001, snapped to 6000.
      {MT_DOT, 4800, 1, 8010, 10801, 0, true, 6000},
      // Combined: the feed limit, not snapped.
      {MT_COMBINED, 4800, 0, 8010, 10801, 0, true, 6001},
      // FMax 4900 snapped down to 4800.
      {MT_DOT, 4800, 1, 4900, 40000, 0, true, 4800},
      // The shortest X period: 24000 × 200 × 10000 / (900 × 12800) = 4167, snapped to 4000.
      {MT_DOT, 12800, 1, 8010, 40000, 0, true, 4000},
      // The tool's divider doubles the period limit: FMax 8010 holds, snapped to 8000.
      {MT_DOT, 12800, 1, 8010, 40000, 1, true, 8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << " " << c.step << " " << c.turbo << " " << c.fmax
                                    << " " << c.vmax << " " << c.withOptions);
    o_.FMax = c.fmax;
    o_.VMax = c.vmax;
    gToolShiftDiff[AXIS_X] = c.shift;
    const TMaterial m = Material(c.method, c.step, c.turbo);
    EXPECT_EQ(m.GetMaxFreq(c.withOptions ? &o_ : nullptr), c.freq);
  }
}

TEST_F(MaterialSpeedTest, MaxFreqOfALaserHeadIsOneStepPerShortestPeriod) {
  TFakeMainFrame frame;
  XOptions.IsLaserEngrave = 1;
  XOptions.BoardIC = 0;
  const TMaterial m = Material(MT_DOT, 4800);
  EXPECT_EQ(m.GetMaxFreq(&o_), 11111);       // 24000 × 200 × 10000 / (900 × 4800)
  EXPECT_EQ(m.GetMaxFreq(nullptr), 266667);  // 1000 / 0.0375 ms × 10
  gToolShiftDiff[AXIS_X] = 1;
  EXPECT_EQ(m.GetMaxFreq(&o_), 22222);
  gToolShiftDiff[AXIS_X] = 0;
  XOptions.BoardIC = 1;
  EXPECT_EQ(m.GetMaxFreq(&o_), 41667);  // 25000 × 200 × 10000 / (250 × 4800)
  EXPECT_EQ(m.GetMaxFreq(nullptr), 1000000);
}

TEST_F(MaterialSpeedTest, MinFreqIsOneStepPerLongestPeriod) {
  TMaterial m = Material(MT_DOT, 4800);
  // 24000 × 1600 × 10000 / (1920000 × 4800) = 41.7
  EXPECT_EQ(m.GetMinFreq(), 42);
  gToolShiftDiff[AXIS_X] = 2;
  EXPECT_EQ(m.GetMinFreq(), 168);
  // A negative difference narrows instead of shifting by a wrapped count.
  gToolShiftDiff[AXIS_X] = -1;
  EXPECT_EQ(m.GetMinFreq(), 21);
  gToolShiftDiff[AXIS_X] = 0;

  TFakeMainFrame frame;
  XOptions.BoardIC = 1;
  XOptions.StepX = 1600;
  XOptions.HStep = 0x4343;  // X step 200
  EXPECT_EQ(m.GetMinFreq(), 5);
  m.CpStep = 160;
  EXPECT_EQ(m.GetMinFreq(), 156);
}

TEST_F(MaterialSpeedTest, SnapToFoptTakesTheHighestListedFrequencyWithinOne) {
  struct Case {
    int method, turbo, freq, snapped;
  };
  const Case cases[] = {
      {MT_DOT, 0, 5000, 4000},  // above the threshold without turbo
      {MT_DOT, 0, 3999, 4000},  // 1 above is allowed
      {MT_DOT, 0, 3998, 3750},       {MT_DOT, 0, 2001, 2000},
      {MT_DOT, 0, 1000, 1000},  // below the list
      {MT_DOT, 1, 7600, 7500},       {MT_DOT, 1, 9000, 8000},
      {MT_AMPLITUDE, 1, 4799, 4800}, {MT_COMBINED, 0, 3998, 3998},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << " " << c.turbo << " " << c.freq);
    EXPECT_EQ(SnapToFopt(c.freq, Material(c.method, 4800, c.turbo), o_), c.snapped);
  }
  // When every listed frequency is above the threshold the search starts at the top again.
  o_.Fopt.fill(0);
  o_.Fopt[0] = 8000;
  o_.Fopt[1] = 7000;
  o_.FoptCount = 2;
  EXPECT_EQ(SnapToFopt(7500, Material(MT_DOT, 4800), o_), 7000);
}

TEST_F(MaterialSpeedTest, QuantizeSpeedFindsTheNextTimerPeriod) {
  TMaterial m = Material(MT_DOT, 4800);
  // Wanted 9000 is lowered to the highest frequency 4000: period 2500 gives 7200 mm/min.
  m.QuantizeSpeed(9000, o_);
  EXPECT_EQ(m.F, 4000);
  EXPECT_EQ(m.V, 7200);

  // Period 3617 (from 414.7 Hz at step 3200): 4977 mm/min in single precision, 4976 in double.
  TMaterial t = Material(MT_DOT, 3200, 1);
  t.QuantizeSpeed(4147, o_);
  EXPECT_EQ(t.F, 4147);
  EXPECT_EQ(t.V, 4977);

  TMaterial vec = Material(MT_VECTOR, 3200);
  vec.QuantizeSpeed(4147, o_);
  EXPECT_EQ(vec.F, 0);
  EXPECT_EQ(vec.V, 0);
}

TEST_F(MaterialSpeedTest, QuantizeSpeedGivesUpAfter1500PeriodsKeepingTheLast) {
  // Combined method on an impact head: the feed may not pass 10801, but 2000 Hz at X step
  // 1600 starts at period 4000 (36000 mm/min) and needs more than 9000 periods more.
  o_.HStep = 0x3230;
  o_.VMax = 40000;
  TMaterial m = Material(MT_COMBINED, 4800);
  ASSERT_EQ(m.GetMaxFreq(&o_), 20000);
  m.QuantizeSpeed(20000, o_);
  // Period 4000 + 1499: round(24000 × 1600 × 60 / (5499 × 16)), round(… × 10000 / (5499 × 4800)).
  EXPECT_EQ(m.V, 26187);
  EXPECT_EQ(m.F, 14548);
}

TEST_F(MaterialSpeedTest, ClampSpeedNormalisesOnlyWhatIsOutOfLimits) {
  struct Case {
    int f, v;
    bool changed;
    int fAfter, vAfter;
  };
  const Case cases[] = {
      // Between the threshold and FMax without turbo: the highest listed frequency at or
      // below the threshold, with its feed.
      {6000, 10800, true, 4000, 7200},
      {10, 18, true, 4000, 7200},       // below the lowest frequency (42)
      {3000, 5400, false, 3000, 5400},  // within the limits
      {3000, 100, false, 3000, 100},    // the feed is not checked against the frequency
      {3000, 11000, true, 4000, 7200},  // feed above the highest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.f << " " << c.v);
    TMaterial m = Material(MT_DOT, 4800);
    m.F = c.f;
    m.V = c.v;
    EXPECT_EQ(m.ClampSpeed(o_), c.changed);
    EXPECT_EQ(m.F, c.fAfter);
    EXPECT_EQ(m.V, c.vAfter);
    EXPECT_FALSE(m.ClampSpeed(o_));  // stable once normalised
  }
  TMaterial vec = Material(MT_VECTOR, 4800);
  vec.F = 99999;
  EXPECT_FALSE(vec.ClampSpeed(o_));
  EXPECT_EQ(vec.F, 99999);
}

TEST_F(MaterialSpeedTest, NormSpeedOfALaserLimitsTheFeed) {
  TFakeMainFrame frame;
  XOptions.IsLaserEngrave = 1;
  o_.LaserType = 0;
  o_.LaserVMax = 3000;
  o_.AccLaserMmSec2 = 10000;
  const int vmax = o_.GetMaxSpeed();
  ASSERT_GT(vmax, 150);
  ASSERT_LE(vmax, 3000);
  TMaterial m = Material(MT_DOT, 3200);
  m.V = 9000;
  m.NormSpeed(o_);
  EXPECT_EQ(m.V, vmax);
  EXPECT_EQ(m.F, FeedToFreq(vmax, 3200));
  m.V = 100;
  m.NormSpeed(o_);
  EXPECT_EQ(m.V, 100);
  EXPECT_EQ(m.F, 83);
}

TEST_F(MaterialSpeedTest, ApplyFreqLimitLowersToTheRangesReference) {
  struct Case {
    int turbo, refLow, refHigh, f, fAfter, vAfter;
  };
  const Case cases[] = {
      {0, 3000, 8000, 3500, 3000, 5400},
      {1, 3000, 8000, 8000, 8000, 14400},  // not above the reference
      {1, 3000, 7000, 7500, 7000, 12600},
      {0, 0, 8000, 3500, 3500, 6300},  // no reference: the feed is still recomputed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.turbo << " " << c.f);
    o_.FoptRefLow = c.refLow;
    o_.FoptRefHigh = c.refHigh;
    TMaterial m = Material(MT_DOT, 4800, c.turbo);
    m.F = c.f;
    m.V = 1;
    m.ApplyFreqLimit(o_);
    EXPECT_EQ(m.F, c.fAfter);
    EXPECT_EQ(m.V, c.vAfter);
  }
  TFakeMainFrame frame;
  XOptions.IsLaserEngrave = 1;
  TMaterial laser = Material(MT_DOT, 4800);
  laser.F = 3500;
  laser.V = 1;
  laser.ApplyFreqLimit(o_);
  EXPECT_EQ(laser.F, 3500);
  EXPECT_EQ(laser.V, 1);
}

}  // namespace
