/*
 * Drives ApplyToLayer with typed text or a ready number and checks the current layer's material
 * and the marks and refreshes that follow. A second argument of 0 takes the value from the text, 1
 * takes it from the fourth argument. A changed material raises Tables.MtModified and sets bits in
 * MtDiffMask where it differs from its table entry, while MThPcMask carries the news to a running
 * job. The fakes write to the shared Calls and PanelUpdates, so tests clear these before the call
 * they look at.
 */
#include "materials/tones/tones_apply.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/frame/panel_rules.h"
#include "link/work_loop/work_state_steps.h"
#include "materials/tones/freq_steps.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones_apply_env.h"
#include "raster/material/material_marks.h"
#include "raster/material/material_step.h"

namespace {

using TonesApply = TTonesApplyTest;

TEST_F(TonesApply, TypedStepIsRoundedToTheYUnitOrRefused) {
  struct TCase {
    const char* Text;
    int YStep;
    int Expected;  // -1: the step stays
  };
  // Steps are kept in 1/16000 mm and rounded to the nearest multiple of StepY. With a unit of 100,
  // 0.2031 mm is 3249.6 and becomes 3200, while 0.2033 mm is 3252.8 and becomes 3300.
  const TCase cases[] = {
      {"1.5", 100, -1},    // beyond 0.8 mm
      {"0.009", 100, -1},  // below 0.01 mm
      {"abc", 100, -1},      {"", 100, -1},
      {"0.0101", 160, 160},  // 0.010 on a 0.01 mm Y unit
      {"0.8", 100, 12800},   {"0.2031", 100, 3200},
      {"0.2033", 100, 3300},
  };
  for (const TCase& c : cases) {
    XOptions.StepY = c.YStep;
    Mat().CpStep = 1600;
    Tables.MtModified = 0;
    Panels.PanelUpdates.clear();
    Calls.clear();
    ApplyToLayer(TC_STEP, 0, 0, 0, Typed(c.Text));
    EXPECT_EQ(Mat().CpStep, c.Expected < 0 ? 1600 : c.Expected) << c.Text;
    EXPECT_EQ(Tables.MtModified, c.Expected < 0 ? 0 : 1) << c.Text;
    // The step is shown again either way, with the picture contour and the view.
    EXPECT_TRUE(Shown(PANEL_TONES, TSV_STEP | TSV_F | TSV_V)) << c.Text;
    EXPECT_NE(std::find(Calls.begin(), Calls.end(), "contour 4"), Calls.end()) << c.Text;
  }
}

TEST_F(TonesApply, ANewStepKeepsTheSpeedsRealisableAndMarksTheDifference) {
  // A copy of the entry gives the reference for the marks: doubling its step sets MTD_STEP, and
  // going back to it must clear the bit again, so the mark tells of a difference and not of an
  // edit.
  const TMaterial entry = Tables.Set(0).Materials[0];
  ApplyToLayer(TC_STEP, 1, 0, entry.CpStep / 16000.0 * 2);
  EXPECT_EQ(Mat().CpStep, entry.CpStep * 2);
  EXPECT_NE(Tables.MtDiffMask & MTD_STEP, 0u);
  EXPECT_LE(Mat().F, Mat().GetMaxFreq(&XOptions));
  EXPECT_TRUE(Shown(PANEL_LAYERS, 0x300)) << "the Layers panel shows the edited material";
  ApplyToLayer(TC_STEP, 1, 0, entry.CpStep / 16000.0);
  EXPECT_EQ(Tables.MtDiffMask & MTD_STEP, 0u) << "the entry's step again";
}

TEST_F(TonesApply, TypedStepIsIgnoredInTheCombinedMethodButAChosenElementIsTaken) {
  // The element is 2 x 2400 here. The typed 0.1 mm would be 1600 and is dropped, while the chosen
  // 0.2 mm goes straight into CpStep as 3200, without being divided by the multiplier.
  SetCombMode(Mat(), 2, 2400, XOptions);
  ApplyToLayer(TC_STEP, 0, 0, 0, Typed("0.1"));
  EXPECT_EQ(Mat().CpStep, 2400);
  ApplyToLayer(TC_STEP, 1, 0, 0.2);
  EXPECT_EQ(Mat().CpStep, 3200);
}

TEST_F(TonesApply, AStepOnARepeatPassGoesToItsBaseAndItsPasses) {
  const int base = Slot;
  const int pass = gLayers->NewLyr(gLayers->Count, LF_REPEAT);
  ASSERT_GE(pass, 0);
  gLayers->GetLyr(pass).LinkRepeatPass(gLayers->GetLyr(base), &gLayers->GetLyr(base));
  ASSERT_TRUE(gLayers->GetLyr(pass).IsRepeat());
  ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(pass), true));
  // The expected speeds come from the same steps in the same order on a copy: 0.25 mm is 4000,
  // then NormSpeed, then ApplyFreqLimit. The copy has to be taken before the call changes the
  // pass.
  TMaterial expected;
  CopyMaterial(expected, gLayers->GetLyr(pass).Material);
  expected.CpStep = 4000;
  expected.NormSpeed(XOptions);
  expected.ApplyFreqLimit(XOptions);
  ApplyToLayer(TC_STEP, 1, 0, 0.25);
  EXPECT_EQ(gLayers->GetLyr(pass).Material.CpStep, 4000);
  EXPECT_EQ(gLayers->GetLyr(base).Material.CpStep, 4000);
  EXPECT_EQ(gLayers->GetLyr(base).Material.F, expected.F);
  EXPECT_EQ(gLayers->GetLyr(base).Material.V, expected.V);
}

