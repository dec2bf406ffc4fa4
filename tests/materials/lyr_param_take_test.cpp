/*
 * Feeds dropped layer parameters to the materials panel and checks what the fixture's material
 * holds afterwards. Drop fills in the kind and the slot, each test adds the values that kind
 * needs, and TakeLyrParam applies them to the material that Mat returns. Tables.MtModified shows
 * whether the drop counted as an edit.
 */
#include "materials/lyr_param_take.h"

#include "materials/tones_apply_env.h"
#include "raster/material/material.h"

using LyrParamTake = TTonesApplyTest;

namespace {

TLyrParamDrop Drop(TLyrParamKind kind, int slot) {
  TLyrParamDrop d;
  d.Slot = slot;
  d.Kind = kind;
  return d;
}

}  // namespace

// A dropped value goes through the panel's own rules: the step is rounded to the motor, the
// curve value lands on the chosen bound, and each marks the material edited.
TEST_F(LyrParamTake, DroppedValuesAreAppliedAsIfEnteredInThePanel) {
  TMaterialsPanelServices panels;
  TLyrParamDrop d = Drop(LPK_CONTROL, Slot);
  d.ControlId = MTC_STEP;
  // The step starts away from 4000, so the check below cannot pass on an ignored drop.
  Mat().CpStep = 4800;
  d.Value = 0.2501;
  panels.TakeLyrParam(d);
  EXPECT_EQ(Mat().CpStep, 4000);
  EXPECT_EQ(Tables.MtModified, 1);

  d = Drop(LPK_CURVE, Slot);
  d.Curve = 0;
  d.CurveLevel = 255;
  // 6.2 is stored in thousandths, as 6200, both in the set point and at level 255 of the table.
  d.Value = 6.2;
  panels.TakeLyrParam(d);
  EXPECT_EQ(gTonesState.CurToneLevel, 255);
  EXPECT_EQ(Mat().AC_A.SetP_Amax, 6200);
  EXPECT_EQ((*Mat().AC_A.Table)[255], 6200);
}

TEST_F(LyrParamTake, PassesAndHalftoneAreCopiedFromTheDraggedMaterial) {
  TMaterialsPanelServices panels;
  TLyrParamDrop d = Drop(LPK_PASSES, Slot);
  d.Source.IsUnidir = 1;
  d.Source.NPasses = 3;
  Tables.MtModified = 0;
  panels.TakeLyrParam(d);
  EXPECT_EQ(Mat().IsUnidir, 1);
  EXPECT_EQ(Mat().NPasses, 3);
  EXPECT_EQ(Tables.MtModified, 1);

  d = Drop(LPK_HALFTONE, Slot);
  ASSERT_TRUE(d.Source.Halftone.Init(2));
  panels.TakeLyrParam(d);
  EXPECT_EQ(Mat().Halftone.Preset, 2);
}

TEST_F(LyrParamTake, ADropOutsideTheTableChangesNothing) {
  TMaterialsPanelServices panels;
  const int32_t step = Mat().CpStep;
  TLyrParamDrop d = Drop(LPK_CONTROL, -1);
  // Control and value are usable here, so slot -1 alone must stop the drop.
  d.ControlId = MTC_STEP;
  d.Value = 0.5;
  panels.TakeLyrParam(d);
  EXPECT_EQ(Mat().CpStep, step);
}
