/*
 * Tests the bit mask that tells which parameters of a layer's material differ from its table
 * entry, and the flags kept with it. CalcMtDiffMask compares two materials directly;
 * UpdateMtDiffMask does so for the layer and its entry, and writes to the given variable, or to
 * Tables.MtDiffMask when that is null. Reverting the layer clears both that mask and MtModified.
 */
#include "raster/material/material_marks.h"

#include <gtest/gtest.h>

#include "materials/material_test_env.h"

namespace {

TMaterial Raster() {
  TMaterial m;
  m.SetDefaultMaterial(false, XOptions);
  return m;
}

TEST(CalcMtDiffMask, CurvesOfDifferentNodeCountsSetBothBits) {
  const TMaterial a = Raster();
  TMaterial b = a;
  // The added node lies at level 100, between the ends, yet both end bits are set because the node
  // counts differ.
  b.AC_A.InsertNode({100, 4000, 0, 0});
  b.AC_A.BuildTable(true);
  EXPECT_EQ(CalcMtDiffMask(b, false, a, false) & (MTD_A1 | MTD_AMAX), MTD_A1 | MTD_AMAX);
  // Same node count, only the top of the table differs.
  TMaterial c = a;
  c.AC_A.AmpNodes[2].Value += 100;
  c.AC_A.BuildTable(true);
  EXPECT_EQ(CalcMtDiffMask(c, false, a, false) & (MTD_A1 | MTD_AMAX), MTD_AMAX);
  EXPECT_EQ(CalcMtDiffMask(a, false, a, false), 0u);
}

TEST(CalcMtDiffMask, SpeedBitsFollowTheMachineKind) {
  const TMaterial a = Raster();
  TMaterial f = a;
  f.F += 10;
  TMaterial v = a;
  v.V += 10;
  // The last argument picks the speed that counts: V when true, F when false. A change of the
  // other one gives no bit.
  EXPECT_EQ(CalcMtDiffMask(f, false, a, true), 0u);
  EXPECT_EQ(CalcMtDiffMask(f, false, a, false), MTD_F);
  EXPECT_EQ(CalcMtDiffMask(v, false, a, false), 0u);
  EXPECT_EQ(CalcMtDiffMask(v, false, a, true), MTD_V);
  TMaterial s = a;
  s.CpStep += 100;
  EXPECT_EQ(CalcMtDiffMask(s, false, a, false), MTD_STEP | MTD_ELEMENT);
  TMaterial p = a;
  p.NPasses = 2;
  EXPECT_EQ(CalcMtDiffMask(p, false, a, false), MTD_PASSES);
}

TEST(CalcMtDiffMask, VectorBits) {
  TMaterial a;
  a.SetDefaultMaterial(true, XOptions);
  TMaterial b = a;
  b.VecFeed += 1;
  b.VecCpStep += 1;
  EXPECT_EQ(CalcMtDiffMask(b, true, a, false), MTD_VEC_FEED | MTD_VEC_STEP);
  // With the last argument true the vector step is left out.
  EXPECT_EQ(CalcMtDiffMask(b, true, a, true), MTD_VEC_FEED);
}

using MaterialMarks = TMaterialTablesTest;

TEST_F(MaterialMarks, IndexOutsideTheTableGivesNoBits) {
  Tables.SelectMaterial(0, true, false);
  Layer().Material.CpStep += 100;
  uint32_t out = 77;
  Tables.UpdateMtDiffMask(-1, &out);
  EXPECT_EQ(out, MTD_STEP | MTD_ELEMENT);
  // An index past the table and the -2 of a material in no table both give 0, and the stale 9 is
  // cleared.
  Layer().MaterialIndex = 5;
  Tables.UpdateMtDiffMask(-1, &out);
  EXPECT_EQ(out, 0u);
  Layer().MaterialIndex = -2;
  Tables.MtDiffMask = 9;
  Tables.UpdateMtDiffMask(-1, nullptr);
  EXPECT_EQ(Tables.MtDiffMask, 0u);
}

TEST_F(MaterialMarks, SetMtModifiedInALayoutMarksEveryLayer) {
  // In a layout the change is recorded in the layers' mask and MtModified stays 0; outside one it
  // sets MtModified.
  gLayers->IsLayout = 1;
  gLayers->LayoutPath = Home.File("a.lay");
  gLayers->ModifiedMask = 0;
  Tables.SetMtModified(1);
  EXPECT_EQ(gLayers->ModifiedMask, ALL_LAYERS_MASK);
  EXPECT_EQ(Tables.MtModified, 0);
  gLayers->IsLayout = 0;
  Tables.SetMtModified(1);
  EXPECT_EQ(Tables.MtModified, 1);
}

TEST_F(MaterialMarks, RevertGivesTheEntryBack) {
  Tables.SelectMaterial(0, true, false);
  Layer().Material.CpStep += 100;
  Tables.SetMtModified(1);
  Tables.RevertLayerMaterial(false);
  EXPECT_TRUE(Layer().Material.IsEqual(Tables.Set(0).Materials[0]));
  EXPECT_EQ(Tables.MtModified, 0);
  EXPECT_EQ(Tables.MtDiffMask, 0u);
}

}  // namespace
