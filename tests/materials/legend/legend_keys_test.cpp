// The legend's keys: choosing the active field, stepping its value and writing it into the
// current layer's material.

#include "materials/legend/legend_keys.h"

#include <gtest/gtest.h>

#include "link/work_loop/work_state_steps.h"
#include "materials/legend/legend_select.h"
#include "materials/legend/legend_test_env.h"
#include "materials/tones/freq_steps.h"

namespace {

using LegendKeys = TLegendTest;

// On a laser the fields LEG_A2 and LEG_AMAX stand for the exposure points E2 and Emax, followed by
// P2 and Pmax.
TEST_F(LegendKeys, LeftAndRightStopAtTheLastPointTheMachineHas) {
  struct TCase {
    const char* name;
    int laser, diode, rareOff;
    int from;
    TLegendKey key;
    int expected;
  };
  const TCase cases[] = {
      {"impact: Amax is the last", 0, 0, 0, LEG_AMAX, TLegendKey::Right, LEG_AMAX},
      {"impact: A2 to Amax", 0, 0, 0, LEG_A2, TLegendKey::Right, LEG_AMAX},
      {"impact: A2 to A1", 0, 0, 0, LEG_A2, TLegendKey::Left, LEG_A1},
      {"impact: F is the first", 0, 0, 0, LEG_F, TLegendKey::Left, LEG_F},
      {"impact, level 0 off: A2 is the first", 0, 0, 1, LEG_A2, TLegendKey::Left, LEG_A2},
      {"laser: Emax to P2", 1, 0, 0, LEG_AMAX, TLegendKey::Right, LEG_P2},
      {"laser: Pmax is the last", 1, 0, 0, LEG_PMAX, TLegendKey::Right, LEG_PMAX},
      {"laser: E2 is the first", 1, 0, 0, LEG_A2, TLegendKey::Left, LEG_A2},
      {"diode: P2 is the first", 1, 1, 0, LEG_P2, TLegendKey::Left, LEG_P2},
  };
  for (const TCase& c : cases) {
    XOptions.IsLaserEngrave = c.laser;
    XOptions.LaserType = c.diode;
    XOptions.IsRareOff = c.rareOff;
    // The layout decides which fields are visible, so it has to follow the option changes. It can
    // also move the active field, which is why Active is set after it.
    LayoutLegend(72, 72);
    gLegend.Active = c.from;
    // A new view for each case starts with an empty list, so only this key's repaints are
    // compared.
    TRecordingLegendView view;
    LegendOnKey(c.key);
    EXPECT_EQ(gLegend.Active, c.expected) << c.name;
    // A move repaints the old and the new field; no move repaints nothing.
    const std::vector<int> repainted =
        c.expected == c.from ? std::vector<int>{} : std::vector<int>{c.from, c.expected};
    EXPECT_EQ(view.Repainted, repainted) << c.name;
  }
}

// F7 swaps the lower and upper point of one curve. Alt-F7 goes to the same point of the other
// curve, as from Emax to Pmax, and does nothing on an impact machine, which has just one curve.
TEST_F(LegendKeys, F7AndAltF7SwapTheCurvePoints) {
  struct TCase {
    const char* name;
    int laser;
    int from;
    bool otherCurve;
    int expected;
  };
  const TCase cases[] = {
      {"F7 Amax", 0, LEG_AMAX, false, LEG_A2},
      {"F7 A2", 0, LEG_A2, false, LEG_AMAX},
      {"F7 F", 0, LEG_F, false, LEG_F},
      {"F7 A1", 0, LEG_A1, false, LEG_A1},
      {"Alt-F7 on impact", 0, LEG_AMAX, true, LEG_AMAX},
      {"F7 P2", 1, LEG_P2, false, LEG_PMAX},
      {"Alt-F7 Emax", 1, LEG_AMAX, true, LEG_PMAX},
      {"Alt-F7 P2", 1, LEG_P2, true, LEG_A2},
  };
  XOptions.LaserType = 0;
  for (const TCase& c : cases) {
    XOptions.IsLaserEngrave = c.laser;
    LayoutLegend(72, 72);
    gLegend.Active = c.from;
    // The result is true only if the active field changed.
    EXPECT_EQ(SelectLegendPartner(c.otherCurve), c.expected != c.from) << c.name;
    EXPECT_EQ(gLegend.Active, c.expected) << c.name;
  }
  // A hidden partner is refused: a diode has no exposure points.
  XOptions.LaserType = 1;
  LayoutLegend(72, 72);
  gLegend.Active = LEG_P2;
  EXPECT_FALSE(SelectLegendPartner(true));
  // P2 is still active after the refusal, and selecting the active field again returns 0; moving
  // to Pmax returns 1.
  EXPECT_EQ(SelectLegendItem(LEG_P2), 0);
  EXPECT_EQ(SelectLegendItem(LEG_PMAX), 1);
}

TEST_F(LegendKeys, A1DropsToZeroBelowTheLowestAmplitudeAndComesBackToIt) {
  struct TCase {
    int from;
    TLegendKey key;
    int expected;
  };
  // The lowest impact amplitude is 1.000, A2 is 2.000; fine steps of 0.010.
  const TCase cases[] = {
      {1000, TLegendKey::Down, 0},    {0, TLegendKey::Up, 1000},     {1000, TLegendKey::Up, 1010},
      {1500, TLegendKey::Down, 1490}, {1995, TLegendKey::Up, 2000}, {2000, TLegendKey::Up, 2000},
  };
  gLegend.Coarse = false;
  gLegend.Active = LEG_A1;
  for (const TCase& c : cases) {
    TAmpCurve& a = Layer().Material.AC_A;
    // A1 is held twice, in node 0 and in table entry 0. Both are set here, and both must follow
    // the key.
    a.AmpNodes[0].Value = c.from;
    (*a.Table)[0] = c.from;
    CollectLegendValues(false);
    // Cleared for each case, or the marks left by the previous key would satisfy the checks below.
    gWorkThread.Loop.MThPcMask = 0;
    Tables.MtModified = 0;
    LegendOnKey(c.key);
    EXPECT_EQ(a.AmpNodes[0].Value, c.expected) << c.from;
    EXPECT_EQ((*a.Table)[0], c.expected) << c.from;
    // The change is reported even when the value stays put, as with 2000 and Up at the limit set
    // by A2.
    EXPECT_EQ(ChangeMask(), static_cast<int>(MTH_TONES0)) << c.from;
    EXPECT_EQ(Tables.MtModified, 1) << c.from;
  }
  EXPECT_EQ(Field(LEG_A1).Text, "A1= 2.000");
}

// These cases run with the coarse step of 100 raw. A step past a neighbour lands on it: A2 at 7950
// would reach 8050 and stops at 8000, and A2 at 1520 would reach 1420 and stops at A1, 1500.
TEST_F(LegendKeys, CurveBoundsStopAtTheirNeighbours) {
  struct TCase {
    const char* name;
    int laser;
    int field;
    int a2, amax;  // the bounds of the field's curve before the key
    TLegendKey key;
    int expected;
  };
  const int top = gAmpScale.RawMax;
  const TCase cases[] = {
      {"A2 up stops at Amax", 0, LEG_A2, 7950, 8000, TLegendKey::Up, 8000},
      {"Amax down stops at A2", 0, LEG_AMAX, 7950, 8000, TLegendKey::Down, 7950},
      {"A2 down stops at A1", 0, LEG_A2, 1520, 8000, TLegendKey::Down, 1500},
      {"Amax up stops at the highest", 0, LEG_AMAX, 2000, top - 20, TLegendKey::Up, top},
      {"A2 coarse step", 0, LEG_A2, 2000, 8000, TLegendKey::Up, 2100},
      {"P2 down stops at the lowest", 1, LEG_P2, 150, 3000, TLegendKey::Down, 100},
      {"P2 up stops at Pmax", 1, LEG_P2, 2950, 3000, TLegendKey::Up, 3000},
      {"Pmax up stops at the highest", 1, LEG_PMAX, 250, 9950, TLegendKey::Up, 10000},
  };
  for (const TCase& c : cases) {
    // Nothing in the loop switches back to impact, so the laser cases have to come last.
    if (c.laser) UseLaser(false);
    TAmpCurve& curve = c.field >= LEG_P2 ? Layer().Material.AC_P : Layer().Material.AC_A;
    // Node 0 is passed back unchanged, so A1 remains the lower limit for A2.
    SetCurve(curve, curve.AmpNodes[0].Value, c.a2, c.amax);
    CollectLegendValues(false);
    gLegend.Active = c.field;
    gWorkThread.Loop.MThPcMask = 0;
    LegendOnKey(c.key);
    // The A2 and P2 fields are stored in SetP_A1 and table entry 1, Amax and Pmax in SetP_Amax and
    // entry 255. Entry 0 belongs to the A1 field.
    const bool upper = c.field == LEG_AMAX || c.field == LEG_PMAX;
    EXPECT_EQ(upper ? curve.SetP_Amax : curve.SetP_A1, c.expected) << c.name;
    // The table is stretched between the new bounds and sent to a running job.
    EXPECT_EQ((*curve.Table)[upper ? 255 : 1], c.expected) << c.name;
    // Each curve has its own change bit: MTH_TONES1 for AC_P, MTH_TONES0 for AC_A.
    EXPECT_EQ(ChangeMask(), static_cast<int>(c.field >= LEG_P2 ? MTH_TONES1 : MTH_TONES0)) << c.name;
  }
}

TEST_F(LegendKeys, UpOnFWritesAQuantisedFrequencyAndTellsTheJob) {
  TMaterial& m = Layer().Material;
  // 200 Hz, well below the highest frequency.
  m.QuantizeSpeed(2000, XOptions);
  CollectLegendValues(false);
  TMaterial expected = m;
  // F counts tenths of a hertz while NextFrequency takes hertz, hence the division. The expected
  // result is worked out on a copy, with the coarse step the legend starts with, so m stays
  // untouched until the key.
  expected.QuantizeSpeed(NextFrequency(m.F / 10.0, true, false, m), XOptions);
  // Quantising could round the new frequency back to the old one, and then the checks below would
  // pass without any change.
  ASSERT_NE(expected.F, m.F);
  gLegend.Active = LEG_F;
  LegendOnKey(TLegendKey::Up);
  EXPECT_EQ(m.F, expected.F);
  EXPECT_EQ(m.V, expected.V);
  EXPECT_EQ(ChangeMask(), static_cast<int>(MTH_SPEED));
  EXPECT_EQ(Tables.MtModified, 1);
  EXPECT_DOUBLE_EQ(Field(LEG_F).Value, expected.F / 10.0);
}

// Without a table a key changes neither bound, reports nothing to the job and leaves the tables
// unmodified.
TEST_F(LegendKeys, PointsOfACurveWithoutTableAndOtherFieldsStayPut) {
  Layer().Material.AC_A.DropTable();
  for (int field : {LEG_A1, LEG_A2, LEG_AMAX}) {
    gLegend.Active = field;
    LegendOnKey(TLegendKey::Up);
  }
  EXPECT_EQ(Layer().Material.AC_A.SetP_A1, 2000);
  EXPECT_EQ(Layer().Material.AC_A.SetP_Amax, 8000);
  EXPECT_EQ(ChangeMask(), 0);
  EXPECT_EQ(Tables.MtModified, 0);
}

TEST_F(LegendKeys, PlusSwitchesCoarseStepsAndTheirMark) {
  TRecordingLegendView view;
  EXPECT_TRUE(gLegend.Coarse);
  EXPECT_TRUE(IsLegendFieldDrawn(LEG_COARSE));
  ToggleLegendCoarse();
  EXPECT_FALSE(gLegend.Coarse);
  EXPECT_FALSE(IsLegendFieldDrawn(LEG_COARSE));
  EXPECT_EQ(view.Repainted, std::vector<int>{LEG_COARSE});
  // Switching to fine steps only stops the mark from being drawn; its text stays.
  EXPECT_EQ(Field(LEG_COARSE).Text, "+");
  // Fine steps now: A2 moves by 0.010.
  gLegend.Active = LEG_A2;
  LegendOnKey(TLegendKey::Up);
  // The fine step is 10 raw, so 2000 becomes 2010; a coarse step would have given 2100.
  EXPECT_EQ(Layer().Material.AC_A.SetP_A1, 2010);
  ToggleLegendCoarse();
  EXPECT_TRUE(IsLegendFieldDrawn(LEG_COARSE));
}

}  // namespace
