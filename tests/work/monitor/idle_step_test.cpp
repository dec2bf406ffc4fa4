/*
 * Tests the step the program takes when idle, which either polls the work, finishes an ended
 * command, or tidies up when there is no work. The worker's flags and the resume dialog decide
 * between these, and a close request stops them all. The fixture leaves a pause dialog open and a
 * reference check pending, so each path can be told by what it leaves behind.
 */
#include <gtest/gtest.h>

#include "document/seams/null/window/null_mill_view_services.h"
#include "support/installed_seam.h"
#include "trace/trace_kinds.h"
#include "work/monitor/monitor_test_env.h"
#include "work/monitor/work_monitor.h"

namespace {

class TIdleStepTest : public TMonitorTest {
 protected:
  TIdleStepTest() {
    gWorkThread.Command.MCmd = MCMD_MOVEPOS;
    gWorkThread.WorkStatus.HubState = HS_WORK;
    Frame.PauseOpen = true;
    gWorkExec.IsCheckMRefPending = true;
  }
  // A poll writes the status pane, so any pane record means that one took place.
  bool Polled() const { return !Frame.Panes.empty(); }
};

TEST_F(TIdleStepTest, WithoutWorkThePauseDialogClosesAndTheReferenceCheckRuns) {
  OnIdleWorkStep();
  EXPECT_FALSE(Polled());
  EXPECT_EQ(Frame.PauseCloses, 1);
  EXPECT_FALSE(gWorkExec.IsCheckMRefPending);
}

TEST_F(TIdleStepTest, RunningOrPendingWorkOrTheResumeDialogIsPolled) {
  struct TCase {
    const char* Name;
    bool Running, Pending, ResumeDlg;
  };
  // One condition at a time, since any of the three is enough for a poll. The pause dialog and the
  // reference check must then be left alone.
  const TCase cases[] = {{"running", true, false, false},
                         {"start pending", false, true, false},
                         {"resume dialog", false, false, true}};
  for (const TCase& c : cases) {
    ClearRecords();
    Frame.PauseOpen = true;
    gWorkThread.Flags.WorkRunning = c.Running;
    gWorkThread.Flags.StartPending = c.Pending;
    MainFrame.ResumeDialogOpen = c.ResumeDlg;
    OnIdleWorkStep();
    EXPECT_TRUE(Polled()) << c.Name;
    EXPECT_EQ(Frame.PauseCloses, 0) << c.Name;
    EXPECT_TRUE(gWorkExec.IsCheckMRefPending) << c.Name;
  }
}

TEST_F(TIdleStepTest, AnEndedCommandIsFinishedNotPolled) {
  gWorkThread.Flags.WorkRunning = true;
  gWorkThread.Flags.IsFinished = true;
  OnIdleWorkStep();
  // The end was taken; its final poll opens no "please wait" box, which a running command's
  // poll would.
  EXPECT_FALSE(gWorkThread.Flags.IsFinished);
  EXPECT_TRUE(Frame.WaitShown.empty());
}

class TIdleRedrawView final : public TNullMillViewServices {
 public:
  void Redraw3DView() override { ++Redraws; }
  int Redraws = 0;

 private:
  TInstalledSeam<IMillViewServices> Installed{gMillViewServices, this};
};

TEST_F(TIdleStepTest, AnEndedCommandRedrawsTheMillingPane) {
  for (const int mode : {MD_MILL, MD_ENGRAVE}) {
    XOptions.Mode = mode;
    // Made anew for each mode, so the count starts at 0.
    TIdleRedrawView view;
    // Both flags are set again, because the step clears IsFinished when it takes the end.
    gWorkThread.Flags.WorkRunning = true;
    gWorkThread.Flags.IsFinished = true;
    OnIdleWorkStep();
    EXPECT_EQ(view.Redraws > 0, mode == MD_MILL) << mode;
  }
}

// Both ways are tried, with work running and without: neither the poll nor the tidying may happen.
TEST_F(TIdleStepTest, NothingOnceTheProgramIsToClose) {
  gWorkExec.IsCloseRequested = true;
  gWorkThread.Flags.WorkRunning = true;
  OnIdleWorkStep();
  EXPECT_FALSE(Polled());
  gWorkThread.Flags.WorkRunning = false;
  OnIdleWorkStep();
  EXPECT_EQ(Frame.PauseCloses, 0);
  EXPECT_TRUE(gWorkExec.IsCheckMRefPending);
}

}  // namespace
