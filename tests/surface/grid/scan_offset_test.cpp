// Where the surface scanner measures, seen from the tool, by work mode and head.

#include "surface/grid/scan_offset.h"

#include <gtest/gtest.h>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "trace/step_grid.h"

// Gives the offsets of milling, tube laser, diode laser and distance sensor different values, so a
// wrong choice of pair shows in the result. Each case sets the mode and the four laser switches
// before asking for the offset. Impact engraving and relief scanning expect zero even with scanner
// switches left on, so the mode and head outrank those switches.
TEST(ScanOffset, TheScannerInUseGivesTheOffset) {
  TOptionsGuard options;
  TFakeMainFrame frame;
  XOptions.MillScanOfsX_Mkm = 12000;
  XOptions.MillScanOfsY_Mkm = -3000;
  XOptions.LaserScanOfsX_Mkm = 21000;
  XOptions.LaserScanOfsY_Mkm = 22000;
  XOptions.LaserScanOfsDiodeX_Mkm = 31000;
  XOptions.LaserScanOfsDiodeY_Mkm = 32000;
  XOptions.LaserLScanOfsX_Mkm = 41000;
  XOptions.LaserLScanOfsY_Mkm = 42000;
  struct {
    const char* What;
    int Mode, Laser, LaserType, LaserScan, LdLevel;
    int32_t X, Y;
  } cases[] = {
      {"milling", MD_MILL, 0, 0, 0, 0, 12000, -3000},
      {"impact engraving", MD_ENGRAVE, 0, 0, 1, 1, 0, 0},
      {"laser, tube", MD_ENGRAVE, 1, 0, 0, 0, 21000, 22000},
      {"laser, diode", MD_ENGRAVE, 1, 1, 1, 0, 31000, 32000},
      {"laser distance sensor", MD_ENGRAVE, 1, 1, 1, 1, 41000, 42000},
      {"relief scanning", MD_SURF, 1, 1, 1, 1, 0, 0},
  };
  for (const auto& c : cases) {
    XOptions.Mode = c.Mode;
    XOptions.IsLaserEngrave = c.Laser;
    XOptions.LaserType = c.LaserType;
    XOptions.IsLaserScan = c.LaserScan;
    XOptions.IsLdLevelLaser = c.LdLevel;
    const TScanOffset o = GetScanOffset();
    EXPECT_EQ(o.XMkm, c.X) << c.What;
    EXPECT_EQ(o.YMkm, c.Y) << c.What;
    // The expected steps are worked out here from the micrometres, converted first and snapped
    // second, so the test holds for whatever step length the options give.
    EXPECT_EQ(o.XSteps, SnapToStepGrid(MkmToSteps(AXIS_X, c.X), AXIS_X, XOptions)) << c.What;
    EXPECT_EQ(o.YSteps, SnapToStepGrid(MkmToSteps(AXIS_Y, c.Y), AXIS_Y, XOptions)) << c.What;
  }
}