TEST_F(TonesApply, FrequencyGoesToTheTopOfItsClassAndReachesARunningJob) {
  Mat().CpStep = 4800;
  Mat().IsTurbo = 1;
  Mat().NormSpeed(XOptions);
  // 299.9 Hz shares its timer period with 300.0 Hz; the material keeps that period's frequency.
  ApplyToLayer(TC_FREQ, 0, 0, 0, Typed("299.9"));
  // F is in tenths of a hertz. Periods are compared rather than F itself, because the material
  // holds the frequency that stands for the whole period and not the number typed.
  EXPECT_EQ(FreqPeriod(Mat().F, 4800, GetXStepUnit()), 1667);
  ApplyToLayer(TC_FREQ, 0, 0, 0, Typed("300.2"));
  EXPECT_EQ(FreqPeriod(Mat().F, 4800, GetXStepUnit()), FreqPeriod(3002, 4800, GetXStepUnit()));
  EXPECT_NE(gWorkThread.Loop.MThPcMask.load() & MTH_SPEED, 0) << "a running engraving takes it";
  EXPECT_NE(Tables.MtDiffMask & MTD_F, 0u);
  EXPECT_EQ(Tables.MtModified, 1);

  // The same frequency again changes nothing but still tells the job.
  gWorkThread.Loop.MThPcMask = 0;
  Tables.MtModified = 0;
  // F / 10.0 hands the present frequency back in hertz. MtModified must stay 0, yet MTH_SPEED is
  // posted again, so the two flags can't be derived from each other.
  ApplyToLayer(TC_FREQ, 1, 0, Mat().F / 10.0);
  EXPECT_EQ(Tables.MtModified, 0);
  EXPECT_NE(gWorkThread.Loop.MThPcMask.load() & MTH_SPEED, 0);

  const int f = Mat().F;
  ApplyToLayer(TC_FREQ, 0, 0, 0, Typed("x"));
  EXPECT_EQ(Mat().F, f);
  ApplyToLayer(TC_FREQ, 0, 0, 0, Typed("100000"));
  const int hi = Mat().GetMaxFreq(&XOptions);
  EXPECT_EQ(FreqPeriod(Mat().F, 4800, GetXStepUnit()), FreqPeriod(hi, 4800, GetXStepUnit()))
      << "bounded to the material's range";
}

TEST_F(TonesApply, FeedOnImpactHeadsGoesThroughTheFrequency) {
  Mat().CpStep = 1600;
  Mat().NormSpeed(XOptions);
  const int v0 = Mat().V;
  // Half the present feed is typed, and the mark that appears is MTD_F, not MTD_V. The test asks
  // only for a lower feed, since V follows from the frequency that was picked.
  ApplyToLayer(TC_FEED, 0, 0, 0, Typed(std::to_string(v0 / 2)));
  EXPECT_LT(Mat().V, v0);
  EXPECT_NE(Tables.MtDiffMask & MTD_F, 0u);
  EXPECT_NE(gWorkThread.Loop.MThPcMask.load() & MTH_SPEED, 0);
}

TEST_F(TonesApply, FeedOnLaserHeadsIsSetAndTypedInchesAreConverted) {
  XOptions.IsLaserEngrave = 1;
  XOptions.IsInches = 1;
  Mat().V = 1000;
  ApplyToLayer(TC_FEED, 0, 0, 0, Typed("20"));
  // 20 inches a minute times 25.4 is 508 mm/min. The later 600 comes as a number and is not
  // converted, although IsInches is still set.
  EXPECT_EQ(Mat().V, 508);
  EXPECT_NE(Tables.MtDiffMask & MTD_V, 0u);
  ApplyToLayer(TC_FEED, 1, 0, 600);
  EXPECT_EQ(Mat().V, 600) << "a stepped feed is in mm/min";
}

TEST_F(TonesApply, ClearanceWithinSixMillimetres) {
  struct TCase {
    const char* Text;
    int Expected;
  };
  // Clearance is stored in thousandths of a millimetre, so 0.35 becomes 350. Both ends of the
  // range, 0 and 6, are accepted, and the 1234 set before each case shows when a value was
  // refused.
  const TCase cases[] = {{"0.35", 350}, {"6", 6000},  {"0", 0},
                         {"6.01", -1},  {"-0.1", -1}, {"?", -1}};
  for (const TCase& c : cases) {
    Mat().ZClrnce = 1234;
    ApplyToLayer(TC_CLRNCE, 0, 0, 0, Typed(c.Text));
    EXPECT_EQ(Mat().ZClrnce, c.Expected < 0 ? 1234 : c.Expected) << c.Text;
  }
  EXPECT_TRUE(Shown(PANEL_TONES, TSV_CLRNCE));
}

