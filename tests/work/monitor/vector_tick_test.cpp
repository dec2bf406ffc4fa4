/*
 * Plays status readings into OnWorkTickVec for a small toolpath and checks the progress, tool
 * check, saves and redraws that follow. The reading's command index selects the moves that are
 * summed into MillLenDone and the command that the tool's position is measured against. A periodic
 * save needs both enough length and enough time since the last one. Progress stays in gWorkExec
 * between ticks, so ResetWorkMonitor has to clear it before the next command. Tool positions are
 * in steps, 10 to the millimetre.
 */
#include <gtest/gtest.h>

#include <climits>

#include "link/wire/work_loop_data.h"
#include "trace/trace_kinds.h"
#include "work/monitor/monitor_test_env.h"
#include "work/monitor/work_monitor.h"

namespace {

class TVectorTickTest : public TMonitorTest {
 protected:
  TVectorTickTest() {
    XOptions.Mode = MD_MILL;
    RunCommand(MCMD_VECTOR, TR_VEC, TR_VEC);
    // Moves of 10, 5 (a special command between them), 3 and 4 mm.
    TToolpathCmd special;
    // Dz marks this entry as a special command, so its Dx is no movement; counted as one, it would
    // add 100 mm to the length.
    special.Dz = VEC_CMD_DZ;
    special.Dx = 1000;
    // The last move gets its start in micrometres, (10, 5, -3) mm, which is where the moves before
    // it lead. The tool checks below measure against this command.
    Toolpath.Cmds = {MakeMove(100, 0, 0), MakeMove(0, 50, 0), special, MakeMove(0, 0, -30),
                     MakeMove(0, 40, 0, 10000, 5000, -3000)};
    Toolpath.LenMm = 22;
  }
  // A status at command index with the tool at the display position (steps).
  static TWorkStatus At(int32_t index, int32_t x, int32_t y, int32_t z) {
    TWorkStatus st;
    st.HubState = HS_WORK;
    st.Dsp.Index = index;
    st.Dsp.X = x;
    st.Dsp.Y = y;
    st.Dsp.Z = z;
    return st;
  }
};

TEST_F(TVectorTickTest, TheLengthDoneSumsTheMovesBeforeTheCommand) {
  // Before command 3 lie 10 + 5 = 15 mm, as the special command adds nothing; before command 4 it
  // is 15 + 3 = 18 mm. The running command's own length is not included.
  OnWorkTickVec(false, At(3, 0, 0, 0));
  EXPECT_EQ(gWorkExec.MillLenIndex, 3);
  EXPECT_DOUBLE_EQ(gWorkExec.MillLenDone, 15);
  OnWorkTickVec(false, At(4, 0, 0, 0));
  EXPECT_EQ(gWorkExec.MillLenIndex, 4);
  EXPECT_DOUBLE_EQ(gWorkExec.MillLenDone, 18);
}

// The next command of the session counts and saves its own run, from the selection's first
// command on, not on from where the one before it ended.
TEST_F(TVectorTickTest, ANewCommandForgetsTheProgressAndSavesOfTheOneBefore) {
  XOptions.MillTimeAutoSaveMs = 1000;
  OnWorkTickVec(false, At(4, 0, 0, 0));
  gWorkExec.WorkStateFrameSaved = 7;
  ASSERT_DOUBLE_EQ(gWorkExec.MillLenDone, 18);
  const double savedBefore = gWorkExec.MillLenSaved;
  // This is longer than the 1000 ms interval, so a save tick kept from the old command would
  // already be due.
  Clock.Advance(3000);
  gWorkThread.Command.IsVecWork = true;
  // The 10 mm of command 0 now lie outside the selection: index 3 gives 5 mm and index 4 gives 5 +
  // 3 = 8 mm.
  Toolpath.SelBegin = 1;
  Toolpath.SelEnd = 4;
  ResetWorkMonitor();
  EXPECT_EQ(gWorkExec.WorkStateFrameSaved, -1);
  EXPECT_EQ(gWorkExec.MillLenSaved, 0) << "was " << savedBefore;
  EXPECT_EQ(gWorkExec.MillSaveTick, Clock.TickMs());
  OnWorkTickVec(false, At(3, 0, 0, 0));
  EXPECT_EQ(gWorkExec.MillLenIndex, 3);
  EXPECT_DOUBLE_EQ(gWorkExec.MillLenDone, 5) << "the 5 mm move from the selection on";
  const uint64_t saves = gWorkExec.WorkStateSaveCount;
  Clock.Advance(1000);
  OnWorkTickVec(false, At(4, 0, 0, 0));
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, saves + 1) << "8 mm and the interval: saved";
}

