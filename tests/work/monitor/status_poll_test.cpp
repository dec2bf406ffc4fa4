/*
 * Runs PollWorkStatus one pass at a time on worker fields set by hand, and checks which boxes,
 * panes, redraws and saves follow. Most of it concerns the step from one pass to the next, so a
 * test polls, changes one thing and polls again. What was shown is remembered in gWorkExec and in
 * the handshake flags, which is why loops over commands reset both the worker and the work
 * execution for each row. A pending link error or remote keypad request comes before the normal
 * display, and the panes stay untouched while it holds.
 */
#include <gtest/gtest.h>

#include "trace/trace_kinds.h"
#include "work/monitor/monitor_test_env.h"
#include "work/monitor/work_monitor.h"

namespace {

// The state flag that opens the wait box in raster and vector jobs; a raster job without it shows
// no box.
constexpr uint32_t kDeviceWait = 0x4000;

class TStatusPollTest : public TMonitorTest {};

// Every kind of command shows its status once; the same status again redraws and saves nothing.
TEST_F(TStatusPollTest, AnUnchangedStatusRedrawsAndSavesNothing) {
  struct TCase {
    const char* Name;
    int Mode;
    int MCmd;
    int32_t TaskTrace;
    int32_t WorkTrace;
    bool Draws;  // the first status draws in the 2D view (milling has none)
  };
  const TCase cases[] = {
      {"raster", MD_ENGRAVE, MCMD_ENGRAVE, TR_BMP, TR_BMP, true},
      {"scan grid", MD_ENGRAVE, MCMD_ENGRAVE, TR_SGRID, TR_SGRID, true},
      {"vector engraving", MD_ENGRAVE, MCMD_VECTOR, TR_VEC, TR_VEC, true},
      {"milling", MD_MILL, MCMD_VECTOR, TR_VEC, TR_VEC, false},
      {"contour", MD_ENGRAVE, MCMD_VECTOR, TR_CONT, TR_CONT, true},
      {"move", MD_ENGRAVE, MCMD_MOVEPOS, TR_MOVE, TR_MOVE, true},
      {"touch", MD_ENGRAVE, MCMD_TOUCH, TR_BMP, TR_BMP, true},
  };
  MainFrame.LayoutView = true;
  XOptions.MillTimeAutoSaveMs = 0;
  Toolpath.Cmds = {MakeMove(100, 0, 0), MakeMove(0, 100, 0), MakeMove(0, 0, -10)};
  // The three moves make 100 + 100 + 10 = 210 steps, and at the fixture's 0.1 mm a step that is 21
  // mm.
  Toolpath.LenMm = 21;
  for (const TCase& c : cases) {
    gWorkThread.Reset();
    ResetWorkExec();
    XOptions.Mode = c.Mode;
    // Has to follow the resets, which would wipe the command and the status set here.
    RunCommand(c.MCmd, c.TaskTrace, c.WorkTrace);
    gWorkThread.Results.IsSetupReady = true;
    gWorkThread.WorkStatus.WFrame = 2;
    gWorkThread.WorkStatus.WorkTimeMs = 3000;
    SetMxPos(50, 3, 0, 1);
    ClearRecords();
    PollWorkStatus(false);
    EXPECT_EQ(Frame.Areas.empty(), !c.Draws) << c.Name;
    EXPECT_FALSE(Frame.Panes.empty()) << c.Name;
    const uint32_t saves = gWorkExec.WorkStateSaveCount;
    const TWorkExec shown = gWorkExec;
    // Drops the first poll's records, so whatever is found below comes from the second poll alone.
    ClearRecords();
    // Five seconds pass while position and frame stand still: time by itself must cause neither a
    // redraw nor a save.
    Clock.Advance(5000);
    PollWorkStatus(false);
    EXPECT_TRUE(Frame.Areas.empty()) << c.Name;
    EXPECT_EQ(gWorkExec.WorkStateSaveCount, saves) << c.Name;
    EXPECT_EQ(gWorkExec.WorkPosShown, shown.WorkPosShown) << c.Name;
    EXPECT_EQ(gWorkExec.MillLenDone, shown.MillLenDone) << c.Name;
    EXPECT_TRUE(Frame.WaitShown.empty() && Frame.WaitTexts.empty()) << c.Name;
    EXPECT_EQ(Frame.WaitCloses, 0) << c.Name;
  }
}

TEST_F(TStatusPollTest, TheFinalPollClosesThePleaseWaitBoxAndOpensNoPauseDialog) {
  RunCommand(MCMD_ENGRAVE, TR_BMP, TR_BMP);
  gWorkThread.WorkStatus.State.Flags = kDeviceWait;
  PollWorkStatus(false);
  ASSERT_EQ(Frame.WaitShown, (std::vector<int>{538}));
  // The pause is added after the ordinary poll, so the final poll is the first to see it and still
  // must neither show nor resume it.
  gWorkThread.PauseBlock.RasterPause = 1;
  gWorkThread.PauseBlock.StateEventMask = 0x10;
  PollWorkStatus(true);
  EXPECT_EQ(Frame.WaitCloses, 1);
  EXPECT_FALSE(gWorkExec.IsWaitMsgShown);
  EXPECT_TRUE(Frame.PauseShown.empty());
  EXPECT_EQ(gWorkThread.PauseBlock.MxResumeFlag, 0);
}

TEST_F(TStatusPollTest, PleaseWaitTextsByCommand) {
  struct TCase {
    const char* Name;
    int Mode;
    int MCmd;
    int32_t TaskTrace;
    bool Laser;
    int LaserType;
    uint32_t Flags;
    int32_t Detail;
    int Want;  // 0: no box
  };
  // Some rows differ in one input to show what picks the text. Milling gives 538 even with Laser
  // true, so the mode outweighs the laser there; laser types 1 and 0 give 1333 and 336; a tool
  // change gives 1014 at Detail 12 but 107 at 3.
  const TCase cases[] = {
      {"spindle, milling", MD_MILL, MCMD_VECTOR, TR_VEC, true, 1, kDeviceWait, 0, 538},
      {"spindle, impact", MD_ENGRAVE, MCMD_ENGRAVE, TR_BMP, false, 1, kDeviceWait, 0, 538},
      {"diode laser", MD_ENGRAVE, MCMD_ENGRAVE, TR_BMP, true, 1, kDeviceWait, 0, 1333},
      {"CO2 laser", MD_ENGRAVE, MCMD_VECTOR, TR_VEC, true, 0, kDeviceWait, 0, 336},
      {"no device wait", MD_ENGRAVE, MCMD_ENGRAVE, TR_BMP, true, 0, 0, 0, 0},
      {"scanner touch", MD_ENGRAVE, MCMD_TOUCH, TR_SGRID, true, 0, 0, 0, 563},
      {"laser touch", MD_ENGRAVE, MCMD_TOUCH, TR_BMP, true, 0, 0, 0, 778},
      {"impact touch", MD_ENGRAVE, MCMD_TOUCH, TR_BMP, false, 0, 0, 0, 109},
      {"move", MD_ENGRAVE, MCMD_MOVEPOS, TR_MOVE, false, 0, 0, 0, 107},
      {"tool height", MD_MILL, MCMD_SWTOOL, TR_NULL, false, 0, 0, 12, 1014},
      {"tool change", MD_MILL, MCMD_SWTOOL, TR_NULL, false, 0, 0, 3, 107},
      {"surface scan", MD_SURF, MCMD_SURF, TR_NULL, false, 0, 0, 0, 0},
      {"test", MD_ENGRAVE, MCMD_TEST, TR_NULL, false, 0, 0, 0, 0},
      {"input contour", MD_ENGRAVE, MCMD_ICONT, TR_NULL, false, 0, 0, 0, 0},
      {"magnet check", MD_ENGRAVE, MCMD_MGCHECK, TR_NULL, false, 0, 0, 0, 113},
      {"info", MD_ENGRAVE, MCMD_INFO, TR_NULL, false, 0, 0, 0, 113},
  };
  for (const TCase& c : cases) {
    gWorkThread.Reset();
    ResetWorkExec();
    ClearRecords();
    XOptions.Mode = c.Mode;
    XOptions.LaserType = c.LaserType;
    RunCommand(c.MCmd, c.TaskTrace, c.TaskTrace);
    gWorkThread.Command.IsLaserEngrave = c.Laser;
    gWorkThread.WorkStatus.State.Flags = c.Flags;
    gWorkThread.WorkStatus.State.Detail = static_cast<uint16_t>(c.Detail);
    PollWorkStatus(false);
    // No box means no recorded call at all, so a Want of 0 becomes an empty list and not a list
    // holding 0.
    const std::vector<int> want = c.Want ? std::vector<int>{c.Want} : std::vector<int>{};
    EXPECT_EQ(Frame.WaitShown, want) << c.Name;
    EXPECT_EQ(gWorkExec.IsWaitMsgShown, c.Want != 0) << c.Name;
    // The records are kept from the first poll, so opening the box again would add a second entry
    // and fail the comparison.
    PollWorkStatus(false);
    EXPECT_EQ(Frame.WaitShown, want) << c.Name << ": shown again";
  }
}

TEST_F(TStatusPollTest, TheDeviceWaitBoxClosesWhenTheDeviceIsUp) {
  RunCommand(MCMD_VECTOR, TR_VEC, TR_VEC);
  gWorkThread.WorkStatus.State.Flags = kDeviceWait;
  PollWorkStatus(false);
  // The command goes on running, so the cleared flag, not the end of the job, is what closes the
  // box.
  gWorkThread.WorkStatus.State.Flags = 0;
  PollWorkStatus(false);
  EXPECT_EQ(Frame.WaitCloses, 1);
  EXPECT_FALSE(gWorkExec.IsWaitMsgShown);
}

TEST_F(TStatusPollTest, AToolChangeFollowsItsSubStateInTheBox) {
  XOptions.Mode = MD_MILL;
  RunCommand(MCMD_SWTOOL, TR_NULL, TR_NULL);
  // Detail 3 opens the box with 107, 30 changes its text to 1014, the repeated poll at 30 writes
  // nothing, and 4 brings 107 back. That makes one opening and two text changes.
  gWorkThread.WorkStatus.State.Detail = 3;
  PollWorkStatus(false);
  gWorkThread.WorkStatus.State.Detail = 30;
  PollWorkStatus(false);
  PollWorkStatus(false);
  gWorkThread.WorkStatus.State.Detail = 4;
  PollWorkStatus(false);
  EXPECT_EQ(Frame.WaitShown, (std::vector<int>{107}));
  EXPECT_EQ(Frame.WaitTexts, (std::vector<int>{1014, 107}));
}

TEST_F(TStatusPollTest, NoPleaseWaitBoxWhileAnotherStateHoldsTheUser) {
  struct TCase {
    const char* Name;
    void (*Set)();
  };
  // Lambdas without captures convert to plain function pointers, so each row can set a field in a
  // different part of the worker.
  const TCase cases[] = {
      {"stop on link error", [] { gWorkThread.Handshake.RsErrStopFlag = true; }},
      {"resume of a saved job", [] { gWorkThread.Command.IsResume_SaveExit = true; }},
  };
  for (const TCase& c : cases) {
    gWorkThread.Reset();
    ResetWorkExec();
    ClearRecords();
    // A move normally brings up box 107, as the table of texts above shows, so an empty record
    // means the state held it back.
    RunCommand(MCMD_MOVEPOS, TR_MOVE, TR_MOVE);
    c.Set();
    PollWorkStatus(false);
    EXPECT_TRUE(Frame.WaitShown.empty()) << c.Name;
  }
}

TEST_F(TStatusPollTest, TheRemoteKeypadRequestReplacesThePleaseWaitBox) {
  RunCommand(MCMD_MOVEPOS, TR_MOVE, TR_MOVE);
  PollWorkStatus(false);
  ASSERT_TRUE(gWorkExec.IsWaitMsgShown);
  gWorkThread.Handshake.IsEscRemoteReq = true;
  ClearRecords();
  // ClearRecords replaced the whole frame, its open flag included, while gWorkExec still counts
  // the box as shown. The flag is put back so that the two agree.
  Frame.WaitOpen = true;
  PollWorkStatus(false);
  EXPECT_EQ(Frame.WaitCloses, 1);
  EXPECT_EQ(Frame.WaitShown, (std::vector<int>{918}));
  EXPECT_FALSE(gWorkExec.IsWaitMsgShown);
  EXPECT_TRUE(gWorkThread.Handshake.IsEscRemoteShown);
  EXPECT_TRUE(Frame.Panes.empty()) << "no display while the keypad is out of its menu";
  // Taking the request back closes the keypad's own box, the second close since the records were
  // cleared, and the same poll fills the panes again.
  gWorkThread.Handshake.IsEscRemoteReq = false;
  PollWorkStatus(false);
  EXPECT_FALSE(gWorkThread.Handshake.IsEscRemoteShown);
  EXPECT_EQ(Frame.WaitCloses, 2);
  EXPECT_FALSE(Frame.Panes.empty());
}

TEST_F(TStatusPollTest, ABrokenLinkOnlyKeepsTheCommunicationErrorBox) {
  RunCommand(MCMD_ENGRAVE, TR_BMP, TR_BMP);
  gWorkThread.Handshake.IsRsErrPending = true;
  // A stop left over from earlier. The error box has to clear it when it opens, or the operator's
  // stop would be taken as given before the box was seen.
  gWorkThread.Handshake.RsErrStopFlag = true;
  PollWorkStatus(false);
  PollWorkStatus(false);
  // Unlike the please-wait box, this one is asked for at each poll while the error is pending, so
  // two polls give two shows.
  EXPECT_EQ(Frame.RsErrShows, 2);
  EXPECT_TRUE(gWorkThread.Handshake.IsRsErrDlgShown);
  EXPECT_FALSE(gWorkThread.Handshake.RsErrStopFlag) << "the box starts without a stop";
  EXPECT_TRUE(Frame.Panes.empty());
  gWorkThread.Handshake.IsRsErrPending = false;
  PollWorkStatus(false);
  EXPECT_EQ(Frame.RsErrCloses, 1);
  EXPECT_FALSE(gWorkThread.Handshake.IsRsErrDlgShown);
  // The poll that closes the box goes on to the normal display, so no pass is lost once the link
  // is back.
  EXPECT_EQ(Frame.Panes, (std::vector<int>{HS_WORK}));
}

TEST_F(TStatusPollTest, AClosingProgramOpensNoCommunicationErrorBox) {
  RunCommand(MCMD_ENGRAVE, TR_BMP, TR_BMP);
  gWorkThread.Handshake.IsRsErrPending = true;
  // The pending error is the same as in the test above; the shutdown flag is the only addition.
  gWorkThread.Flags.IsShutdown = true;
  PollWorkStatus(false);
  EXPECT_EQ(Frame.RsErrShows, 0);
  EXPECT_FALSE(gWorkThread.Handshake.IsRsErrDlgShown);
}

TEST_F(TStatusPollTest, TheRemoteKeypadCommandIsNotPolled) {
  RunCommand(MCMD_RKBD, TR_NULL, TR_NULL);
  // This would open the error box for a raster job. That it does not, and that the shown position
  // keeps its defaults, proves the poll leaves this command alone.
  gWorkThread.Handshake.IsRsErrPending = true;
  PollWorkStatus(false);
  EXPECT_EQ(Frame.RsErrShows, 0);
  EXPECT_EQ(gWorkExec.WorkPosShown, TWorkPosShown{});
}

TEST(StatusIconId, ToolHeightSubStatesElsePositioning) {
  struct TCase {
    int16_t Code;
    int Want;
  };
  // 12 and 30 are single values, not the ends of a range: their neighbours 11, 13, 29 and 31 all
  // give 107, as do 0 and the negative code.
  const TCase cases[] = {{12, 1014}, {30, 1014}, {0, 107},  {11, 107},
                         {13, 107},  {29, 107},  {31, 107}, {-1, 107}};
  for (const TCase& c : cases) EXPECT_EQ(GetStatusIconId(c.Code), c.Want) << c.Code;
}

}  // namespace
