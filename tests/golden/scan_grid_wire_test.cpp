// What a workpiece surface scan looks like on the wire: a milling program read into the
// toolpath, the scan grid laid over its working moves with its scan trace, and the scan
// (MCMD_ENGRAVE on the scan trace) run on the real work thread by the simulated controller, which
// answers every scan row with the heights of a tilted plane; against its kept transcript.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/math/rounding.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "link/work_run_fixture.h"
#include "sim/wire_transcript.h"
#include "support/file_contents.h"
#include "support/golden_file.h"
#include "support/grid_trace_frames.h"
#include "support/installed_seam.h"
#include "surface/build/image_scan_grid.h"
#include "surface/build/scan_trace.h"
#include "surface/build/work_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/scan_row_services.h"
#include "surface/grid/scan_rows.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/moves/start_work.h"

namespace {

// A finishing zig-zag over 12 x 8 mm.
const std::vector<std::string> kZigZag = {
    "G21 G90",  "G0 X0 Y0 Z2", "G1 Z-0.5 F300", "G1 X12 F900", "G1 Y2", "G1 X0",
    "G1 Y4",    "G1 X12",      "G1 Y6",         "G1 X0",       "G1 Y8", "G1 X12",
    "G0 Z2",    "M30"};

// The plane the probe touches: raw Z steps at a machine position (steps).
int32_t TiltedPlane(int32_t x, int32_t y) { return x / 50 - y / 100 - 40; }

class ScanGridWire : public TWorkRunFixture<1> {
 protected:
  void SetUp() override {
    TWorkRunFixture<1>::SetUp();
    ResetWorkExec();
    XOptions.Mode = MD_MILL;
    XOptions.IsLaserScan = 0;
    gToolpath.Reset(true, false);
    std::string text;
    for (const std::string& line : kZigZag) text += line + "\r\n";
    const std::string path = Home.File("zigzag.tap");
    ASSERT_TRUE(WriteText(path, text));
    ASSERT_EQ(gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1), 0);
    gScanGrid.Path = GetDataPath("imgg.kwv");
    MakeCfgFileName(gScanGrid.Path);
  }
  void TearDown() override {
    gScanGrid.Close(true);
    gToolpath.Reset(true, false);
    ResetWorkExec();
    TWorkRunFixture<1>::TearDown();
  }

  // Runs the scan trace from its first move on the controller, which completes it with no link
  // error.
  void RunScan() {
    gWorkThread.Command.TaskTraceId = TR_SGRID;
    gWorkThread.Command.TaskStartFrame = 1;
    TRsErrDialogPlayer user(true);
    ASSERT_EQ(StartWork(MCMD_ENGRAVE), 1);
    WaitEnd();
    ASSERT_TRUE(Sim.WaitIdle());
    EXPECT_EQ(user.Shown(), 0) << "link error";
    ASSERT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  }

  TScanGridRowServices Rows;
  TInstalledSeam<IScanGridServices> RowsInstalled{gScanGridServices, &Rows};
};

TEST_F(ScanGridWire, MatchesItsTranscriptAndFillsTheGrid) {
  ASSERT_EQ(MakeWorkScanGrid(), 1);
  ASSERT_TRUE(gScanGrid.IsOpen());
  const std::vector<TFrame> frames = GridTraceFrames();
  ASSERT_GE(frames.size(), 5u);
  EXPECT_EQ(frames.front().kind, 0);
  EXPECT_EQ(frames[1].kind, 2);
  EXPECT_TRUE(frames[1].flags & SGF_ZBASE);
  EXPECT_EQ(frames.back().kind, 3);

  Sim.With([](TSimModel& m) {
    m.State.X = 0;
    m.State.Y = 0;
  });
  Sim.StartMachine();
  Sim.WithWork([](TSimWorkModel& w) {
    w.ScanSurface = TiltedPlane;
    w.ScanBaseDeltaSteps = -3;  // the Z base sank by 3 steps over the scan
  });
  ASSERT_NO_FATAL_FAILURE(RunScan());
  EXPECT_FALSE(gWorkThread.Results.IsScanIncomplete);
  EXPECT_EQ(gWorkThread.Results.ZScanBaseDeltaMkm, ScanStepsToMkm(-3, GetAxisStepLen(2)));

  // The controller took the frames from the first move on, in the trace's order.
  const TSimWorkModel m = Sim.WorkSnapshot();
  std::vector<int> kinds, taken;
  for (size_t i = 1; i < frames.size(); ++i) kinds.push_back(frames[i].kind);
  for (const TSimAction& a : m.Actions)
    if (a.Act != ACT_NULL) taken.push_back(a.Act);
  EXPECT_EQ(taken, kinds);

  // Every point holds the plane's height where the probe stood over it.
  SetScanPointsStat();
  EXPECT_EQ(gScanGrid.NPointsScanned, gScanGrid.NScanPoints);
  EXPECT_GT(gScanGrid.NScanPoints, 0);
  const int32_t left = RoundToInt(static_cast<double>(gScanGrid.Rect[0]) / GetAxisStepLen(0));
  for (const TFrame& f : frames) {
    if (f.kind != 5 || f.line < 0) continue;
    for (int32_t c = 0; c < gScanGrid.nx; ++c) {
      const TScanPoint& p = *gScanGrid.Point(c, f.line);
      if (p.State == SGP_OUTSIDE) continue;
      EXPECT_EQ(p.Z, ScanStepsToMkm(TiltedPlane(p.X + left, -f.y), GetAxisStepLen(2))) << c << " " << f.line;
    }
  }

  std::vector<std::string> heading = {
      "A workpiece surface scan (MCMD_ENGRAVE on TR_SGRID) in the milling mode over this G-code "
      "file, default options, a touch probe on a plane:"};
  for (const std::string& line : kZigZag) heading.push_back("    " + line);
  EXPECT_TRUE(
      MatchesGolden("wire/scan_grid.txt", WireTranscript(heading, Sim.Snapshot().Exchanges)));
}

