// The workpiece surface scan as the operator runs it on Qt's offscreen platform, the port on the
// simulated controller: a G-code file open in milling, Ctrl-U, Start in the scan dialog; the
// machine touches, scans the grid row by row over a tilted plane and returns, the report tells
// the points scanned, the grid's file holds the heights, and the same toolpath opened again
// takes the grid back without a word.

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/frame/ui_services.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layouts/recent_layouts.h"
#include "document/seams/doc_frame_services.h"
#include "link/worker/work_thread.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/scan_window_fixture.h"
#include "sim/sim_work_controller.h"
#include "support/file_contents.h"
#include "support/grid_trace_frames.h"
#include "support/scripted_ui.h"
#include "surface/build/scan_trace.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/scan_rows.h"
#include "toolpath/model/toolpath.h"
#include "work/moves/move_trace.h"

namespace {

constexpr int kScanPort = 9;
constexpr int32_t kMachineX = 4000, kMachineY = 3000;

const char* const kZigZag =
    "G21 G90\r\nG0 X0 Y0 Z2\r\nG1 Z-0.5 F300\r\nG1 X12 F900\r\nG1 Y2\r\nG1 X0\r\nG1 Y4\r\n"
    "G1 X12\r\nG1 Y6\r\nG1 X0\r\nG1 Y8\r\nG1 X12\r\nG0 Z2\r\nM30\r\n";

// The surface under the probe: raw Z steps at a machine position (steps).
int32_t Plane(int32_t x, int32_t y) { return (x - kMachineX) / 40 - (y - kMachineY) / 80 - 30; }

int32_t Le32At(const std::string& bytes, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

class MillScanWindow : public TScanWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ConnectMachine(kScanPort));
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    LoadRecentDocs();
    OpenFrame();
    StartMachine([](TSimModel& m) {
      m.State.X = kMachineX;
      m.State.Y = kMachineY;
    });
    Sim.WithWork([](TSimWorkModel& w) {
      w.ScanSurface = Plane;
      w.ScanBaseDeltaSteps = 2;
    });
    UseGridFile();
  }

  void OpenFrame() {
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    Frame->show();
    ASSERT_TRUE(DocFrameServices().SetWorkMode(MD_MILL));
    SetMachineOptions(kScanPort);
    XOptions.MillScanOfsX_Mkm = 0;
    XOptions.MillScanOfsY_Mkm = 0;
    XOptions.IsMillScanDir2 = 1;
    XOptions.IsMillScanGridOn = 1;
  }
  void OpenToolpath() {
    ToolpathPath = Home.Path + "/zigzag.tap";
    if (!std::filesystem::exists(ToolpathPath)) {
      ASSERT_TRUE(WriteText(ToolpathPath, kZigZag));
    }
    ASSERT_NE(gDoc->OpenFile(ToolpathPath, 0), 0);
  }

  std::string ToolpathPath;
};

