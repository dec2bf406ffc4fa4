// What the Z prescan looks like on the wire: a laser engraving of a 10 x 2 dot picture on the
// scanned surface (ZCtlMode 1), started as the operator starts it (F9, Start) and carried on by
// the idle passes, run by the simulated controller, one machine, against its kept transcript:
// the move to the start, the engraving with the Z profile behind each row and move.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "sim/sim_work_controller.h"
#include "sim/wire_transcript.h"
#include "support/com_port_file.h"
#include "support/fake_main_frame.h"
#include "support/golden_file.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_thread.h"
#include "trace/thread/trace_thread_test_env.h"
#include "trace/trace_kinds.h"
#include "work/monitor/work_monitor.h"
#include "work/recording_work_frame.h"
#include "work/start/work_start.h"
#include "work/trace_rows_check.h"

namespace {

constexpr int kPrescanPort = 7;
constexpr int kPrescanWidth = 10;
constexpr int kPrescanRows = 2;

class ZPrescanWire : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    ResetLayers();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    gDoc = &Doc;
    gWorkThread.Reset();
    InitMxUsb();
    XOptions = TOptions();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.BoardIC = 0;
    XOptions.IsLaserEngrave = 1;
    XOptions.IsLaserSetGapAuto = 1;
    XOptions.IsSetAutoClrn = 1;
    XOptions.IsAbsCoords = 0;
    XOptions.IsReturnFinish = 0;
    XOptions.IsLogFile = 0;
    XOptions.MxPort = kPrescanPort;
    XOptions.ZCtlMode = 1;
    XOptions.IsMillScanGridOn = 1;
    XOptions.DxPScanMkm = 200;
    XOptions.VzMaxPrescan = 1000;
    XOptions.LaserPrescanZErrMaxMkm = 2000;
    XOptions.TzLaserDelay = 0;
    PointComPort(kPrescanPort, Sim.PortPath());
    // The controller holds the laser setup these options write.
    gWorkThread.LoadSetupFromOptions(XOptions);
    Sim.With([](TSimModel& m) {
      m.SetSetup(gWorkThread.Setup);
      m.TextCount = 3;
      m.TextBlock = {'M', '3', '2'};
      m.State.X = 5000;
      m.State.Y = 3000;
      m.State.Z = -200;
    });
    MakeDotLayer(kPrescanWidth, kPrescanRows);
    gLayers->ModifiedMask = 0;
    // A scanned surface under the picture and its run-ups: a gentle slope with a bump, every
    // point scanned (0.25 mm apart over 20 x 10 mm).
    Grid = std::make_unique<TTestScanGrid>(-5000, -2500, 81, 41, 250);
    Grid->Fill([](int c, int r) { return 1500 + 12 * c + 7 * r + ((c / 4 + r / 3) % 3) * 40; });
    gScanGrid.StartX = gScanGrid.StartY = 0;
    // Where the workpiece zero point was at the scan is not what this job is about.
    XOptions.IsShowWarnPrescanWZero = 0;
  }
  void TearDown() override {
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    RunIdle(std::chrono::seconds(10));
    JoinWorkThread();
    EndTraceThread();
    Grid.reset();
    gWorkThread.Reset();
    ResetRsLayer();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    gDoc = nullptr;
    delete gLayers;
    gLayers = nullptr;
  }

  // The idle passes until the task has ended; false when that took longer than the limit (real
  // time).
  bool RunIdle(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      OnIdleWorkStep();
      if (!TaskBusy()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  TOptionsGuard Options;
  TTempHome Home;
  std::unique_ptr<TTestScanGrid> Grid;
  // Real speed: the task's many exchanges must not meet the link's time-outs on a busy machine.
  TScaledClock Clock{1};
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  CKweltDoc Doc;
  TRecordingWorkFrame WorkFrame;
  TSimWorkController Sim;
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