TEST_F(TVectorTickTest, AnIndexBeyondTheLastCommandShowsTheLast) {
  // Index 50 is brought down to 4, the last command, whose own 4 mm stay uncounted: 18 mm, not 22.
  OnWorkTickVec(false, At(50, 100, 50, -30));
  EXPECT_EQ(gWorkExec.MillLenIndex, 4);
  EXPECT_DOUBLE_EQ(gWorkExec.MillLenDone, 18);
  EXPECT_EQ(gWorkExec.NMillMxDistErr, 0) << "the tool stands on the last command's start";
}

TEST_F(TVectorTickTest, TheToolIsCheckedAgainstTheRunningCommand) {
  // Command 4 runs from (10, 5, -3) mm along Y; the tool 1 mm beside it.
  OnWorkTickVec(false, At(4, 110, 70, -30));
  EXPECT_EQ(gWorkExec.NMillMxDistErr, 1);
  Clock.Advance(100);
  OnWorkTickVec(false, At(4, 100, 70, -30));
  EXPECT_EQ(gWorkExec.NMillMxDistErr, 0);
}

TEST_F(TVectorTickTest, TheToolIsNotCheckedWhileTheControllerNeitherWorksNorWaits) {
  // This is the position that counts as an error in the test above, so the controller's state
  // alone makes the difference.
  TWorkStatus st = At(4, 110, 70, -30);
  st.HubState = HS_BUSY;
  OnWorkTickVec(false, st);
  EXPECT_EQ(gWorkExec.NMillMxDistErr, 0);
}

TEST_F(TVectorTickTest, VectorEngravingChecksFlatWithoutThePrescannedSurface) {
  XOptions.Mode = MD_ENGRAVE;
  XOptions.ZCtlMode = 0;
  // Z 500 is 50 mm, far from the command's -3 mm, yet with ZCtlMode 0 only X and Y are compared.
  OnWorkTickVec(false, At(4, 100, 70, 500));
  EXPECT_EQ(gWorkExec.NMillMxDistErr, 0);
  XOptions.ZCtlMode = 1;
  Clock.Advance(100);
  // Y 8 mm still lies on the command, which runs from 5 to 9 mm, so the height alone makes this
  // error.
  OnWorkTickVec(false, At(4, 100, 80, 500));
  EXPECT_EQ(gWorkExec.NMillMxDistErr, 1);
}

