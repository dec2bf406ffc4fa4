// A laser engraving on the scanned surface (ZCtlMode 1), started as the operator starts it and
// run by the real work thread against the simulated controller over its pseudo-terminal: the
// controller asks for every frame as the work loop does and takes the Z profile behind each row
// and move; each profile it received must be the one built for that frame from the same grid.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "link/exchange/mx_protocol.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "sim/sim_work_controller.h"
#include "support/scripted_ui.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "trace/frame_set.h"
#include "trace/prescan/frame_profile.h"
#include "trace/trace_kinds.h"
#include "work/sim_job_fixture.h"
#include "work/sim_job_setup.h"
#include "work/start/work_start.h"
#include "work/trace_rows_check.h"

namespace {

// The profile of frame i built from the grid and the job's prescan record, as sent: ZLineStart,
// ZLineEnd and the increments, little-endian 16-bit values; empty when there is none.
std::vector<uint8_t> BuiltProfile(int i) {
  TWorkPrescan p;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    p = gWorkThread.Prescan;
  }
  TProfileJob job{p.Ctl, p.ZRef, XOptions, i, nullptr, {}};
  std::array<int16_t, PRESCAN_BUF_ELEMS> buf{};
  int n = 0;
  {
    std::lock_guard lock(gFrameSet.Lock);
    n = GetPrescanFrameZ(gFrameSet.Lists[TR_BMP], i, job, buf);
  }
  std::vector<uint8_t> bytes;
  for (int k = 0; n > 0 && k < n + 2; ++k) {
    bytes.push_back(static_cast<uint8_t>(buf[static_cast<size_t>(k)]));
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(buf[static_cast<size_t>(k)]) >> 8));
  }
  return bytes;
}

class PrescanRunTest : public TSimJobTest {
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
    Layer = &MakePicture(kWidth, kRows);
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
  TLayer* Layer = nullptr;
};

TEST_F(PrescanRunTest, EachFrameGetsTheProfileBuiltFromTheGrid) {
  Sim.StartMachine();
  Sim.WithWork([](TSimWorkModel& m) { m.SurfaceZ = kSurfaceZ; });

  OnWorkStart();
  ASSERT_TRUE(RunIdle(std::chrono::seconds(60))) << "the task did not end";
  JoinWorkThread();

  for (const auto& shown : Ui.Shown()) ADD_FAILURE() << shown.Caption << ": " << shown.Text;
  const TSimWorkModel machine = Sim.WorkSnapshot();
  const TSimCommandRun* engraving = nullptr;
  for (const TSimCommandRun& r : machine.Runs)
    if (r.Kind == MCMD_ENGRAVE) engraving = &r;
  std::string kinds;
  for (const TSimCommandRun& r : machine.Runs)
    kinds += std::to_string(r.Kind) + "/" + std::to_string(r.End.Err) + " ";
  ASSERT_NE(engraving, nullptr) << "no engraving ran: " << kinds << " exit "
                                << gWorkThread.Results.MCmdExitCode << " dialogs "
                                << WorkFrame.StartDialogs.size();
  EXPECT_TRUE(engraving->Ended);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);

  int profiled = 0;
  for (const TSimAction& a : engraving->Actions) {
    if (a.Act != ACT_LINE && a.Act != ACT_MOVE) continue;
    const std::vector<uint8_t> built = BuiltProfile(a.Data.Frame);
    SCOPED_TRACE(a.Data.Frame);
    EXPECT_EQ(a.Prescan, built);
    if (built.empty()) continue;
    ++profiled;
    EXPECT_NE(a.Data.Flags & AF_ZPRESCAN, 0u);
    EXPECT_EQ(a.Prescan.size(), 4u + 2u * a.Data.PrescanCount()) << "4 + 2 x nb bytes";
  }
  EXPECT_GT(profiled, kRows / 2) << "the rows were profiled";
  EXPECT_EQ(CheckRows(Layer, *engraving), TraceLines());
}

}  // namespace
