// Groups of options back to their board's defaults, one group at a time, and the controller's
// board taken into the options with the marks of what it changed.

#include "options/cfg_group_defaults.h"

#include <gtest/gtest.h>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "options/cfg_check.h"

namespace {

TEST(CfgGroupDefaults, EachGroupTakesItsOwnFieldsOnly) {
  struct TCase {
    unsigned Group;
    int TOptions::*Field;
  };
  const TCase cases[] = {{OG_VELOCITY, &TOptions::VxFast},   {OG_IMPACT, &TOptions::VMax},
                         {OG_LASER, &TOptions::LaserVMax},   {OG_MILL, &TOptions::MillV},
                         {OG_MOTOR, &TOptions::MillVMax_X},  {OG_GENERAL, &TOptions::IsBigIcons},
                         {OG_INVERTER, &TOptions::IsSpndCtl}};
  TOptions defaults;
  defaults.SetDefaults(1, 0);
  for (const TCase& c : cases) {
    TOptions o = defaults;
    for (const TCase& other : cases) o.*other.Field = defaults.*other.Field + 1;
    SetCfgGroupDefaults(o, c.Group);
    for (const TCase& other : cases) {
      const int want = defaults.*other.Field + (other.Group == c.Group ? 0 : 1);
      EXPECT_EQ(o.*other.Field, want) << c.Group << " / " << other.Group;
    }
  }
  TOptions o = defaults;
  o.ScanOpt.VzSurf += 5;
  o.K_ld_mkm = 3;
  SetCfgGroupDefaults(o, OG_SCAN3D);
  EXPECT_EQ(o.ScanOpt.VzSurf, defaults.ScanOpt.VzSurf);
  EXPECT_EQ(o.K_ld_mkm, 10);
}

TEST(CfgGroupDefaults, TheImpactDividersStayWithinTheMachinesDividers) {
  TOptions o;
  o.SetDefaults(1, 0);
  o.HStep = 0x1111;
  o.HStepImpact = 0x1111;
  SetCfgGroupDefaults(o, OG_IMPACT);
  EXPECT_EQ(o.HStepImpact, 0x1111);
}

TEST(AdoptMachineBoard, TakesTheControllersBoardAndMarksWhatChanged) {
  TOptions o;
  o.SetDefaults(0, 0);
  o.IsLaserScan = 0;
  const TOptions before = o;
  int32_t marks = 0;
  ASSERT_TRUE(AdoptMachineBoard(o, 1, 0, &marks));
  EXPECT_EQ(o.BoardIC, 1);
  EXPECT_EQ(o.DriveIC, 0);
  EXPECT_EQ(o.HStep, 0x4344);  // the widest dividers of family M
  EXPECT_EQ(o.IsEnableXYZ, 1);
  EXPECT_TRUE(marks & DIF_BOARD);
  const int32_t dividerBits[3] = {DIF_DIVIDER_X, DIF_DIVIDER_Y, DIF_DIVIDER_Z};
  for (int axis = 0; axis < 3; ++axis) {
    const bool changed = GetAxisNibble(o.HStep, axis) != GetAxisNibble(before.HStep, axis);
    EXPECT_EQ((marks & dividerBits[axis]) != 0, changed) << axis;
  }
  EXPECT_EQ((marks & DIF_HOLD_DRIVES) != 0, o.IsEnableXYZ != before.IsEnableXYZ);

  // Family K has no laser sensor: taking it turns the sensor off and marks it.
  TOptions m;
  m.SetDefaults(1, 1);
  m.IsLaserScan = 1;
  m.IsEnableXYZ = 1;
  int32_t kMarks = 0;
  ASSERT_TRUE(AdoptMachineBoard(m, 0, 2, &kMarks));
  EXPECT_EQ(m.IsLaserScan, 0);
  EXPECT_EQ(m.HStep, 0x1111);
  EXPECT_TRUE(kMarks & DIF_LASER_SENSOR);
  EXPECT_TRUE(kMarks & DIF_HOLD_DRIVES);  // drive 2 does not hold the motors

  // The same board changes nothing; without marks none are set.
  const TOptions same = m;
  int32_t none = 0;
  EXPECT_FALSE(AdoptMachineBoard(m, 0, 2, &none));
  EXPECT_EQ(none, 0);
  EXPECT_TRUE(m == same);
  EXPECT_TRUE(AdoptMachineBoard(m, 1, 0, nullptr));
}

}  // namespace