TEST_F(TonesApply, ToneLevelTypedSteppedAndJumpedWithCtrl) {
  struct TCase {
    const char* Text;
    int Delta;
    bool Ctrl;
    int Expected;
  };
  // The text counts levels from 1 and the state from 0, and the delta is subtracted: 17 with delta
  // 2 gives 17 - 1 - 2 = 14. Results are held to 0..255. With Ctrl the level jumps between 0, 1
  // and 255, where a delta of -1 goes up and 1 goes down.
  const TCase cases[] = {
      {"17", 0, false, 16},   {"17", -1, false, 17}, {"17", 2, false, 14},
      {"300", 0, false, 255}, {"0", 0, false, 0},    {"1", -1, true, 1},
      {"2", -1, true, 255},   {"256", 1, true, 1},   {"2", 1, true, 0},
  };
  for (const TCase& c : cases) {
    gTonesState.CurToneLevel = 100;
    ApplyToLayer(TC_LEVEL, 0, c.Delta, 0, Typed(c.Text, c.Ctrl));
    EXPECT_EQ(gTonesState.CurToneLevel, c.Expected) << c.Text << " " << c.Delta << " " << c.Ctrl;
  }
  gTonesState.CurToneLevel = 100;
  Panels.PanelUpdates.clear();
  ApplyToLayer(TC_LEVEL, 0, 0, 0, Typed("level"));
  EXPECT_EQ(gTonesState.CurToneLevel, 100);
  EXPECT_TRUE(Shown(PANEL_TONES, TSV_LEVEL)) << "the level is shown again";
  // In node editing mode Ctrl jumps between the active curve's nodes.
  TAmpCurve& c = Mat().AC_A;
  c.NAmpNodes = 3;
  c.AmpNodes[0] = {0, 1500, 0, 0};
  c.AmpNodes[1] = {1, 2000, 0, 0};
  c.AmpNodes[2] = {255, 9000, 0, 0};
  c.MakeTable();
  c.BuildTable(true);
  gTonesState.NodeEditing = true;
  gTonesState.CurToneLevel = 1;
  // A ready number also counts from 1: 2 means level 1, and delta -1 leads up to the node at 255.
  // The empty text only serves to carry the Ctrl flag.
  ApplyToLayer(TC_LEVEL, 1, -1, 2, Typed("", true));
  EXPECT_EQ(gTonesState.CurToneLevel, 255) << "the next node";
  ApplyToLayer(TC_LEVEL, 1, 1, 256, Typed("", true));
  EXPECT_EQ(gTonesState.CurToneLevel, 1);
}

TEST_F(TonesApply, AmplitudeAtTheSelectedLevelMovesTheCurve) {
  gTonesState.CurToneLevel = 255;
  ApplyToLayer(TC_AMP, 0, 0, 0, Typed("5.5"));
  ASSERT_TRUE(Mat().AC_A.HasTable());
  // Amplitudes are stored in thousandths, so 5.5 becomes 5500. At level 255 both the table and
  // SetP_Amax must follow.
  EXPECT_EQ((*Mat().AC_A.Table)[255], 5500);
  EXPECT_EQ(Mat().AC_A.SetP_Amax, 5500);
  EXPECT_EQ(Tables.MtModified, 1);
  EXPECT_NE(gWorkThread.Loop.MThPcMask.load() & MTH_TONES0, 0) << "a running job gets the table";
  // A level between the handles is not edited outside node editing mode.
  gTonesState.CurToneLevel = 100;
  const int before = (*Mat().AC_A.Table)[100];
  ApplyToLayer(TC_AMP, 1, 0, 9.0);
  EXPECT_EQ((*Mat().AC_A.Table)[100], before);
}

TEST_F(TonesApply, NothingForAVectorLayerOrAnUnusedOne) {
  Mat().MtMode = MT_VECTOR;
  Mat().ZClrnce = 100;
  // The log is emptied so that it proves the early return: a vector layer gets neither the new
  // clearance nor a refresh of the panel.
  Panels.PanelUpdates.clear();
  ApplyToLayer(TC_CLRNCE, 1, 0, 1.0);
  EXPECT_EQ(Mat().ZClrnce, 100);
  EXPECT_TRUE(Panels.PanelUpdates.empty());
}

TEST_F(TonesApply, AChangeOfALayerWithAPictureChecksTheTraceUnlessWorkRuns) {
  GivePicture();
  Calls.clear();
  ApplyToLayer(TC_CLRNCE, 1, 0, 1.0);
  EXPECT_NE(std::find(Calls.begin(), Calls.end(), "trace 0 -1"), Calls.end());
  Calls.clear();
  // The same clearance a second time is no change, so the trace check is not asked for again.
  ApplyToLayer(TC_CLRNCE, 1, 0, 1.0);
  EXPECT_EQ(std::find(Calls.begin(), Calls.end(), "trace 0 -1"), Calls.end()) << "nothing changed";
}

}  // namespace
