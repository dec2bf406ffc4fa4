/*
 * Clicks the arrows of the tones panel through SpinTonesValue and reads the outcome from the
 * layer's material or from gTonesState. Most tests first bring the material to a known value,
 * either directly or with ApplyToLayer, and then click. The current tone level in gTonesState
 * picks the amplitude entry that is edited, so it is set before the amplitude is applied.
 */
#include "materials/tones/tones_spin.h"

#include <gtest/gtest.h>

#include "materials/tones/freq_steps.h"
#include "materials/tones_apply_env.h"
#include "raster/material/material_step.h"

namespace {

using TonesSpin = TTonesApplyTest;

TEST_F(TonesSpin, AmplitudeAtLevelZeroGoesBetweenNoDotAndTheLowestValue) {
  gTonesState.CurToneLevel = 0;
  ApplyToLayer(TC_AMP, 1, 0, 0.0);
  ASSERT_EQ((*Mat().AC_A.Table)[0], 0);
  SpinTonesValue(TS_AMP, true, false);
  EXPECT_EQ((*Mat().AC_A.Table)[0], 1000) << "1.000, the lowest amplitude";
  SpinTonesValue(TS_AMP, false, false);
  EXPECT_EQ((*Mat().AC_A.Table)[0], 0) << "no dot again";
}

TEST_F(TonesSpin, AmplitudeAtTheTopLevelStepsByTheGrid) {
  gTonesState.CurToneLevel = 255;
  // 5.55 is stored as 5550. A plain click goes to the next multiple of 100, 5600; Ctrl adds 10;
  // the plain click down from 5610 returns to 5600.
  ApplyToLayer(TC_AMP, 1, 0, 5.55);
  SpinTonesValue(TS_AMP, true, false);
  EXPECT_EQ((*Mat().AC_A.Table)[255], 5600);
  SpinTonesValue(TS_AMP, true, true);
  EXPECT_EQ((*Mat().AC_A.Table)[255], 5610);
  SpinTonesValue(TS_AMP, false, false);
  EXPECT_EQ((*Mat().AC_A.Table)[255], 5600);
}

TEST_F(TonesSpin, FrequencyUpLandsOnTheTopOfTheNextClassAndStaysAtTheMaximum) {
  Mat().CpStep = 4800;
  Mat().IsTurbo = 1;
  // The frequency is given in Hz but held in tenths, hence the division by 10 below. Clicks are
  // judged by the timer period, because neighbouring frequencies can share one: a step from 300.1
  // to 300.2 Hz would leave it at 1666.
  ApplyToLayer(TC_FREQ, 1, 0, 300.0);
  const int x = GetXStepUnit();
  ASSERT_EQ(FreqPeriod(Mat().F, 4800, x), 1667);
  // 300.1 and 300.2 Hz share the next period: the step goes to 300.2 Hz.
  EXPECT_DOUBLE_EQ(StepFrequency(Mat().F / 10.0, false, false), 300.2);
  // StepFrequency has changed the material as well as returning the value: the period was 1667
  // before the call.
  EXPECT_EQ(FreqPeriod(Mat().F, 4800, x), 1666);
  SpinTonesValue(TS_FREQ, true, false);
  EXPECT_EQ(FreqPeriod(Mat().F, 4800, x), 1665) << "every click one class on";
  SpinTonesValue(TS_FREQ, false, false);
  EXPECT_EQ(FreqPeriod(Mat().F, 4800, x), 1666);

  const int hi = Mat().GetMaxFreq(&XOptions);
  ApplyToLayer(TC_FREQ, 1, 0, hi / 10.0);
  // The stored value is read back, so the test asks only that a further click leaves it alone, not
  // that it equals hi.
  const int atMax = Mat().F;
  SpinTonesValue(TS_FREQ, true, false);
  EXPECT_EQ(Mat().F, atMax);
}

TEST_F(TonesSpin, FeedStepsTheFrequencyUntilTheFeedChangesOrByHundredsWithCtrl) {
  Mat().CpStep = 1600;
  Mat().NormSpeed(XOptions);
  ApplyToLayer(TC_FREQ, 1, 0, 200.0);
  const int v0 = Mat().V;
  SpinTonesValue(TS_FEED, false, false);
  // Only the direction is checked here, because a plain click moves the frequency and the feed
  // follows from it.
  EXPECT_LT(Mat().V, v0);
  const int v1 = Mat().V;
  SpinTonesValue(TS_FEED, true, false);
  EXPECT_GT(Mat().V, v1);

  // With this option the test sets the feed directly. Ctrl goes to multiples of 200, so up and
  // down from 1234 gives 1400 and then 1200, not the starting value.
  XOptions.IsLaserEngrave = 1;
  Mat().V = 1234;
  SpinTonesValue(TS_FEED, true, true);
  EXPECT_EQ(Mat().V, 1400);
  SpinTonesValue(TS_FEED, false, true);
  EXPECT_EQ(Mat().V, 1200);
}

TEST_F(TonesSpin, StepClearanceAndLevel) {
  Mat().CpStep = 1600;
  SpinTonesValue(TS_STEP, true, false);
  EXPECT_EQ(Mat().CpStep, 1700) << "one Y motor step";
  // At either end of the range, 12800 or 200, a click leaves the step as it is.
  Mat().CpStep = 12800;
  SpinTonesValue(TS_STEP, true, false);
  EXPECT_EQ(Mat().CpStep, 12800);
  Mat().CpStep = 200;
  SpinTonesValue(TS_STEP, false, false);
  EXPECT_EQ(Mat().CpStep, 200) << "the least step on the grid of 100";

  // Clearance moves by 10 and stays within 0..6000.
  Mat().ZClrnce = 350;
  SpinTonesValue(TS_CLRNCE, true, false);
  EXPECT_EQ(Mat().ZClrnce, 360);
  Mat().ZClrnce = 6000;
  SpinTonesValue(TS_CLRNCE, true, false);
  EXPECT_EQ(Mat().ZClrnce, 6000);
  Mat().ZClrnce = 0;
  SpinTonesValue(TS_CLRNCE, false, false);
  EXPECT_EQ(Mat().ZClrnce, 0);

  gTonesState.CurToneLevel = 7;
  SpinTonesValue(TS_LEVEL, true, false);
  EXPECT_EQ(gTonesState.CurToneLevel, 8);
  // Ctrl jumps between the handles, so 8 goes to 255, and the way down stops at 1 before it could
  // reach 0.
  SpinTonesValue(TS_LEVEL, true, true);
  EXPECT_EQ(gTonesState.CurToneLevel, 255);
  SpinTonesValue(TS_LEVEL, false, true);
  EXPECT_EQ(gTonesState.CurToneLevel, 1);
}

}  // namespace