// On the prescanned surface the machine counts the toolpath's heights from the focus set over
// the first frame; the tool's Z is shown from the focus point.
TEST_F(TVectorTickTest, OnThePrescannedSurfaceTheToolsZCountsFromTheFirstFramesFocus) {
  XOptions.Mode = MD_ENGRAVE;
  XOptions.ZCtlMode = 1;
  struct TCase {
    const char* Name;
    int32_t FocusToFirstFrame, FocusToStart, ShownZ;
    int32_t Errors;
  };
  // Command 4 runs at Z -3 mm (-30 steps).
  const TCase cases[] = {
      {"a job started on the first frame", 470, 470, 440, 0},
      {"a job resumed where the surface lies higher", 470, 900, 440, 0},
      {"the tool off its height", 470, 470, -30, 1},
      {"no focus distance: Z as shown", INT_MAX, INT_MAX, -30, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    gWorkExec.WorkTB.Dz_FocusToFirstFrame = c.FocusToFirstFrame;
    gWorkExec.WorkTB.Dz_FocusToStart = c.FocusToStart;
    gWorkExec.NMillMxDistErr = 0;
    gWorkExec.WorkPosShown = TWorkPosShown{};
    Clock.Advance(100);
    OnWorkTickVec(false, At(4, 100, 70, c.ShownZ));
    EXPECT_EQ(gWorkExec.NMillMxDistErr, c.Errors);
  }
}

TEST_F(TVectorTickTest, TheDonePercentage) {
  struct TCase {
    double Done, Total;
    int32_t Want;
  };
  // A total within 0.0001 of zero gives 0 instead of a division. Otherwise the result is rounded,
  // 0.5 up to 1 and 0.49 down to 0, and it is not capped at 100.
  const TCase cases[] = {
      {5, 0, 0},     {5, 0.00009, 0}, {5, -0.00009, 0}, {50, 200, 25},
      {0.5, 100, 1}, {0.49, 100, 0},  {200, 200, 100},  {10, 0.0002, 5000000},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(VecDonePercent(c.Done, c.Total), c.Want) << c.Done << " / " << c.Total;
}

TEST_F(TVectorTickTest, PeriodicSavesNeedBothAMillimetreAndTheInterval) {
  XOptions.MillTimeAutoSaveMs = 1000;
  gWorkExec.MillSaveTick = Clock.TickMs();
  OnWorkTickVec(false, At(1, 0, 0, 0));  // 10 mm done, no time passed
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 0u);
  Clock.Advance(1000);
  OnWorkTickVec(false, At(1, 0, 0, 0));
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 1u);
  EXPECT_DOUBLE_EQ(gWorkExec.MillLenSaved, 10);
  Clock.Advance(5000);
  // The index is unchanged, so the extra length comes from the tool's position: 9 steps are 0.9
  // mm, short of the millimetre.
  OnWorkTickVec(false, At(1, 0, 9, 0));  // 0.9 mm more
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 1u);
  // 10 steps make exactly 1 mm, which is enough. The clock need not advance again, because the
  // tick that saved nothing did not restart the interval.
  OnWorkTickVec(false, At(1, 0, 10, 0));
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 2u);
  Clock.Advance(5000);
  OnWorkTickVec(true, At(3, 0, 0, 0));
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 2u) << "the final poll saves nothing";
}

TEST_F(TVectorTickTest, AResumedJobDropsItsSavedStateBeforeItSavesItsOwn) {
  XOptions.MillTimeAutoSaveMs = 1000;
  // The first tick has to clear this flag; if it stayed set, a later tick could drop the state
  // that the job has saved for itself.
  gWorkThread.Command.IsResume_Continue = true;
  OnWorkTickVec(false, At(1, 0, 0, 0));
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 1u);
  EXPECT_FALSE(gWorkThread.Command.IsResume_Continue);
}

TEST_F(TVectorTickTest, VectorEngravingRedrawsTheFramesAndMarkersItLeftAndReached) {
  XOptions.Mode = MD_ENGRAVE;
  OnWorkTickVec(false, At(3, 0, 0, -30));
  EXPECT_EQ(Frame.Areas, (std::vector<TWorkViewArea>{{WVA_FRAME, 3, 3, TR_VEC},
                                                     {WVA_MARKER, 0, 0, -1}}))
      << "nothing shown before: only the new frame and marker";
  Frame.Areas.clear();
  // The last value is the frame shown before, 3, and the first two are the old marker position, so
  // both the old and the new places are redrawn.
  gWorkExec.WorkPosShown = {0, 0, -30, 0, 0, 0, 3};
  OnWorkTickVec(false, At(4, 100, 50, -30));
  EXPECT_EQ(Frame.Areas, (std::vector<TWorkViewArea>{{WVA_FRAME, 3, 3, TR_VEC},
                                                     {WVA_FRAME, 4, 4, TR_VEC},
                                                     {WVA_MARKER, 0, 0, -1},
                                                     {WVA_MARKER, 100, 50, -1}}));
}

}  // namespace
