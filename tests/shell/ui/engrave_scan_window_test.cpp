// The workpiece surface scan in laser engraving as the operator runs it on Qt's offscreen
// platform, the port on the simulated controller: a picture open, Ctrl-U, Start in the scan
// dialog; the machine moves to the first row, touches, scans the grid laid over the workpiece
// row by row and returns, the report tells the points scanned and the grid's file holds the
// heights of the surface under each point.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/scan_window_fixture.h"
#include "sim/sim_work_controller.h"
#include "support/file_contents.h"
#include "support/grid_trace_frames.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "support/ui/run_loop.h"
#include "surface/build/image_scan_grid.h"
#include "surface/build/scan_trace.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/scan_rows.h"

namespace {

constexpr int kEngraveScanPort = 9;
constexpr int32_t kMm = 16000;
constexpr int32_t kStartX = 4000, kStartY = 3000;

// The surface under the scanner: raw Z steps at a machine position (steps).
int32_t Tilted(int32_t x, int32_t y) { return (x - kStartX) / 50 + (y - kStartY) / 70 - 20; }

int32_t Le32(const std::string& bytes, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

class EngraveScanWindow : public TScanWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ConnectMachine(kEngraveScanPort));
    ASSERT_NO_FATAL_FAILURE(ShowFrameIn(MD_ENGRAVE));
    SetMachineOptions(kEngraveScanPort);
    XOptions.IsLaserEngrave = 1;
    XOptions.ZCtlMode = 0;
    XOptions.IsAbsCoords = 1;
    XOptions.LaserScanOfsX_Mkm = XOptions.LaserScanOfsY_Mkm = 0;
    XOptions.LaserScanOfsDiodeX_Mkm = XOptions.LaserScanOfsDiodeY_Mkm = 0;
    XOptions.IsMillScanDir2 = 1;
    XOptions.IsMillScanGridOn = 1;
    XOptions.MillScanRgnMode = SG_AREA_WORKPIECE;
    XOptions.MillScanStepMkm = 10000;
    XOptions.ScanWpEdgeMkm = 4000;
    StartMachine([](TSimModel& m) {
      m.State.X = kStartX;
      m.State.Y = kStartY;
    });
    Sim.WithWork([](TSimWorkModel& w) {
      w.ScanSurface = Tilted;
      w.ScanBaseDeltaSteps = 3;
    });
    UseGridFile();
    Picture = Home.Path + "/plate.bmp";
    ASSERT_TRUE(WritePatternPicture(Picture, 200, 150));
    ASSERT_NE(gDoc->OpenFile(Picture, 0), 0);
    // A workpiece of 50 x 36 mm with the picture on it.
    gDoc->Stone.Width = 50 * kMm;
    gDoc->Stone.Height = 36 * kMm;
    gDoc->StoneContour.clear();
    gLayers->ModifiedMask = 0;
  }

  std::string Picture;
};

