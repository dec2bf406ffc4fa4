/*
 * Checks the conversion between millimetres and displayed units, which depends on an option and on
 * a main frame being there, and the rounding of displayed amplitudes to raw units.
 */
#include "common/units/display_units.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/units/units.h"
#include "support/fake_main_frame.h"
#include "common/units_fixture.h"

namespace {

class DisplayUnitsTest : public UnitsGlobalsTest {
 protected:
  void TearDown() override {
    // The scale is global, so a test that changed it would otherwise affect the next one.
    gAmpScale = TAmpScale();
    UnitsGlobalsTest::TearDown();
  }
};

TEST_F(DisplayUnitsTest, InchesOnlyWithTheOptionAndAMainFrame) {
  XOptions.IsInches = 1;
  EXPECT_DOUBLE_EQ(MmToUnits(25.4), 25.4);  // no main frame
  TFakeMainFrame frame;
  EXPECT_DOUBLE_EQ(MmToUnits(25.4), 1.0);
  EXPECT_DOUBLE_EQ(UnitsToMm(2.0), 50.8);
  XOptions.IsInches = 0;
  EXPECT_DOUBLE_EQ(MmToUnits(25.4), 25.4);
  EXPECT_DOUBLE_EQ(UnitsToMm(2.0), 2.0);
}

TEST_F(DisplayUnitsTest, AmpToRawUsesTheScale) {
  SetAmpScale(false);  // 1000 raw units a displayed unit
  EXPECT_EQ(AmpToRaw(2.5), 2500);
  // 0.0005 x 1000 is half a unit, which rounds away from zero on both sides.
  EXPECT_EQ(AmpToRaw(0.0005), 1);
  EXPECT_EQ(AmpToRaw(-0.0005), -1);
  SetAmpScale(true);  // 100
  EXPECT_EQ(AmpToRaw(12.345), 1235);
  EXPECT_EQ(AmpToRaw(0.004), 0);
}

}  // namespace
