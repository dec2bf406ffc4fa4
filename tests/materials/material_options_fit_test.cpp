// The current layer's material after the step settings changed: its step on the new Y grid, its
// speed the highest the new options allow, and the changed mark only when the bounds moved it.

#include "materials/material_options_fit.h"

#include <gtest/gtest.h>

#include "materials/material_test_env.h"

namespace {

class MaterialOptionsFit : public TMaterialTablesTest {
 protected:
  // Options with an effective Y step of 20 (40 after the divider 2).
  static TOptions TwentyStepOptions() {
    TOptions o = XOptions;
    o.StepY = 40;
    o.HStep = (o.HStep & ~0xF0) | 0x10;
    return o;
  }
};

TEST_F(MaterialOptionsFit, TheStepGoesOntoTheNewGridAndTheSpeedFollowsTheOptions) {
  ASSERT_TRUE(Layer().IsUsed());
  const TOptions o = TwentyStepOptions();
  struct TCase {
    int Step, Want;
    int32_t Feed;
  };
  // The mark goes with what the bounds did, whatever the feed the material had.
  const TCase cases[] = {{170, 160, 1000}, {175, 180, 1000}, {100, 160, 1000}, {20000, 12800, 1000},
                         {175, 180, 900000}};
  for (const TCase& c : cases) {
    Layer().Material.CpStep = c.Step;
    Layer().Material.V = c.Feed;
    Tables.MtModified = 0;
    TMaterial want = Layer().Material;
    want.CpStep = c.Want;
    want.NormSpeed(o);
    want.ApplyFreqLimit(o);
    const bool clamped = want.ClampSpeed(o);
    EXPECT_EQ(FitCurMaterialToOptions(o), clamped) << c.Step;
    EXPECT_EQ(Layer().Material.CpStep, c.Want) << c.Step;
    EXPECT_EQ(Layer().Material.V, want.V) << c.Step;
    EXPECT_EQ(Layer().Material.F, want.F) << c.Step;
    EXPECT_EQ(Tables.MtModified, clamped ? 1 : 0) << c.Step;
  }
}

TEST_F(MaterialOptionsFit, AVectorMaterialAndAnEmptySlotKeepTheirValues) {
  const TOptions o = TwentyStepOptions();
  Layer().Material.MtMode = MT_VECTOR;
  Layer().Material.CpStep = 170;
  const TMaterial vector = Layer().Material;
  EXPECT_FALSE(FitCurMaterialToOptions(o));
  EXPECT_TRUE(Layer().Material.IsEqual(vector));
  Layer().Material.MtMode = MT_DOT;
  Layer().Flags &= ~LF_USED;
  EXPECT_FALSE(FitCurMaterialToOptions(o));
  EXPECT_EQ(Layer().Material.CpStep, 170);
  EXPECT_EQ(Tables.MtModified, 0);
}

}  // namespace
