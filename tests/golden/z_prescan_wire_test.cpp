// What the Z prescan looks like on the wire: a laser engraving of a 10 x 2 dot picture on the
// scanned surface (ZCtlMode 1), started as the operator starts it (F9, Start) and carried on by
// the idle passes, run by the simulated controller, one machine, against its kept transcript:
// the move to the start, the engraving with the Z profile behind each row and move.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "sim/sim_work_controller.h"
#include "sim/wire_transcript.h"
#include "support/golden_file.h"
#include "support/scripted_ui.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/sim_job_fixture.h"
#include "work/start/work_start.h"
#include "work/trace_rows_check.h"

namespace {

constexpr int kPrescanWidth = 10;
constexpr int kPrescanRows = 2;

class ZPrescanWire : public TSimJobTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PrepareMachine());
    XOptions.IsLaserEngrave = 1;
    XOptions.IsLaserSetGapAuto = 1;
    XOptions.IsReturnFinish = 0;
    XOptions.ZCtlMode = 1;
    XOptions.IsMillScanGridOn = 1;
    XOptions.DxPScanMkm = 200;
    XOptions.VzMaxPrescan = 1000;
    XOptions.LaserPrescanZErrMaxMkm = 2000;
    XOptions.TzLaserDelay = 0;
    // The controller holds the laser setup these options write.
    gWorkThread.LoadSetupFromOptions(XOptions);
    Sim.With([](TSimModel& m) { m.SetSetup(gWorkThread.Setup); });
    MakePicture(kPrescanWidth, kPrescanRows);
    // A scanned surface under the picture and its run-ups: a gentle slope with a bump, every
    // point scanned (0.25 mm apart over 20 x 10 mm).
    Grid = std::make_unique<TTestScanGrid>(-5000, -2500, 81, 41, 250);
    Grid->Fill([](int c, int r) { return 1500 + 12 * c + 7 * r + ((c / 4 + r / 3) % 3) * 40; });
    gScanGrid.StartX = gScanGrid.StartY = 0;
    // Where the workpiece zero point was at the scan is not what this job is about.
    XOptions.IsShowWarnPrescanWZero = 0;
  }
  void TearDown() override {
    TSimJobTest::TearDown();
    Grid.reset();
  }

  std::unique_ptr<TTestScanGrid> Grid;
};

TEST_F(ZPrescanWire, MatchesItsTranscript) {
  Sim.StartMachine();
  Sim.WithWork([](TSimWorkModel& m) { m.SurfaceZ = -900; });

  OnWorkStart();
  ASSERT_TRUE(RunIdle(std::chrono::seconds(60))) << "the task did not end";
  JoinWorkThread();
  ASSERT_TRUE(Sim.WaitIdle());
  for (const auto& shown : Ui.Shown()) ADD_FAILURE() << shown.Caption << ": " << shown.Text;
  ASSERT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);

  EXPECT_TRUE(MatchesGolden(
      "wire/z_prescan.txt",
      WireTranscript({"The Z prescan: a laser engraving of a 10 x 2 dot picture on a scanned surface (ZCtlMode 1),",
                      "started with F9 and Start from x 5000, y 3000, z -200 steps; the rows and moves carry",
                      "their Z profiles."},
                     Sim.Snapshot().Exchanges)));
}

}  // namespace
