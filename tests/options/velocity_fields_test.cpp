// The velocity page's fields without the window: what each typed text stores, in millimetres
// and in inches, and how the stored value is shown again.

#include "options/velocity_fields.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/options/options_record.h"

namespace {

const TVelField& VelFieldOf(int control) {
  for (const TVelField& f : VelocityFields())
    if (f.Control == control) return f;
  ADD_FAILURE() << control;
  return VelocityFields().front();
}

struct TVelCase {
  int Control;
  const char* Text;
  bool Inches;
  std::optional<int> Want;
};

TEST(VelocityFields, TypedTextsStoreTheirValueOrAreRefused) {
  const int vmax = 5000;
  const std::vector<TVelCase> cases = {
      {1225, "10", true, 254},  // slow X in inches
      {1225, "10", false, 10},
      {1225, "5000", false, 5000},    // at the impact engraving's maximum
      {1225, "5001", false, {}},      // above it, though within 1..80000
      {1225, "196.9", true, {}},      // 5001 mm/min in inches
      {1240, "80000", false, 80000},  // slow Z has no such limit
      {1240, "80001", false, {}},
      {1240, "0", false, {}},
      {1240, "0.4", false, {}},  // rounds to 0
      {1240, "0.5", false, 1},   // halves away from zero
      {1245, "abc", false, {}},
      {1245, "12,5", false, {}},  // a comma is no decimal point
      {1245, "", false, {}},
      {1060, "3000", false, 3000},
      {1060, "5001", false, {}},
      {1062, "40.4", false, 40},
      {1062, "99", false, 99},
      {1062, "0.4", false, {}},
      {1062, "100", false, {}},
      {1871, "9", false, {}},
      {1871, "10", false, 10},
      {1871, "6000", true, 6000},  // never in inches
      {1871, "6001", false, {}},
      {1872, "20.5", false, {}},  // whole numbers only
      {1246, "0", false, 0},
      {1246, "5000", false, 5000},
      {1246, "5001", false, {}},
      {1246, "-1", false, {}},
      {1246, "1e3", false, {}},
  };
  for (const TVelCase& c : cases)
    EXPECT_EQ(ParseVelField(VelFieldOf(c.Control), c.Text, c.Inches, vmax), c.Want)
        << c.Control << " \"" << c.Text << "\" inches " << c.Inches;
}

TEST(VelocityFields, SpeedsShowInTheDisplayUnitAndTheOthersAsTheyAre) {
  TOptions o;
  o.VxSlow = 254;
  o.AccV0_X = 300;
  o.TDelayAfterMoveMs = 150;
  o.VContourOvr = 40;
  EXPECT_EQ(FormatVelField(VelFieldOf(1225), o, true), "10.0");
  EXPECT_EQ(FormatVelField(VelFieldOf(1225), o, false), "254");
  EXPECT_EQ(FormatVelField(VelFieldOf(1871), o, true), "300");
  EXPECT_EQ(FormatVelField(VelFieldOf(1246), o, true), "150");
  EXPECT_EQ(FormatVelField(VelFieldOf(1062), o, true), "40");
}

TEST(VelocityFields, OkReadsTheLimitedSpeedsFirstAndTheDelayLast) {
  std::vector<int> order;
  for (const TVelField& f : VelocityFields()) order.push_back(f.Control);
  EXPECT_EQ(order, (std::vector<int>{1223, 1225, 1231, 1235, 1241, 1240, 1245, 1060, 1062, 1871,
                                     1872, 1873, 1246}));
}

TEST(VelocityFields, ArrowsStepATenthOfAnInchAndKeepTheContourBoundInInches) {
  const TVelArrows mm = VelFieldArrows(VelFieldOf(1225), false);
  EXPECT_EQ(mm.Max, 80000);
  EXPECT_EQ(mm.CtrlStep, 100);
  const TVelArrows in = VelFieldArrows(VelFieldOf(1225), true);
  EXPECT_DOUBLE_EQ(in.Min, 1 / 25.4);
  EXPECT_DOUBLE_EQ(in.Max, 80000 / 25.4);
  EXPECT_EQ(in.Step, 0.1);
  EXPECT_EQ(in.CtrlStep, 10);
  EXPECT_EQ(VelFieldArrows(VelFieldOf(1060), true).Max, 3000);
  EXPECT_STREQ(VelFieldArrows(VelFieldOf(1873), true).Format, "%d");
}

}  // namespace
