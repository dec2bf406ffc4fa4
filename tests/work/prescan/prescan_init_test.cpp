// The preparation of the Z prescan before a laser engraving on the scanned surface: the frames
// of the raster trace over a test grid, the messages of what does not fit, the lower feed and
// its question, the reference Z of a resumed job; and the focus check of the work start.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "document/seams/null/core/null_trace_services.h"
#include "link/work_state/work_state.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "trace/frame_set.h"
#include "trace/frames/frame.h"
#include "trace/prescan/prescan_ctl.h"
#include "trace/thread/trace_check.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/prescan/prepare_layers.h"
#include "work/prescan/prescan_init.h"

namespace {

// A trace check that finds the trace the test put into the trace set.
class TKeptTrace final : public TNullTraceServices {
 public:
  int CheckIfBmpTraceExists(int flags, int slot) override {
    Checks.push_back({flags, slot});
    return 1;
  }
  std::vector<std::pair<int, int>> Checks;
};

// One X step is 100 µm, one Y step 50 µm, one Z step 25 µm.
class PrescanInitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsLaserEngrave = 1;
    XOptions.ZCtlMode = 1;
    XOptions.StepX = 1600;
    XOptions.StepY = 800;
    XOptions.StepZ = 400;
    XOptions.HStep = 0;
    XOptions.HStepLaser = 0;
    XOptions.DxPScanMkm = 100;
    XOptions.VzMaxPrescan = 1000;
    XOptions.VxFast = 3000;
    XOptions.VyFast = 3000;
    XOptions.LaserPrescanZErrMaxMkm = 125;  // 5 Z steps
    XOptions.TzLaserDelay = 0;
    // A quick head: ramps of the least length at these feeds, which it reaches.
    XOptions.AccLaserMmSec2 = 20000;
    XOptions.LaserType = 0;
    XOptions.LaserVMax = 30000;
    XOptions.IsLogFile = 0;
    gWorkThread.Reset();
    gWorkExec.WorkStateBuf.reset();
    SavedLayers = gLayers;
    gLayers = new TLayers;
    gLayers->Count = 1;
    TLayer& l = gLayers->GetLyr(0);
    l.Slot = 0;
    l.Flags = LF_USED | LF_RASTER | LF_VISIBLE;
    l.Name = "stone";
    l.Material.V = 1000;
    l.Material.CpStep = 1600;
    l.WorkImg.Width = 60;
    // A flat scan 0..10 mm by 0..5 mm at 0.1 mm, 40 Z steps high.
    Flat(0, 0, kCols, kRows, 100);
    gFrameSet.Reset(false);
    // Two rows of 40 steps (4 mm), with the move between them.
    AddFrame(FRM_START, 0, 0);
    AddFrame(FRM_LINE, 40, 0);
    AddFrame(FRM_MOVE, 40, 20);
    AddFrame(FRM_LINE, 0, 20);
    AddFrame(FRM_END, 0, 20);
    gFrameSet.State = TRS_READY;
  }
  void TearDown() override {
    Grid.reset();
    gFrameSet.Reset(false);
    gWorkExec.WorkStateBuf.reset();
    gWorkThread.Reset();
    delete gLayers;
    gLayers = SavedLayers;
  }
  void AddFrame(int16_t kind, int32_t x, int32_t y) {
    TFrameList& list = gFrameSet.Lists[TR_BMP];
    if (!list.HasArray()) list.InitArray();
    TFrame f{};
    f.kind = kind;
    f.x = x;
    f.y = y;
    if (kind == FRM_MOVE) {
      TFrame prev{};
      list.GetFrame(list.GetCount() - 1, prev);
      f.dx = x - prev.x;
      f.dy = y - prev.y;
    }
    list.SetFrame(list.GetCount(), f);
  }
  // A step of the height at x = 3 mm, on every row.
  void Step(int32_t zSteps) {
    for (int r = 0; r < kRows; ++r)
      for (int c = 30; c < kCols; ++c)
        TScanGrid::StoreZ(*gScanGrid.Point(c, r), (40 + zSteps) * 25);
    Grid->Finish();
  }
  static constexpr int kCols = 101, kRows = 51;
  int Prepare(bool resume = false, bool ask = true) {
    return InitFramesPrescanBuf(-1, 1, resume, ask, Out);
  }

  // A flat scan of cols x rows points, 1 mm high.
  void Flat(int32_t leftMkm, int32_t topMkm, int cols, int rows, int32_t stepMkm) {
    Grid.reset();
    Grid = std::make_unique<TTestScanGrid>(leftMkm, topMkm, cols, rows, stepMkm);
    Grid->Fill([](int, int) { return 1000; });
  }

  TOptionsGuard Options;
  std::unique_ptr<TTestScanGrid> Grid;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  TKeptTrace Trace;
  TInstalledSeam<ITraceServices> TraceSeam{gTraceServices, &Trace};
  TLayers* SavedLayers = nullptr;
  int Out = 0;
};

