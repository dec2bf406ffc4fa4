// The edge scan's progress on the user-interface thread: the view is fitted again whenever the
// region the scan circles cover grows, and redrawn whenever a record comes or the head moves;
// the head's place is kept in scan steps from the zero point, as the records give theirs.

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "common/options/options_record.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "trace/escan/escan_record.h"
#include "work/frame/null_work_frame.h"
#include "work/icont/fake_icont_frame.h"
#include "work/scan/edge_scan.h"

namespace {

class TRedrawCountingFrame final : public TNullWorkFrame {
 public:
  TRedrawCountingFrame() { SetWorkFrame(this); }
  ~TRedrawCountingFrame() override { SetWorkFrame(nullptr); }
  TRedrawCountingFrame(const TRedrawCountingFrame&) = delete;
  TRedrawCountingFrame& operator=(const TRedrawCountingFrame&) = delete;
  void RedrawWorkView() override { ++Redraws; }
  int Redraws = 0;
};

class EdgeScanProgressTest : public ::testing::Test {
 protected:
  EdgeScanProgressTest() {
    gWorkThread.Reset();
    InitEScan(Scan, 1600, 1600, XOptions);
    gEScan = &Scan;
  }
  ~EdgeScanProgressTest() override {
    gEScan = nullptr;
    gWorkThread.Reset();
  }
  // A record as the work thread stores it: under the work lock, counted in NPoints.
  void Arrive(Txy centre, int rc) {
    std::lock_guard lock(gWorkThread.WorkLock);
    TEScanPt& p = Scan.Points[static_cast<size_t>(Scan.NPoints++)];
    p.pt = p.ptc = centre;
    p.rc = rc;
  }
  TOptionsGuard Options;
  TFakeIContFrame Frame;
  TRedrawCountingFrame Work;
  TEScan Scan;
  TWorkStatus Status;
};

TEST_F(EdgeScanProgressTest, TheViewIsFittedWheneverTheScannedRegionGrows) {
  struct Step {
    const char* what;
    std::vector<std::pair<Txy, int>> records;  // centre, radius
    int fits;                                  // fits so far
  } steps[] = {
      {"the first circle makes the region", {{{0, 0}, 10}}, 1},
      {"a circle inside it", {{{5, 5}, 3}}, 1},
      {"no record", {}, 1},
      {"a circle reaching past its right edge", {{{40, 0}, 10}}, 2},
      {"two at once, one inside and one below", {{{10, 0}, 5}, {{0, 30}, 10}}, 3},
      {"a circle touching its edges from inside", {{{40, 30}, 10}}, 3},
  };
  for (const Step& s : steps) {
    for (const auto& [centre, rc] : s.records) Arrive(centre, rc);
    UpdateProcessInfo_EScan(false, Status);
    EXPECT_EQ(Frame.Fits, s.fits) << s.what;
  }
  EXPECT_EQ(Scan.Rect, (TRect{-10, -10, 50, 40}));
}

TEST_F(EdgeScanProgressTest, ARecordOrAMoveOfTheHeadRedrawsTheView) {
  UpdateProcessInfo_EScan(false, Status);
  EXPECT_EQ(Work.Redraws, 0);
  Arrive({5, 5}, 3);
  UpdateProcessInfo_EScan(false, Status);
  EXPECT_EQ(Work.Redraws, 1);
  Status.Dsp.X = 1000;
  UpdateProcessInfo_EScan(false, Status);
  EXPECT_EQ(Work.Redraws, 2);
  EXPECT_NE(Scan.Pos, Txy{});
  // The head's place the marker moves from is the painter's: the progress leaves it alone.
  EXPECT_EQ(Scan.PosPrev, Txy{});
  UpdateProcessInfo_EScan(false, Status);
  EXPECT_EQ(Work.Redraws, 2);
}

TEST_F(EdgeScanProgressTest, TheHeadsPlaceIsTakenFromTheZeroPointInScanSteps) {
  TFakeMainFrame frame;
  struct Case {
    int stepLen;    // configured, 1/16 micrometre
    int divider;    // of the X axis
    int32_t steps;  // from the zero point, motor steps
    int32_t scan;   // expected, scan steps
  } cases[] = {
      {1600, 4, 1000, 1000},     // both steps 100
      {1600, 3, 1000, 2000},     // a motor step of 200, scan steps of 100
      {1600, 0, -1000, -16000},  // a motor step of 1600
      {160, 1, 1001, 500},       // a motor step of 80, scan steps of 160 (the step is not halved)
      {160, 1, -1001, -500},
  };
  for (const Case& c : cases) {
    XOptions.StepX = c.stepLen;
    XOptions.HStep = c.divider;
    InitEScan(Scan, XOptions.StepX, XOptions.StepY, XOptions);
    Status = TWorkStatus{};
    Status.State.X = 777777;  // where the machine stands counts only through the zero point
    Status.Dsp.X = c.steps;
    UpdateProcessInfo_EScan(false, Status);
    EXPECT_EQ(Scan.Pos.x, c.scan) << c.stepLen << " >> " << c.divider << ": " << c.steps;
  }
}

}  // namespace