TEST_F(MillScanWindow, CtrlUScansTheSurfaceAndTheGridComesBackWithTheToolpath) {
  OpenToolpath();
  TScriptedUi ui;
  ui.Answer(IDOK);
  const uint32_t before = Clock.TickMs();
  Scan(ui);
  const uint32_t taskMs = Clock.TickMs() - before;

  // The report, and nothing else.
  const std::vector<TScriptedUi::TShown> shown = ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_TRUE(gScanGrid.IsOpen());
  const int32_t n = gScanGrid.NScanPoints;
  ASSERT_GT(n, 0);
  const std::string points = "Points scanned: " + std::to_string(n) + " / " + std::to_string(n);
  EXPECT_NE(shown[0].Text.find("Workpiece surface scanning is done."), std::string::npos);
  EXPECT_NE(shown[0].Text.find(points), std::string::npos) << shown[0].Text;
  EXPECT_EQ(shown[0].Caption, "Information");
  // The Z base's drift the controller reported: 2 Z steps.
  char tolerance[64];
  std::snprintf(tolerance, sizeof tolerance, "Z tolerance: %.3lf mm",
                ScanStepsToMkm(2, GetAxisStepLen(2)) / 1000.0);
  EXPECT_NE(shown[0].Text.find(tolerance), std::string::npos) << shown[0].Text;
  // The time is how long the scanning command ran, a part of the task's.
  int32_t scanMs = 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    scanMs = gWorkThread.Results.ScanTimeMs;
  }
  EXPECT_GT(scanMs, 0);
  EXPECT_LE(static_cast<uint32_t>(scanMs), taskMs);
  char time[40];
  std::snprintf(time, sizeof time, "Time: %02d min %02d sec", scanMs / 60000, scanMs / 1000 % 60);
  EXPECT_NE(shown[0].Text.find(time), std::string::npos) << shown[0].Text;

  // The trace: start, the Z base move, per row a move and a scan, back, and the stop.
  const std::vector<TFrame> f = GridTraceFrames();
  ASSERT_GE(f.size(), 6u);
  EXPECT_EQ(f[0].kind, 0);
  EXPECT_EQ(f[1].kind, 2);
  EXPECT_EQ(f[1].flags & SGF_ZBASE, SGF_ZBASE);
  EXPECT_EQ(f.back().kind, 3);
  EXPECT_EQ(f.back().x, 0);
  EXPECT_EQ(f.back().y, 0);
  std::vector<int32_t> rows;
  for (const TFrame& fr : f)
    if (fr.kind == 5 && fr.line >= 0) rows.push_back(fr.line);
  ASSERT_FALSE(rows.empty());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], gScanGrid.RowFirst + static_cast<int32_t>(i));

  // The machine ran the touch, the scan over the trace from its first move, and the return.
  const TSimWorkModel m = Sim.WorkSnapshot();
  std::vector<int> kinds;
  for (const TSimCommandRun& r : m.Runs) kinds.push_back(r.Kind);
  ASSERT_GE(kinds.size(), 3u);
  const auto scan = std::find(kinds.begin(), kinds.end(), MCMD_ENGRAVE);
  ASSERT_NE(scan, kinds.end());
  EXPECT_EQ(*(scan - 1), MCMD_TOUCH);
  EXPECT_EQ(kinds.back(), MCMD_MOVEPOS);
  const TSimCommandRun& run = m.Runs[static_cast<size_t>(scan - kinds.begin())];
  std::vector<int> acts, frameKinds;
  for (const TSimAction& a : run.Actions)
    if (a.Act != ACT_NULL) acts.push_back(a.Act);
  for (size_t i = 1; i < f.size(); ++i) frameKinds.push_back(f[i].kind);
  EXPECT_EQ(acts, frameKinds);

  // Every point holds the plane's height where the probe stood over it.
  const int32_t left = RoundToInt(static_cast<double>(gScanGrid.Rect[0]) / GetAxisStepLen(0));
  for (const TFrame& fr : f) {
    if (fr.kind != 5 || fr.line < 0) continue;
    for (int32_t c = 0; c < gScanGrid.nx; ++c) {
      const TScanPoint& p = *gScanGrid.Point(c, fr.line);
      if (p.State == SGP_OUTSIDE) continue;
      const int32_t raw = Plane(run.Start.X + p.X + left, run.Start.Y - fr.y);
      EXPECT_EQ(TScanGrid::LoadZ(p), ScanStepsToMkm(raw, GetAxisStepLen(2))) << c;
    }
  }

  // The toolpath in use is the corrected one: each command's Z follows the scanned surface, its
  // rise over the surface at the zero point, within one Z step.
  ASSERT_FALSE(gToolpath.IsPrimaryListActive());
  const int zStep = GetAxisStepLen(2);
  const int32_t zbase = gScanGrid.GetZ(-1, 0, 0, SGZ_STEPS);
  int64_t x = 0, y = 0;
  int32_t surf = 0;
  int corrected = 0;
  for (int i = 0; i < gToolpath.SurfCmds.Count(); ++i) {
    const TVecCmd& c = *gToolpath.SurfCmds.GetItem(i);
    if (c.IsSpecial()) continue;
    x += c.Dx;
    y += c.Dy;
    surf += c.ZCorr;
    const int32_t z = gScanGrid.GetZ(-1, static_cast<int32_t>(x), static_cast<int32_t>(y),
                                     SGZ_STEPS | SGZ_NO_RANGE);
    if (z == SG_NO_Z) continue;
    ++corrected;
    EXPECT_NEAR(surf * zStep / 16.0, z - zbase, zStep / 16.0) << "command " << i;
  }
  EXPECT_GT(corrected, 10);

  // The file: its size, version, mode and the toolpath it was made for.
  const std::string bytes = ReadText(gScanGrid.Path);
  EXPECT_NE(gScanGrid.Path.find("imgg122a1.kwv"), std::string::npos) << gScanGrid.Path;
  EXPECT_EQ(static_cast<int64_t>(bytes.size()),
            (int64_t{gScanGrid.nx} * 16 + 4) * gScanGrid.ny + 428);
  EXPECT_EQ(Le32At(bytes, 0), 288);
  EXPECT_EQ(Le32At(bytes, 4), 2);
  EXPECT_EQ(std::string(bytes.c_str() + 8), ToolpathPath);

  // Another run of the program with the same toolpath opens the grid silently.
  const int32_t scanned = gScanGrid.NPointsScanned;
  // The configuration keeps the milling mode, as closing the window writes it: the next run
  // starts in milling, and no switch of the mode drops the grid.
  Frame->SaveConfig();
  Frame.reset();
  gScanGrid.Close(false);
  OpenFrame();
  TScriptedUi again;
  OpenToolpath();
  EXPECT_TRUE(again.Shown().empty());
  ASSERT_TRUE(gScanGrid.IsOpen());
  EXPECT_EQ(gScanGrid.NPointsScanned, scanned);
}

}  // namespace
