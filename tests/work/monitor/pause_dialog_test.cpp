/*
 * Checks when a paused job gets the pause dialog, when it resumes by itself, when it saves its
 * work state, and how a resume is passed on to the worker. A helper writes a raster or vector
 * pause into the shared worker state, the test calls the monitor directly with no work thread
 * started, and then it reads the frame's records and the resume flag. The base fixture gives each
 * test a clean worker; tests that loop over cases must undo by hand what a round leaves behind.
 */
#include <gtest/gtest.h>

#include "trace/trace_kinds.h"
#include "work/monitor/monitor_test_env.h"
#include "work/monitor/work_monitor.h"

namespace {

class TPauseDialogTest : public TMonitorTest {
 protected:
  // A raster job the controller paused for the reasons.
  void PauseRaster(int32_t reasons) {
    // Just the command and these three pause fields are written. A resume flag set earlier stays
    // set, so a caller that pauses twice has to clear it itself.
    RunCommand(MCMD_ENGRAVE, TR_BMP, TR_BMP);
    gWorkThread.PauseBlock.MxPauseFlag = 1;
    gWorkThread.PauseBlock.RasterPause = 1;
    gWorkThread.PauseBlock.StateEventMask = reasons;
  }
  void PauseVector(int32_t taskTrace, int32_t reasons) {
    // The work trace is TR_CONT for a contour and TR_VEC for everything else, so a TR_SGRID task
    // runs with a work trace that differs from its task trace.
    RunCommand(MCMD_VECTOR, taskTrace, taskTrace == TR_CONT ? TR_CONT : TR_VEC);
    gWorkThread.PauseBlock.MxPauseFlag = 1;
    gWorkThread.PauseBlock.VecPause = 1;
    gWorkThread.PauseBlock.StateEventMask = reasons;
  }
  int32_t ResumeFlag() const { return gWorkThread.PauseBlock.MxResumeFlag; }
};

TEST_F(TPauseDialogTest, APauseOpensTheDialogWithItsReasonsOnce) {
  PauseRaster(0x50);
  ShowPauseDlg(true, false);
  // Stands for the next poll of the same pause; a single entry in PauseShown proves the open
  // dialog is not opened again.
  ShowPauseDlg(true, false);
  EXPECT_EQ(Frame.PauseShown, (std::vector<int32_t>{0x50}));
  EXPECT_EQ(ResumeFlag(), 0);
}

TEST_F(TPauseDialogTest, ResumeWithoutAskingResumesWithoutADialog) {
  // 0x90 is 0x10 with 0x80 added. The added bit makes the difference: 0x50 in the test above lacks
  // it and opens the dialog.
  PauseRaster(0x90);
  ShowPauseDlg(true, false);
  EXPECT_TRUE(Frame.PauseShown.empty());
  EXPECT_EQ(ResumeFlag(), 1);
}

TEST_F(TPauseDialogTest, ResumeWithoutAskingWaitsWhileTheLinkIsBroken) {
  PauseRaster(0x90);
  // The pause is the same as in the test before, so the pending link error alone must hold the
  // resume back.
  gWorkThread.Handshake.IsRsErrPending = true;
  ShowPauseDlg(true, false);
  EXPECT_TRUE(Frame.PauseShown.empty());
  EXPECT_EQ(ResumeFlag(), 0);
}

// The caller saw the pause; the work thread took a resume before the dialog was decided, and
// cleared the reasons with it. A pause that is over, or whose resume is already asked, shows
// nothing.
TEST_F(TPauseDialogTest, APauseResumedMeanwhileShowsNoDialog) {
  PauseRaster(0x90);
  gWorkThread.PauseBlock = TPauseBlock{};
  ShowPauseDlg(true, false);
  PauseRaster(0x90);
  // The pause fields are set again here, but the resume is already asked and the reasons are gone.
  gWorkThread.PauseBlock.MxResumeFlag = 1;
  gWorkThread.PauseBlock.StateEventMask = 0;
  ShowPauseDlg(true, false);
  // This pause keeps its reasons, so the resume flag alone has to keep the dialog shut.
  PauseVector(TR_VEC, 0x10);
  gWorkThread.PauseBlock.MxResumeFlag = 1;
  ShowPauseDlg(true, false);
  EXPECT_TRUE(Frame.PauseShown.empty());
}

TEST_F(TPauseDialogTest, NoDialogOnTheFinalPollWithSaveAndExitOrBesideAnotherDialog) {
  struct TCase {
    const char* Name;
    bool Final = false;
    bool SaveExit = false;
    bool RsErrDlg = false;
    bool ResumeDlg = false;
  };
  // Each row turns on one condition and leaves the others at their default of false, so a failure
  // names a single cause.
  const TCase cases[] = {{"final", true},
                         {"save and exit", false, true},
                         {"communication error", false, false, true},
                         {"resume dialog", false, false, false, true}};
  for (const TCase& c : cases) {
    ClearRecords();
    gWorkExec.IsSaveExitReq = c.SaveExit;
    gWorkThread.Handshake.IsRsErrDlgShown = c.RsErrDlg;
    MainFrame.ResumeDialogOpen = c.ResumeDlg;
    // On their own, 0x10 would open the dialog and 0x90 would resume at once; each condition must
    // block both outcomes.
    for (int32_t reasons : {0x10, 0x90}) {
      PauseRaster(reasons);
      gWorkThread.PauseBlock.MxResumeFlag = 0;
      ShowPauseDlg(true, c.Final);
      EXPECT_TRUE(Frame.PauseShown.empty()) << c.Name;
      EXPECT_EQ(ResumeFlag(), 0) << c.Name;
    }
  }
}

TEST_F(TPauseDialogTest, TheDialogClosesWhenTheControllerRuns) {
  PauseRaster(0x10);
  ShowPauseDlg(true, false);
  ShowPauseDlg(false, false);
  EXPECT_EQ(Frame.PauseCloses, 1);
  EXPECT_FALSE(Frame.PauseOpen);
  // With the dialog already closed, a running controller must not close it a second time.
  ShowPauseDlg(false, false);
  EXPECT_EQ(Frame.PauseCloses, 1);
}

TEST_F(TPauseDialogTest, VectorJobsSaveAtAPauseButRasterScanGridAndContourJobsDoNot) {
  struct TCase {
    int MCmd;
    int32_t TaskTrace;
    uint32_t Saves;
  };
  // The last three rows run the same command; the traces tell the job that saves from the two that
  // do not.
  const TCase cases[] = {{MCMD_ENGRAVE, TR_BMP, 0},
                         {MCMD_VECTOR, TR_VEC, 1},
                         {MCMD_VECTOR, TR_SGRID, 0},
                         {MCMD_VECTOR, TR_CONT, 0}};
  for (const TCase& c : cases) {
    ClearRecords();
    // ClearRecords replaces the frame only, so the save count has to be zeroed for each row.
    gWorkExec.WorkStateSaveCount = 0;
    gWorkThread.Command.WorkTraceId = c.TaskTrace == TR_BMP ? TR_BMP : TR_VEC;
    gWorkThread.WorkLyr = TWorkLayer{};
    if (c.MCmd == MCMD_ENGRAVE)
      PauseRaster(0x10);
    else
      PauseVector(c.TaskTrace, 0x10);
    ShowPauseDlg(true, false);
    EXPECT_EQ(gWorkExec.WorkStateSaveCount, c.Saves) << c.MCmd << " " << c.TaskTrace;
  }
}

TEST_F(TPauseDialogTest, AResumeIsAskedOfTheKindOfPauseTheWorkLoopReported) {
  PauseVector(TR_CONT, 0x10);
  // MxPauseFlag is still 1, but it is not enough: without VecPause the request has no vector pause
  // to answer.
  gWorkThread.PauseBlock.VecPause = 0;
  RequestResume();
  EXPECT_EQ(ResumeFlag(), 0);
  gWorkThread.PauseBlock.VecPause = 1;
  RequestResume();
  EXPECT_EQ(ResumeFlag(), 1);
}

TEST_F(TPauseDialogTest, AVectorResumeTakesTheToolpathStateAtTheResumeLine) {
  XOptions.Mode = MD_MILL;
  PauseVector(TR_VEC, 0x10);
  // The fake toolpath gives its state for GStateLine alone, so the states can match only if the
  // lookup used ResumeFrame, 12.
  gWorkThread.VecCtl.ResumeFrame = 12;
  Toolpath.GStateLine = 12;
  Toolpath.GState.SpindleM = 'C';
  Toolpath.GState.SpindleS = 12000;
  RequestResume();
  EXPECT_EQ(gWorkThread.VecCtl.GState, Toolpath.GState);
  EXPECT_EQ(ResumeFlag(), 1);
}

TEST_F(TPauseDialogTest, ClearResumeFlagsDropsTheResumeOfASavedJob) {
  gWorkThread.Command.IsResume_SaveExit = true;
  gWorkExec.IsRestoreWorkSpeed = true;
  ClearResumeFlags();
  EXPECT_FALSE(gWorkThread.Command.IsResume_SaveExit);
  EXPECT_FALSE(gWorkThread.Command.IsResume_Continue);
  EXPECT_FALSE(gWorkExec.IsRestoreWorkSpeed);
  // Neither resume flag is set now, so the call must leave the speed restore alone; it is dropped
  // only along with a pending resume.
  gWorkExec.IsRestoreWorkSpeed = true;
  ClearResumeFlags();
  EXPECT_TRUE(gWorkExec.IsRestoreWorkSpeed);
}

}  // namespace
