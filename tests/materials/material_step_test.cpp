/*
 * Checks how a raster step is brought onto the grid of a Y unit, how the list of offered steps
 * comes out for several units, and how a whole material is corrected. A combined material must
 * match a listed step and multiplier, a dot material is rounded, and a vector material is left
 * alone.
 */
#include "raster/material/material_step.h"

#include <gtest/gtest.h>

#include "raster/material/raster_step_table.h"
#include "common/units/raster_step_text.h"
#include "materials/material_test_env.h"

namespace {

TEST(RoundCpStep, Cases) {
  struct TCase {
    int Step, Unit, Expected;
  };
  const TCase cases[] = {
      {4850, 100, 4800},   // a tie goes down
      {4851, 100, 4900},
      {100, 300, 160},     // below the least step, not made a multiple
      {13000, 300, 12800}, // above the greatest step, likewise
      {200, 300, 300},     // at least one unit
      {4800, 100, 4800},
      {160, 0, 160},       // no unit: left as it is
  };
  for (const TCase& c : cases)
    EXPECT_EQ(RoundCpStep(c.Step, c.Unit), c.Expected) << c.Step << " " << c.Unit;
}

TEST(RasterStepTable, EntriesAreMultiplesInRangeAndOrdered) {
  for (int unit : {1, 50, 100, 133, 800}) {
    const std::vector<TRasterStep> t = BuildRasterStepTable(unit);
    ASSERT_FALSE(t.empty()) << unit;
    EXPECT_LE(t.size(), static_cast<size_t>(MAX_RASTER_STEPS));
    for (size_t i = 0; i < t.size(); ++i) {
      const int p = t[i].Steps * t[i].Multiplier;
      EXPECT_EQ(t[i].Steps % unit, 0);
      EXPECT_GE(p, 3120);
      EXPECT_LE(p, 6480);
      if (i > 0) {
        const int q = t[i - 1].Steps * t[i - 1].Multiplier;
        // Entries rise by product, and equal products by multiplier: 4800 x 1 would have to stand
        // before 2400 x 2.
        EXPECT_TRUE(q < p || (q == p && t[i - 1].Multiplier <= t[i].Multiplier));
      }
    }
  }
  EXPECT_TRUE(BuildRasterStepTable(0).empty());
}

using FixMaterialStepTest = TMaterialTablesTest;

TEST_F(FixMaterialStepTest, CombinedTakesTheListedEntryOrTheFallback) {
  TMaterial m;
  m.SetDefaultMaterial(false, XOptions);
  SetCombMode(m, 2, 2400, XOptions);
  ASSERT_GE(FindStepIndex("0.300A"), 0);
  EXPECT_FALSE(FixMaterialStep(m, 100, XOptions));
  EXPECT_EQ(m.CpStep, 2400);
  // 0.21 mm x 2 is no entry of the list.
  m.CpStep = 1680;
  m.CombM = 3;
  // 1680 is not a multiple of the unit 100, so no multiplier makes it a listed entry; step and
  // multiplier are replaced together by 2400 x 2.
  EXPECT_TRUE(FixMaterialStep(m, 100, XOptions));
  EXPECT_EQ(m.CpStep, 2400);
  EXPECT_EQ(m.CombM, 2);
}

TEST_F(FixMaterialStepTest, DotRoundsAndVectorStays) {
  TMaterial m;
  m.SetDefaultMaterial(false, XOptions);
  m.CpStep = 4851;
  // 4851 lies just past the tie at 4850, so it goes up, and the result reports the change.
  EXPECT_TRUE(FixMaterialStep(m, 100, XOptions));
  EXPECT_EQ(m.CpStep, 4900);
  TMaterial v;
  v.SetDefaultMaterial(true, XOptions);
  v.CpStep = 4851;
  EXPECT_FALSE(FixMaterialStep(v, 100, XOptions));
  EXPECT_EQ(v.CpStep, 4851);
}

}  // namespace
