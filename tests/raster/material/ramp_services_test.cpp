#include "raster/material/ramp_services.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "raster/material/material.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"

namespace {

class RampServices : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.HStep = 0;  // X steps whole
    XOptions.StepX = 1600;
  }
  TOptionsGuard Options;
};

}  // namespace

TEST_F(RampServices, RampLength) {
  struct TCase {
    int Feed, Accel, StepX, Ramp;
  };
  const TCase cases[] = {
      {6000, 5000, 1600, 2000},      // 2000 less four steps (400) is 1600, raised to 2000
      {12000, 5000, 1600, 8000},     // 8000 - 400 = 7600, rounded up to 8000
      {3000, 1000, 1600, 2500},      // 2500 - 400 = 2100, rounded up to 2500
      {30000, 2000, 800, 125000},    // below the 25000-step cap of 1,250,000
      {1000, 5000, 1600, 2000},      // a short distance gives the least ramp
      {0, 5000, 1600, 2000},
      {600, 1, 1600, 100000},        // 100000 - 400 = 99600, rounded up
      {60000, 100, 16, 25000},       // capped at 25000 steps of 1 micrometre
      {60000, 100, 15, 23437},       // the cap in whole micrometres, rounded down
      {6000, 0, 1600, 2000},         // no acceleration: the least ramp
  };
  for (const TCase& c : cases) {
    XOptions.AccLaserMmSec2 = c.Accel;
    XOptions.StepX = c.StepX;
    EXPECT_EQ(CalcRampLen(c.Feed, 0), c.Ramp) << c.Feed << " " << c.Accel << " " << c.StepX;
  }
}

TEST_F(RampServices, RampUsesTheEmergencyAccelerationAndTheDividedStep) {
  XOptions.AccLaserMmSec2 = 5000;
  XOptions.AccLaserEmergMmSec2 = 1000;
  EXPECT_EQ(CalcRampLen(6000, 0), 2000);
  EXPECT_EQ(CalcRampLen(6000, 1), 10000);  // 10000 - 400 = 9600 -> 10000
  // HStep's X code halves the step: four steps are 4000 micrometres instead of 8000.
  XOptions.AccLaserMmSec2 = 1000;
  XOptions.StepX = 32000;
  XOptions.HStep = 0x0001;
  EXPECT_EQ(CalcRampLen(6000, 0), 6000);
  XOptions.HStep = 0;
  EXPECT_EQ(CalcRampLen(6000, 0), 2000);
  // With a step of 1/16000 mm the cap of 25000 steps lies below 2000 and holds.
  XOptions.StepX = 1;
  XOptions.AccLaserMmSec2 = 1;
  EXPECT_EQ(CalcRampLen(600, 0), 1562);
}

TEST_F(RampServices, RampForAMaterial) {
  TMaterial m;
  m.V = 12000;
  m.IsTurbo = 0;
  XOptions.AccLaserMmSec2 = 5000;
  XOptions.AccLaserEmergMmSec2 = 1000;
  XOptions.AccRampMkm = 3000;
  XOptions.AccRampTurboMkm = 7000;
  XOptions.IsLaserEngrave = 1;
  EXPECT_EQ(GetRampLenFor(m, 0), 8000);
  EXPECT_EQ(GetRampLenFor(m, 1), 40000);  // 40000 - 400 rounded up
  XOptions.IsLaserEngrave = 0;
  EXPECT_EQ(GetRampLenFor(m, 0), 3000);
  EXPECT_EQ(GetRampLenFor(m, 1), 3000);
  m.IsTurbo = 1;
  EXPECT_EQ(GetRampLenFor(m, 0), 7000);
}

TEST_F(RampServices, AutoClearanceSwitchInForce) {
  XOptions.IsSetAutoClrn = 1;
  XOptions.IsLaserSetGapAuto = 0;
  XOptions.IsLaserEngrave = 1;
  EXPECT_EQ(IsAutoClearance(), 1);  // no main frame: the needle's switch
  TFakeMainFrame frame;
  EXPECT_EQ(IsAutoClearance(), 0);
  XOptions.IsLaserEngrave = 0;
  EXPECT_EQ(IsAutoClearance(), 1);
}

TEST_F(RampServices, DotMaterials) {
  struct TCase {
    int MtMode, AmpRaster, Dot;
  };
  const TCase cases[] = {{MT_DOT, 0, 1},       {MT_COMBINED, 0, 1}, {MT_AMPLITUDE, 2, 1},
                         {MT_AMPLITUDE, 0, 0}, {MT_AMPLITUDE, 1, 0}, {MT_VECTOR, 2, 0},
                         {7, 0, 0}};
  TMaterial m;
  XOptions.Mode = MD_ENGRAVE;
  for (const TCase& c : cases) {
    m.MtMode = c.MtMode;
    m.AmpRaster = c.AmpRaster;
    EXPECT_EQ(IsDotMaterial(m), 0) << "no main frame";
  }
  TFakeMainFrame frame;
  for (const TCase& c : cases) {
    m.MtMode = c.MtMode;
    m.AmpRaster = c.AmpRaster;
    XOptions.Mode = MD_ENGRAVE;
    EXPECT_EQ(IsDotMaterial(m), c.Dot) << c.MtMode << " " << c.AmpRaster;
    for (int mode : {MD_SURF, MD_MILL}) {
      XOptions.Mode = mode;
      EXPECT_EQ(IsDotMaterial(m), 0) << mode;
    }
  }
}

TEST_F(RampServices, LayerMarginsFlagTheOffsets) {
  FlagLayerMargins(false, 1600, 0);  // without a frame: nothing to flag, no crash
  struct TCase {
    bool Layout;
    int X, Y;
    bool Flagged;
  };
  const TCase cases[] = {{false, 0, 0, false},  {false, 1, 0, true},   {false, 0, 1600, true},
                         {false, -5, -5, false}, {true, 1600, 1600, false}};
  for (const TCase& c : cases) {
    TFakeMainFrame frame;
    FlagLayerMargins(c.Layout, c.X, c.Y);
    EXPECT_EQ(frame.StoneOfsChanged, c.Flagged) << c.Layout << " " << c.X << " " << c.Y;
  }
}