TEST_F(ScanGridWire, AnEngravingScanOverTheWorkpieceMatchesItsTranscript) {
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsLaserEngrave = 1;
  XOptions.MillScanStepMkm = 8000;
  XOptions.ScanWpEdgeMkm = 4000;
  XOptions.LaserScanOfsX_Mkm = XOptions.LaserScanOfsY_Mkm = 0;
  XOptions.LaserScanOfsDiodeX_Mkm = XOptions.LaserScanOfsDiodeY_Mkm = 0;
  CKweltDoc doc;
  doc.Stone.Width = 30 * 16000;
  doc.Stone.Height = 20 * 16000;
  gDoc = &doc;
  const int made = MakeImageScanGrid(SG_AREA_WORKPIECE, nullptr);
  gDoc = nullptr;
  ASSERT_EQ(made, 1);
  const std::vector<TFrame> frames = GridTraceFrames();
  ASSERT_GE(frames.size(), 5u);

  Sim.With([&frames](TSimModel& m) {
    m.State.X = frames[1].x;
    m.State.Y = frames[1].y;
  });
  Sim.StartMachine();
  Sim.WithWork([](TSimWorkModel& w) { w.ScanSurface = TiltedPlane; });
  ASSERT_NO_FATAL_FAILURE(RunScan());

  // Engraving runs Y as the trace does: every point holds the plane's height under it, the
  // scan having started at the trace's first move.
  SetScanPointsStat();
  EXPECT_EQ(gScanGrid.NPointsScanned, gScanGrid.NScanPoints);
  const TSimWorkModel m = Sim.WorkSnapshot();
  ASSERT_FALSE(m.Runs.empty());
  const TSimCommandRun& run = m.Runs.back();
  const int32_t left = RoundToInt(static_cast<double>(gScanGrid.Rect[0]) / GetAxisStepLen(0));
  for (const TFrame& f : frames) {
    if (f.kind != 5 || f.line < 0) continue;
    for (int32_t c = 0; c < gScanGrid.nx; ++c) {
      const TScanPoint& p = *gScanGrid.Point(c, f.line);
      if (p.State == SGP_OUTSIDE) continue;
      const int32_t raw = TiltedPlane(run.Start.X + p.X + left - frames[1].x,
                                      run.Start.Y + f.y - frames[1].y);
      EXPECT_EQ(p.Z, ScanStepsToMkm(raw, GetAxisStepLen(2))) << c << " " << f.line;
    }
  }
  EXPECT_TRUE(MatchesGolden(
      "wire/engrave_scan_grid.txt",
      WireTranscript({"A workpiece surface scan (MCMD_ENGRAVE on TR_SGRID) in laser engraving over "
                      "the whole 30 x 20 mm workpiece,",
                      "grid step 8 mm, 4 mm kept off its edges, a touch probe on a plane, from the "
                      "scan's first point:"},
                     Sim.Snapshot().Exchanges)));
}

TEST_F(ScanGridWire, APointTheProbeCannotMeasureStaysUnscannedAndTheRestIsKept) {
  ASSERT_EQ(MakeWorkScanGrid(), 1);
  // The second row's third point gives no reading.
  const TScanPoint gapPoint = *gScanGrid.Point(2, gScanGrid.RowFirst + 1);
  const int32_t left = RoundToInt(static_cast<double>(gScanGrid.Rect[0]) / GetAxisStepLen(0));
  const int32_t gapX = gapPoint.X + left;
  int32_t gapY = 0;  // the row's machine Y: milling runs Y the other way
  for (const TFrame& f : GridTraceFrames())
    if (f.kind == 5 && f.line == gScanGrid.RowFirst + 1) gapY = -f.y;
  Sim.With([](TSimModel& m) {
    m.State.X = 0;
    m.State.Y = 0;
  });
  Sim.StartMachine();
  Sim.WithWork([gapX, gapY](TSimWorkModel& w) {
    w.ScanSurface = [gapX, gapY](int32_t x, int32_t y) {
      return x == gapX && y == gapY ? SCAN_RAW_NONE : TiltedPlane(x, y);
    };
  });
  ASSERT_NO_FATAL_FAILURE(RunScan());
  EXPECT_TRUE(gWorkThread.Results.IsScanIncomplete);
  SetScanPointsStat();
  EXPECT_EQ(gScanGrid.NPointsScanned, gScanGrid.NScanPoints - 1);
  EXPECT_EQ(TScanGrid::LoadZ(*gScanGrid.Point(2, gScanGrid.RowFirst + 1)), SG_NO_Z);
  EXPECT_NE(TScanGrid::LoadZ(*gScanGrid.Point(1, gScanGrid.RowFirst + 1)), SG_NO_Z);
  EXPECT_NE(TScanGrid::LoadZ(*gScanGrid.Point(3, gScanGrid.RowFirst + 1)), SG_NO_Z);
}

}  // namespace