TEST_F(EngraveScanWindow, CtrlUScansTheWorkpieceAndReportsThePoints) {
  TScriptedUi ui;
  ui.Answer(IDOK);
  Scan(ui);

  const std::vector<TScriptedUi::TShown> shown = ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_TRUE(gScanGrid.IsOpen());
  const int32_t n = gScanGrid.NScanPoints;
  ASSERT_GT(n, 0);
  const std::string points = "Points scanned: " + std::to_string(n) + " / " + std::to_string(n);
  EXPECT_NE(shown[0].Text.find(points), std::string::npos) << shown[0].Text;
  EXPECT_EQ(shown[0].Caption, "Information");

  // The trace: start, the Z base move, per row a move and a scan, back, and the stop at the
  // start point.
  const std::vector<TFrame> f = GridTraceFrames();
  ASSERT_GE(f.size(), 6u);
  EXPECT_EQ(f[0].kind, 0);
  EXPECT_EQ(f[1].kind, 2);
  EXPECT_EQ(f[1].flags & SGF_ZBASE, SGF_ZBASE);
  EXPECT_EQ(f.back().kind, 3);

  // The machine moved to the first row, touched, scanned the trace and returned.
  const TSimWorkModel m = Sim.WorkSnapshot();
  std::vector<int> kinds;
  for (const TSimCommandRun& r : m.Runs) kinds.push_back(r.Kind);
  const auto scan = std::find(kinds.begin(), kinds.end(), MCMD_ENGRAVE);
  ASSERT_NE(scan, kinds.end());
  ASSERT_GE(scan - kinds.begin(), 2);
  EXPECT_EQ(*(scan - 1), MCMD_TOUCH);
  EXPECT_EQ(*(scan - 2), MCMD_MOVEPOS);
  EXPECT_EQ(kinds.back(), MCMD_MOVEPOS);
  const TSimCommandRun& run = m.Runs[static_cast<size_t>(scan - kinds.begin())];
  std::vector<int> acts, frameKinds;
  for (const TSimAction& a : run.Actions)
    if (a.Act != ACT_NULL) acts.push_back(a.Act);
  for (size_t i = 1; i < f.size(); ++i) frameKinds.push_back(f[i].kind);
  EXPECT_EQ(acts, frameKinds);

  // Every point holds the height of the surface where the scanner stood over it: the scan
  // started at the trace's first move.
  const int32_t left = RoundToInt(static_cast<double>(gScanGrid.Rect[0]) / GetAxisStepLen(0));
  int checked = 0;
  for (const TFrame& fr : f) {
    if (fr.kind != 5 || fr.line < 0) continue;
    for (int32_t c = 0; c < gScanGrid.nx; ++c) {
      const TScanPoint& p = *gScanGrid.Point(c, fr.line);
      if (p.State == SGP_OUTSIDE) continue;
      const int32_t raw =
          Tilted(run.Start.X + p.X + left - f[1].x, run.Start.Y + fr.y - f[1].y);
      EXPECT_EQ(TScanGrid::LoadZ(p), ScanStepsToMkm(raw, GetAxisStepLen(2))) << c;
      ++checked;
    }
  }
  EXPECT_EQ(checked, n);

  // The file: its size, version, mode (engraving with the laser head), no toolpath, and the
  // point count and start point it is checked against when opened again.
  const std::string bytes = ReadText(gScanGrid.Path);
  EXPECT_NE(gScanGrid.Path.find("imgg122a1.kwv"), std::string::npos) << gScanGrid.Path;
  EXPECT_EQ(static_cast<int64_t>(bytes.size()),
            (int64_t{gScanGrid.nx} * 16 + 4) * gScanGrid.ny + 428);
  EXPECT_EQ(Le32(bytes, 0), 288);
  EXPECT_EQ(Le32(bytes, 4), 1 | 4);
  EXPECT_EQ(bytes[8], '\0');
  EXPECT_EQ(Le32(bytes, 320), n);
  EXPECT_EQ(Le32(bytes, 340), gScanGrid.nx * gScanGrid.ny);
  EXPECT_EQ(Le32(bytes, 368), gScanGrid.StartX);
  EXPECT_EQ(Le32(bytes, 372), gScanGrid.StartY);

  // The scanned surface answers between the points.
  EXPECT_NE(gScanGrid.GetZ(-1, 25000, 18000, 0), SG_NO_Z);

  // Another run of the program opens the same picture with its grid, without a word: closing
  // the window closes the grid and keeps its file, the picture's working layout its size.
  Frame->close();
  Frame.reset();
  EXPECT_FALSE(gScanGrid.IsOpen());
  Frame = std::make_unique<CMainFrame>();
  Frame->OnCreate();
  Frame->show();
  TScriptedUi again;
  ASSERT_NE(gDoc->OpenFile(Picture, 0), 0);
  EXPECT_TRUE(again.Shown().empty());
  ASSERT_TRUE(gScanGrid.IsOpen());
  EXPECT_EQ(gScanGrid.NPointsScanned, n);
}

TEST_F(EngraveScanWindow, TheLaserDistanceSensorScansWithoutATouch) {
  XOptions.IsLaserScan = 1;
  XOptions.IsLdLevelLaser = 1;
  XOptions.LaserLScanOfsX_Mkm = XOptions.LaserLScanOfsY_Mkm = 0;
  XOptions.IsShowWarnLaserSensorVert = 0;
  XOptions.K_ld_mkm = 5;
  // The machine has the same settings.
  Sim.With([](TSimModel& m) {
    TSetupState setup;
    LoadSetupFromOptions(setup, XOptions);
    m.SetSetup(setup);
  });
  TScriptedUi ui;
  ui.Answer(IDOK);
  Scan(ui);
  ASSERT_EQ(ui.Shown().size(), 1u);
  ASSERT_TRUE(gScanGrid.IsOpen());
  const int32_t n = gScanGrid.NScanPoints;
  EXPECT_NE(ui.Shown()[0].Text.find("Points scanned: " + std::to_string(n) + " / " +
                                    std::to_string(n)),
            std::string::npos)
      << ui.Shown()[0].Text;
  // The move to the first row, then the scan at once, and the return.
  const TSimWorkModel m = Sim.WorkSnapshot();
  std::vector<int> kinds;
  for (const TSimCommandRun& r : m.Runs) kinds.push_back(r.Kind);
  EXPECT_EQ(kinds, (std::vector<int>{MCMD_MOVEPOS, MCMD_ENGRAVE, MCMD_MOVEPOS}));
  // The sensor's readings become micrometres by its own factor; no frame asks for the probe.
  const std::vector<TFrame> f = GridTraceFrames();
  const TSimCommandRun& run = m.Runs[1];
  const int32_t left = RoundToInt(static_cast<double>(gScanGrid.Rect[0]) / GetAxisStepLen(0));
  for (const TFrame& fr : f) {
    EXPECT_EQ(fr.flags & SGF_TOUCH, 0u);
    if (fr.kind != 5 || fr.line < 0) continue;
    for (int32_t c = 0; c < gScanGrid.nx; ++c) {
      const TScanPoint& p = *gScanGrid.Point(c, fr.line);
      if (p.State == SGP_OUTSIDE) continue;
      const int32_t raw =
          Tilted(run.Start.X + p.X + left - f[1].x, run.Start.Y + fr.y - f[1].y);
      EXPECT_EQ(TScanGrid::LoadZ(p), raw * 5) << c;
    }
  }
}

}  // namespace