TEST_F(PrescanInitTest, AFlatSurfaceIsReady) {
  ASSERT_EQ(Prepare(), 1);
  EXPECT_EQ(Out, 0);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(Trace.Checks, (std::vector<std::pair<int, int>>{{TRACE_WAIT, 0}}));
  EXPECT_EQ(gWorkThread.Prescan.ZRef, 40) << "the start point's height";
  EXPECT_EQ(gWorkThread.Prescan.Ctl.LyrSlot, 0);
  EXPECT_EQ(gWorkThread.Prescan.Ctl.Feed, 1000);
  EXPECT_EQ(gScanGrid.Hdr->PScanDzMaxFrame, 1);
  EXPECT_EQ(gScanGrid.Hdr->PScanDzMax, 0);
  EXPECT_EQ(gScanGrid.Hdr->PScanDzMaxActCmd, 1);
}

TEST_F(PrescanInitTest, NothingIsPreparedWithoutACompleteScan) {
  const auto nothing = [this](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Prepare(), 0);
    EXPECT_EQ(Out, 0);
    EXPECT_EQ(gWorkThread.Prescan.ZRef, INT_MAX);
  };
  XOptions.Mode = MD_MILL;
  nothing("milling");
  XOptions.Mode = MD_ENGRAVE;
  Grid->Set(4, 4, SCAN_Z_UNKNOWN);
  nothing("a point not scanned");
  Grid.reset();
  nothing("no grid");
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_TRUE(Trace.Checks.empty());
}

TEST_F(PrescanInitTest, AStartPointOffTheSurface) {
  // An impact head takes the start point as it is; it lies left of the scan.
  XOptions.IsLaserEngrave = 0;
  Flat(2000, 0, 9, 6, 1000);
  gLayers->GetLyr(0).X = 8000;  // 0.5 mm
  gLayers->GetLyr(0).Y = 16000;
  Ui.Answer(IDOK);
  EXPECT_EQ(Prepare(), 0);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text,
            "Can't find Z coordinate for tool start point, frame 1 (x=0.5mm, y=1.0mm)\n\n"
            "May be image is out of workpiece.");
  EXPECT_EQ(shown[0].Caption, "Error");
}

TEST_F(PrescanInitTest, APictureTooWideForTheSamples) {
  // 790 pixels of 100 µm and two ramps of 2 mm: 830 samples of 100 µm.
  gLayers->GetLyr(0).WorkImg.Width = 790;
  Ui.Answer(IDOK);
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(Out, 773);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "Image width is too big");
  EXPECT_EQ(shown[0].Caption, "Error");
}

TEST_F(PrescanInitTest, AnExcessWithinTheErrorLimitStillStarts) {
  // 8 steps where 4 fit: 4 and 4 on the next sample, a tracking error of 4 of 5 allowed.
  Step(8);
  ASSERT_EQ(Prepare(), 1);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(gWorkThread.Prescan.Ctl.Feed, 1000);
  EXPECT_EQ(gScanGrid.Hdr->PScanDzMax, 4);
}

