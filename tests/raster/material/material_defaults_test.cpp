/*
 * Checks the values and curves a new material gets for each kind of machine, and the building of a
 * curve from a packed word list. The machine and its options live in the shared XOptions and have
 * to be set before the default is made, since the material takes its feed and curves from them at
 * that moment. The defaults are then passed to Check, so a change that makes one invalid fails
 * here as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "raster/material_fixture.h"

namespace {

using MaterialDefaultsTest = MaterialMachineTest;

// The count is asserted before the loop, so differing sizes stop this helper before it compares
// nodes. The calling test still goes on.
void ExpectNodes(const TAmpCurve& c, std::vector<TAmpNode> nodes) {
  ASSERT_EQ(c.NAmpNodes, static_cast<int32_t>(nodes.size()));
  for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(c.AmpNodes[i], nodes[i]) << i;
}

TEST_F(MaterialDefaultsTest, AnImpactMachinesDefaultMaterial) {
  // The power class selects the amplitude curve, here 3000 at level 1 and 6200 at level 255.
  XOptions.Pwr = 1;
  TMaterial m = DefaultMaterial();
  EXPECT_EQ(m.NameStr(), "New_Material");
  EXPECT_TRUE(m.IsNewMaterial());
  EXPECT_EQ(m.MtMode, MT_DOT);
  EXPECT_EQ(m.CpStep, 4800);
  EXPECT_GT(m.F, 0);
  EXPECT_EQ(m.IsTurbo, 0);
  EXPECT_EQ(m.CombC, 80);
  EXPECT_EQ(m.CombM, 2);
  EXPECT_EQ(m.ZClrnce, 350);
  EXPECT_EQ(m.NPasses, 0);
  THtScreen preset1;
  preset1.Init(1);
  EXPECT_EQ(m.Halftone, preset1);
  EXPECT_EQ(m.VecZClrnce, 450);
  EXPECT_EQ(m.VecCpStep, 100);
  EXPECT_EQ(m.VecA, 6000);
  EXPECT_EQ(m.VecP, 1200);
  EXPECT_EQ(m.VecFeed, 10000);
  EXPECT_EQ(m.VecOverride, 100);
  ExpectNodes(m.AC_A, {{0, 1500, 0, 0}, {1, 3000, 0, 0}, {255, 6200, 0, 0}});
  ASSERT_TRUE(m.AC_A.HasTable());
  EXPECT_EQ((*m.AC_A.Table)[0], 1500);
  EXPECT_EQ((*m.AC_A.Table)[1], 3000);
  EXPECT_EQ((*m.AC_A.Table)[255], 6200);
  EXPECT_FALSE(m.AC_P.HasTable());
  EXPECT_TRUE(m.HasMaterialTable());
  int err = 0;
  EXPECT_TRUE(m.Check(err, XOptions, false));

  TMaterial vec;
  vec.SetDefaultMaterial(true, XOptions);
  EXPECT_EQ(vec.MtMode, MT_VECTOR);
  // A vector material gets neither nodes nor a table, and Check would refuse it with a table.
  EXPECT_EQ(vec.AC_A.NAmpNodes, 0);
  EXPECT_FALSE(vec.AC_A.HasTable());
  EXPECT_TRUE(vec.Check(err, XOptions, false));
}

TEST_F(MaterialDefaultsTest, ImpactCurvesByPowerClassAndTurbo) {
  struct TCase {
    int Pwr, Turbo, A1, Amax;
  };
  // Turbo lowers the top amplitude by 400 in classes 1 and 2, for example from 6200 to 5800, and
  // changes nothing in class 0. The unlisted class 5 gets the values of class 0.
  for (const TCase& c : {TCase{0, 0, 3200, 5800}, {0, 1, 3200, 5800}, {1, 0, 3000, 6200},
                         {1, 1, 3000, 5800}, {2, 0, 2000, 4200}, {2, 1, 2000, 3800},
                         {5, 0, 3200, 5800}}) {
    SCOPED_TRACE(testing::Message() << "pwr " << c.Pwr << " turbo " << c.Turbo);
    TMaterial m;
    // Has to come before SetImpactCurve, which picks the curve by this flag.
    m.IsTurbo = c.Turbo;
    m.SetImpactCurve(c.Pwr);
    ExpectNodes(m.AC_A, {{0, 1500, 0, 0}, {1, c.A1, 0, 0}, {255, c.Amax, 0, 0}});
    EXPECT_EQ(m.AC_A.SetP_A1, c.A1);
    EXPECT_EQ(m.AC_A.SetP_Amax, c.Amax);
    EXPECT_EQ((*m.AC_A.Table)[255], c.Amax);
  }
}

TEST_F(MaterialDefaultsTest, LaserMachinesDefaultMaterials) {
  // Different values for the two lasers show which option each default feed is taken from.
  XOptions.LaserVDef = 9000;
  XOptions.LaserVDefDiode = 3000;
  UseLaser(0);
  TMaterial co2 = DefaultMaterial();
  EXPECT_EQ(co2.CpStep, 3200);
  EXPECT_EQ(co2.V, 9000);
  EXPECT_EQ(co2.VecZClrnce, 4400);
  ExpectNodes(co2.AC_A, {{0, 0, 0, 0}, {1, 3500, 0, 0}, {255, 6500, 0, 0}});
  ExpectNodes(co2.AC_P, {{0, 0, 0, 0}, {1, 2500, 0, 0}, {255, 3000, 0, 0}});
  EXPECT_EQ((*co2.AC_P.Table)[255], 3000);
  EXPECT_EQ(co2.GetVecAPField(), 1200);
  int err = 0;
  EXPECT_TRUE(co2.Check(err, XOptions, false)) << err;

  UseLaser(1);
  TMaterial diode = DefaultMaterial();
  EXPECT_EQ(diode.V, 3000);
  EXPECT_EQ(diode.VecZClrnce, 4000);
  EXPECT_EQ(diode.AC_A.NAmpNodes, 0);
  EXPECT_FALSE(diode.AC_A.HasTable());
  EXPECT_TRUE(diode.AC_P.HasTable());
  EXPECT_TRUE(diode.HasMaterialTable());
  EXPECT_TRUE(diode.Check(err, XOptions, false)) << err;

  // A material that had an exposure curve loses it for a diode.
  co2.SetLaserCurves(true, 1, 2, 2500, 7500);
  EXPECT_FALSE(co2.AC_A.HasTable());
  // The curve's bounds are cleared together with its table, so nothing of the old exposure curve
  // stays behind.
  EXPECT_EQ(co2.AC_A.SetP_Amax, 0);
  EXPECT_EQ(co2.AC_P.SetP_Amax, 7500);
}

TEST_F(MaterialDefaultsTest, CurvesFromPackedLists) {
  UseLaser(1);
  // The first word counts the pairs of level and value that follow. A level with the 0x8000 bit is
  // no node of its own but the bend of the node before it, so these five pairs give four nodes,
  // and the bend at 120 with 4200 goes to node 1.
  const std::vector<uint16_t> curved = {5,    0,   0,    1,   2500, 0x8000 | 120,
                                        4200, 175, 5500, 255, 7500};
  TAmpCurve c;
  ASSERT_TRUE(SetCurveFromPacked(c, curved));
  ExpectNodes(c, {{0, 0, 0, 0}, {1, 2500, 120, 4200}, {175, 5500, 0, 0}, {255, 7500, 0, 0}});
  ASSERT_TRUE(c.HasTable());
  // The table passes through the bend point itself as well as through the nodes.
  EXPECT_EQ((*c.Table)[120], 4200);
  EXPECT_EQ((*c.Table)[175], 5500);
  EXPECT_EQ(c.SetP_A1, 2500);
  EXPECT_EQ(c.SetP_Amax, 7500);

  struct TCase {
    const char* What;
    std::vector<uint16_t> Packed;
  };
  // Each list breaks one rule. The second, for instance, announces three pairs, which need six
  // words, but only four follow.
  const TCase refused[] = {
      {"empty", {}},
      {"shorter than its count", {3, 0, 0, 1, 2500}},
      {"more than 16 pairs", std::vector<uint16_t>(1 + 2 * 17, 0)},
      {"level 256", {2, 0, 0, 256, 100}},
      {"value above the maximum", {2, 0, 0, 1, 10001}},
      {"a bend before any node", {2, 0x8000 | 5, 100, 1, 100}},
  };
  for (const TCase& r : refused) {
    TAmpCurve curve;
    std::vector<uint16_t> packed = r.Packed;
    // The 17-pair list was filled with zeros and would announce no pairs at all, so its count is
    // set here; 35 words are 1 + 2 × 17.
    if (packed.size() == 35) packed[0] = 17;
    EXPECT_FALSE(SetCurveFromPacked(curve, packed)) << r.What;
  }
}

}  // namespace
