// A value the Materials panel changes while an engraving runs reaches the job on the simulated
// controller: the job works from its own copy of the layer's material, which takes the change
// when the panel signals it, and sends the new timer period at its next work-state exchange.

#include <gtest/gtest.h>

#include <mutex>

#include "link/rs_err_dialog_player.h"
#include "link/work_loop/work_state_steps.h"
#include "link/work_run_fixture.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material.h"
#include "trace/scan_timer_period.h"
#include "trace/trace_kinds.h"

namespace {

class TonesRunningJob : public TWorkRunFixture<4> {
 protected:
  void SetUp() override {
    TWorkRunFixture<4>::SetUp();
    Job.Build(24, 6);
    Job.Attach(gWorkThread, XOptions);
  }
};

TEST_F(TonesRunningJob, ANewFrequencyReachesThePausedEngravingAsItsTimerPeriod) {
  TSimFrameFaults faults;
  faults.PauseAfter = 3;
  Sim.StartRasterRun(faults);
  Sim.WithWork([](TSimWorkModel& m) { m.WorkEvery = 1; });
  TRsErrDialogPlayer user(true);
  ASSERT_TRUE(StartWorkThread(MCMD_ENGRAVE));
  TWorkThread& w = gWorkThread;
  ASSERT_TRUE(WaitFor([&w] {
    std::lock_guard lock(w.WorkLock);
    return w.PauseBlock.MxPauseFlag == 1;
  }));

  int32_t before = 0, want = 0;
  {
    std::lock_guard lock(w.WorkLock);
    before = w.CmdBlock.Kind[0];
    // The panel's edit of the layer's material, as ApplyToLayer makes it under the work lock.
    Job.Layer.Material.F = Job.Layer.Material.F * 3 / 4;
    TMaterial changed = w.WorkLyr->Material;
    changed.F = Job.Layer.Material.F;
    want = GetScanTimerPeriod(&changed, TR_BMP, w.Opt);
  }
  ASSERT_NE(want, before);
  OrChangeFlags(MTH_SPEED);
  ASSERT_TRUE(WaitFor([&w] {
    std::lock_guard lock(w.WorkLock);
    return (w.Loop.MThPcMask & MTH_SPEED) == 0;
  })) << "the change was not sent";
  {
    std::lock_guard lock(w.WorkLock);
    EXPECT_EQ(w.WorkLyr->Material.F, Job.Layer.Material.F);
    EXPECT_EQ(w.CmdBlock.Kind[0], want);
    w.PauseBlock.MxResumeFlag = 1;
  }
  WaitEnd();
  EXPECT_EQ(user.Shown(), 0) << "link error";
  EXPECT_EQ(w.Results.MCmdExitCode, EXIT_DONE);
  bool tixSent = false;
  for (uint32_t word : Sim.WorkSnapshot().ControlWords) tixSent = tixSent || (word & MTH_SPEED);
  EXPECT_TRUE(tixSent);
}

}  // namespace
