/*
 * Tests the cylinder values shown to the user: diameter, circumference and the two steps.
 * ApplyCylDiameter parses the text into XOptions.CylDiam, which stays in millimetres, and
 * CurrentCylValues reads that option and the current layer's step back in the chosen unit.
 */
#include "views/panels/cyl_values.h"

#include <gtest/gtest.h>

#include <numbers>

#include "common/options/options_record.h"
#include "document/layer_pictures_test_env.h"
#include "support/options_guard.h"

namespace {

// One motor step on a 1 mm cylinder is pi / 3200, about 0.00098 mm. A 1 mm cell would need some
// 1019 of them, so the limit of 255 gives 0.250. A zero diameter or step count gives 0 instead of
// a division by zero.
TEST(CylValues, TheYStepIsTheArcOfTheMotorStepsOfOneCellAtMost255) {
  const struct {
    const char* name;
    double diam;
    int stepsRound;
    double cell;
    const char* shown;
  } cases[] = {
      {"a fine step fits: about 1.02 motor steps a cell", 100, 3200, 0.1, "0.100"},
      {"a coarse step on a thin cylinder: 255 steps of pi / 3200", 1, 3200, 1.0, "0.250"},
      {"no diameter", 0, 3200, 0.1, "0.000"},
      {"no step count", 100, 0, 0.1, "0.000"},
  };
  TOptionsGuard options;
  for (const auto& c : cases) {
    EXPECT_EQ(FormatCylLength(CylYStepMm(c.diam, c.stepsRound, c.cell)), c.shown) << c.name;
  }
  EXPECT_NEAR(CylYStepMm(1, 3200, 1.0), 255 * std::numbers::pi / 3200, 1e-12);
}

// The limits, 5 and 1500 mm inclusive, apply after conversion: 59 inches are 1498.6 mm and pass,
// 60 are 1524 and do not.
TEST(CylValues, ADiameterOutsideTheRangeLeavesTheOption) {
  const struct {
    const char* text;
    bool inches;
    bool taken;
    double diam;  // mm afterwards
  } cases[] = {
      {"4", false, false, 100},     {"2000", false, false, 100}, {"5", false, true, 5},
      {"1500", false, true, 1500},  {"abc", false, false, 100},  {"", false, false, 100},
      {"2", true, true, 50.8},      {"0.1", true, false, 100},   {"59", true, true, 59 * 25.4},
      {"60", true, false, 100},
  };
  for (const auto& c : cases) {
    TOptionsGuard options;
    // Set again for each case, so a diameter taken by one cannot look like the kept value in the
    // next.
    XOptions.CylDiam = 100;
    XOptions.IsInches = c.inches;
    EXPECT_EQ(ApplyCylDiameter(c.text), c.taken) << c.text;
    EXPECT_DOUBLE_EQ(XOptions.CylDiam, c.diam) << c.text;
  }
}

using CylPanelValues = TLayerPictureTest;

TEST_F(CylPanelValues, TheValuesFollowTheDiameterAndTheCurrentLayersStep) {
  TLayer& l = MakeUniformLayer(10, 10, 0);
  // 1600 work units are 0.1 mm, the StepX expected below.
  l.Material.CpStep = 1600;
  XOptions.YStepsRound = 3200;
  XOptions.CylDiam = 100;
  TCylValues v = CurrentCylValues();
  EXPECT_EQ(FormatCylLength(v.Diameter), "100.000");
  EXPECT_EQ(FormatCylLength(v.Circumference), "314.159");
  EXPECT_EQ(FormatCylLength(v.StepX), "0.100");
  EXPECT_EQ(FormatCylLength(v.StepY), "0.100");
  // In inches a 2 inch cylinder's circumference.
  XOptions.IsInches = 1;
  ASSERT_TRUE(ApplyCylDiameter("2"));
  // The values are a snapshot, so they are read again after the diameter and unit change.
  v = CurrentCylValues();
  EXPECT_DOUBLE_EQ(XOptions.CylDiam, 50.8);
  EXPECT_EQ(FormatCylLength(v.Diameter), "2.000");
  EXPECT_EQ(FormatCylLength(v.Circumference), "6.283");
}

}  // namespace
