/*
 * Sends a series of dropped parameters through ApplyLyrParam into one material and checks the
 * field each should change. The drop's kind selects what is read from it: a control and value, a
 * curve level, or the passes of its source. The amplifier scale is global, so it is fixed at 1000
 * for the curve and put back at the end.
 */
#include "shell/materials_panel_stand_in.h"

#include <gtest/gtest.h>

#include "common/units/units.h"

TEST(MaterialsPanelStandIn, WritesEachDroppedValueIntoTheMaterial) {
  const TAmpScale kept = gAmpScale;
  gAmpScale.Scale = 1000;
  TMaterial m;
  m.AC_A.MakeTable();
  TLyrParamDrop d;
  struct TCase {
    TLyrParamKind Kind;
    int Control;
    double Value;
    int TMaterial::*Field;
    int Want;
  } cases[] = {
      {LPK_CONTROL, MTC_METHOD, 2, &TMaterial::MtMode, 2},
      {LPK_CONTROL, MTC_STEP, 0.3, &TMaterial::CpStep, 4800},
      {LPK_CONTROL, MTC_FREQ, 300, &TMaterial::F, 3000},
      {LPK_CONTROL, MTC_FEED, 1200, &TMaterial::V, 1200},
      {LPK_CONTROL, MTC_VEC_FEED, 12.5, &TMaterial::VecFeed, 12500},
      {LPK_CONTROL, MTC_VEC_OVERRIDE, 80, &TMaterial::VecOverride, 80},
      {LPK_CONTROL, MTC_VEC_STEP, 0.15, &TMaterial::VecCpStep, 150},
  };
  // Values are stored as scaled integers: a vector feed of 12.5 becomes 12500, a frequency of 300
  // becomes 3000.
  for (const TCase& c : cases) {
    d.Kind = c.Kind;
    d.ControlId = c.Control;
    d.Value = c.Value;
    ApplyLyrParam(d, m);
    EXPECT_EQ(m.*c.Field, c.Want) << c.Control;
  }
  d.Kind = LPK_CURVE;
  d.Curve = 0;
  d.CurveLevel = 255;
  d.Value = 6.2;
  ApplyLyrParam(d, m);
  EXPECT_EQ((*m.AC_A.Table)[255], 6200);
  // A curve without a table takes nothing.
  d.Curve = 1;
  ApplyLyrParam(d, m);
  EXPECT_FALSE(m.AC_P.HasTable());
  d.Kind = LPK_PASSES;
  d.Source.IsUnidir = 1;
  d.Source.NPasses = 3;
  ApplyLyrParam(d, m);
  EXPECT_EQ(m.IsUnidir, 1);
  EXPECT_EQ(m.NPasses, 3);
  gAmpScale = kept;
}