TEST_F(PrescanInitTest, ATrackingErrorLowersTheFeedAndAsks) {
  // 12 steps where 4 fit at 1000: the error fits only at 600. The feed may go down to the
  // fast X speed.
  Step(12);
  XOptions.VxFast = 400;
  const int v = gLayers->GetLyr(0).Material.V;
  Ui.Answer(IDNO);
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(Out, PRESCAN_OUT_REFUSED);
  auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text,
            "Working feed rate will be fixed to 600 according to max. Z slope.\n\nPress \"Yes\" "
            "to fix or \"No\" to put workpiece surface more even and scan again.");
  EXPECT_EQ(shown[0].Caption, "Warning");
  EXPECT_EQ(shown[0].Flags & MB_TYPEMASK, unsigned{MB_YESNO});
  EXPECT_EQ(DefaultMessageBoxAnswer(shown[0].Flags), IDNO);
  EXPECT_EQ(gLayers->GetLyr(0).Material.V, v) << "No leaves the material";
  EXPECT_EQ(gLayers->ModifiedMask, 0u);

  Ui.Answer(IDYES);
  EXPECT_EQ(Prepare(), 0) << "the start stops for a new one";
  EXPECT_EQ(Out, MSG_PRESCAN_FEED);
  EXPECT_EQ(gLayers->GetLyr(0).Material.V, 600);
  EXPECT_EQ(gLayers->ModifiedMask, 1u);
  EXPECT_EQ(Trace.Checks.back(), (std::pair<int, int>{TRACE_REBUILD | TRACE_WAIT, 0}));
  EXPECT_EQ(Ui.Shown().size(), 2u);

  // Without asking, the feed is taken at once.
  gLayers->GetLyr(0).Material.V = 1000;
  EXPECT_EQ(Prepare(false, false), 0);
  EXPECT_EQ(Out, MSG_PRESCAN_FEED);
  EXPECT_EQ(gLayers->GetLyr(0).Material.V, 600);
  EXPECT_EQ(Ui.Shown().size(), 2u);
}

TEST_F(PrescanInitTest, AFeedThatCannotGoLowEnough) {
  Step(12);
  XOptions.VxFast = 800;  // the lowest feed
  Ui.Answer(IDOK);
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(Out, 772);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text,
            "Workpiece slope is too big. Try to set up workpiece plain and rescan if possible.");
}

TEST_F(PrescanInitTest, FrameErrorsAreReported) {
  // The move between the rows becomes slanted.
  TFrame f{};
  gFrameSet.Lists[TR_BMP].GetFrame(2, f);
  f.dx = 10;
  gFrameSet.Lists[TR_BMP].SetFrame(2, f);
  Ui.Answer(IDOK);
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(Out, 786);
  auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "Prescan line buffer error. Frame=2, code=-3");

  // From the end frame on there is nothing to profile.
  Ui.Answer(IDOK);
  EXPECT_EQ(InitFramesPrescanBuf(-1, 4, false, true, Out), 0);
  EXPECT_EQ(Out, 794);
  shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].Text, "Surface profile variables not defined, DzMax_Frame=-1");
  EXPECT_EQ(shown[1].Caption, "Error");
}

TEST_F(PrescanInitTest, AResumeAfterSaveAndExitKeepsItsReference) {
  auto ws = std::make_shared<TWorkState>();
  ws->PrescanZRef = 25;
  gWorkExec.WorkStateBuf = ws;
  ASSERT_EQ(Prepare(true), 1);
  EXPECT_EQ(gWorkThread.Prescan.ZRef, 25);
  // Not resuming, the start point's height.
  ASSERT_EQ(Prepare(false), 1);
  EXPECT_EQ(gWorkThread.Prescan.ZRef, 40);
}

TEST_F(PrescanInitTest, FocusAtTheZeroPointOutsideTheScan) {
  XOptions.IsMillScanGridOn = 1;
  XOptions.IsSetFocusAtWpz = 1;
  XOptions.IsLaserSetGapAuto = 1;
  gWorkThread.Command.TaskTraceId = TR_BMP;
  // The zero point (0, 0) lies on the scan.
  EXPECT_EQ(PrepareWorkLayersTraces(), 1);
  EXPECT_TRUE(Ui.Shown().empty());
  // Now it does not.
  Flat(2000, 2000, 9, 4, 1000);
  Ui.Answer(IDOK);
  EXPECT_EQ(PrepareWorkLayersTraces(), 0);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text,
            "Focus is set in Workpiece zero point (WPZ), but WPZ is outside scan area.\n"
            "Set WPZ to be inside scan area.");
  EXPECT_EQ(shown[0].Caption, "Error");
}

}  // namespace
