/*
 * Checks what the user is told after a measurement: the sensor warnings made from a set of error
 * bits, and the report of a surface scan. The warning tests go from a single appended line up to
 * the full text that the option switches allow. The report tests compare whole texts, with units,
 * limits and remarks, and then check that showing the report also shows the scanned surface. The
 * options are global, so the tests that change them hold a TOptionsGuard.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/options/options_record.h"
#include "work/finish/finish_work.h"
#include "work/finish/sensor_errors.h"
#include "work/finish/surface_report.h"
#include "document/seams/null/core/null_scan_surface_services.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"

namespace {

// Puts itself in place of the scan surface services for as long as it lives and records the
// argument of each ShowScanSurface call.
class TShownSurface final : public TNullScanSurfaceServices {
 public:
  void ShowScanSurface(int show) override { Shown.push_back(show); }
  std::vector<int> Shown;

 private:
  // Being declared last, the seam is made after Shown and destroyed before it, so Shown exists for
  // as long as calls can arrive.
  TInstalledSeam<IScanSurfaceServices> Installed{gScanSurfaceServices, this};
};

// The number after the slash is the position of the lowest set bit: 2 gives 01, and 8 | 4 = 12
// gives 02 because bit 2 is the lowest. With no bit set it is -1. The last argument chooses the
// text.
TEST(SensorErrors, EachLineIsTheWarningNumberOfItsLowestBitAndTheText) {
  std::string text;
  AppendSensorErrorText(text, 2, 187);
  EXPECT_EQ(text, "Warning 16/01: errors occured on level sensor R");
  // The text is not empty now, so a blank line is put before the new warning.
  AppendSensorErrorText(text, 8 | 4, 248);
  EXPECT_EQ(text,
            "Warning 16/01: errors occured on level sensor R\n\n"
            "Warning 16/02: workpiece slope too big");
  std::string none;
  AppendSensorErrorText(none, 0, 244);
  EXPECT_EQ(none, "Warning 16/-1: errors occured on magnet sensor T");
}

TEST(SensorErrors, TheSwitchesChooseWhichSensorsAreTold) {
  TOptionsGuard guard;
  struct TCase {
    int R, T;
    int32_t Bits;
    const char* Expected;
  };
  // Bit value 2 belongs to the R sensor and 4 to the T sensor, and each is told only if its switch
  // is on. The slope, 8, has no switch: it is told even with both at 0.
  const TCase cases[] = {
      {0, 0, 2 | 4, ""},
      {1, 0, 2 | 4, "Warning 16/01: errors occured on level sensor R"},
      {0, 1, 2 | 4, "Warning 16/02: errors occured on magnet sensor T"},
      {0, 0, 8, "Warning 16/03: workpiece slope too big"},
      {1, 1, 2 | 4 | 8,
       "Warning 16/01: errors occured on level sensor R\n\nWarning 16/02: errors occured on "
       "magnet sensor T\n\nWarning 16/03: workpiece slope too big"},
      {1, 1, 0, ""},
  };
  for (const TCase& c : cases) {
    XOptions.IsWarnRSensor = c.R;
    XOptions.IsWarnTSensor = c.T;
    EXPECT_EQ(MakeSensorErrorText(c.Bits), c.Expected) << c.R << c.T << c.Bits;
  }
}

// The summary holds points scanned, points in all, time in milliseconds, then slope and tolerance
// in micrometres. So 125000 reads 02 min 05 sec, and 254 reads 0.0100 inch.
TEST(SurfaceScanReport, TheTextByUnitToleranceAndPointsScanned) {
  TOptionsGuard guard;
  const std::string head = "Workpiece surface scanning is done.\n\nPoints scanned: ";
  const std::string tooBig = "\n\nZ tolerance is too big.";
  const std::string notAll =
      "\n\nNot all points are scanned. Check if scanned area is not out of workpiece and scan "
      "again.";
  struct TCase {
    const char* Name;
    int Mode, Inches;
    TSurfScanSummary S;
    std::string Expected;
  };
  // The limit itself already counts as too big: 599 passes and 600 does not when engraving. When
  // milling, -200 is refused as well, so the size counts and not the sign. An unknown tolerance
  // gets no such remark, and missing points add theirs last.
  const TCase cases[] = {
      {"mm, all scanned", MD_ENGRAVE, 0, {100, 100, 125000, 120, 599},
       head + "100 / 100. Time: 02 min 05 sec\nZ slope: 0.120 mm. Z tolerance: 0.599 mm"},
      {"engraving limit", MD_ENGRAVE, 0, {100, 100, 59000, 0, 600},
       head + "100 / 100. Time: 00 min 59 sec\nZ slope: 0.000 mm. Z tolerance: 0.600 mm" +
           tooBig},
      {"milling limit", MD_MILL, 0, {4, 4, 0, 0, -200},
       head + "4 / 4. Time: 00 min 00 sec\nZ slope: 0.000 mm. Z tolerance: -0.200 mm" + tooBig},
      {"inches, unknown tolerance, points missing", MD_MILL, 1, {3, 4, 61000, 254, std::nullopt},
       head + "3 / 4. Time: 01 min 01 sec\nZ slope: 0.0100\". Z tolerance: unknown" + notAll},
      {"both remarks", MD_MILL, 0, {1, 2, 0, 0, 250},
       head + "1 / 2. Time: 00 min 00 sec\nZ slope: 0.000 mm. Z tolerance: 0.250 mm" + tooBig +
           notAll},
  };
  for (const TCase& c : cases) {
    XOptions.Mode = c.Mode;
    XOptions.IsInches = c.Inches;
    EXPECT_EQ(FormatSurfaceScanReport(c.S), c.Expected) << c.Name;
  }
}

}  // namespace

TEST(SurfaceScanReport, TheScannedSurfaceIsShownWithTheReport) {
  TOptionsGuard guard;
  TShownSurface surface;
  TScriptedUi ui;
  ui.Answer(IDOK);
  // The answer to the message is prepared before this call. The wording is covered by the test
  // above, so here the caption is enough.
  ShowSurfaceScanReport();
  EXPECT_EQ(surface.Shown, std::vector<int>{1});
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Caption, "Information");
}
