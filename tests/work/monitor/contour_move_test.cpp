/*
 * Feeds made-up controller states to the monitor's move and contour handlers and checks what they
 * redraw and change. The handlers compare each state with the position last shown,
 * gWorkExec.WorkPosShown, to find the areas to redraw. The second fixture adds a Frames panel on a
 * real contour trace, so the same tick also drives the panel's frame, its lit button and the
 * contour speed. RunCommand has to come before the handlers, as they act on the running command.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/frames/contour_trace_path.h"
#include "work/frames/frame_panel.h"
#include "work/frames/frame_panel_state.h"
#include "work/frames/frame_panel_work.h"
#include "work/monitor/monitor_test_env.h"
#include "work/monitor/work_monitor.h"

namespace {

class TContourMoveTest : public TMonitorTest {
 protected:
  TContourMoveTest() {
    // Last shown at X 10, Y 20 on frame 2; the expected areas below start from these numbers.
    gWorkExec.WorkPosShown = {10, 20, 0, 0, 0, 0, 2};
    MainFrame.LayoutView = true;
  }
  static TWorkStatus At(int32_t frame, int32_t x, int32_t y) {
    TWorkStatus st;
    st.HubState = HS_WORK;
    st.Dsp.Index = frame;
    st.Dsp.X = x;
    st.Dsp.Y = y;
    return st;
  }
};

TEST_F(TContourMoveTest, AMoveInTheLayoutViewRedrawsBothMarkersAndTheRowsBetween) {
  RunCommand(MCMD_MOVEPOS, TR_MOVE, TR_MOVE);
  UpdateMovePos(false, At(2, 15, 12));
  // The old marker, the rows crossed and the new marker. The rows are given from low to high, 12
  // to 20, although Y moved down from 20 to 12.
  EXPECT_EQ(Frame.Areas,
            (std::vector<TWorkViewArea>{
                {WVA_MARKER, 10, 20, -1}, {WVA_ROWS, 12, 20, -1}, {WVA_MARKER, 15, 12, -1}}));
}

TEST_F(TContourMoveTest, NoMoveRedrawWhereThePositionIsNotDrawn) {
  struct TCase {
    const char* Name;
    bool LayoutView;
    int Mode;
    int32_t MoveFlags;
    bool Final;
    int32_t X;
  };
  // Each case spoils one condition of a move that would be drawn; the last keeps X 10 and Y 20,
  // the place already shown.
  const TCase cases[] = {
      {"picture view", false, MD_ENGRAVE, 0, false, 15},
      {"milling", true, MD_MILL, 0, false, 15},
      {"reference move", true, MD_ENGRAVE, MOVE_REF, false, 15},
      {"final poll", true, MD_ENGRAVE, 0, true, 15},
      {"same place", true, MD_ENGRAVE, 0, false, 10},
  };
  for (const TCase& c : cases) {
    ClearRecords();
    RunCommand(MCMD_MOVEPOS, TR_MOVE, TR_MOVE);
    MainFrame.LayoutView = c.LayoutView;
    XOptions.Mode = c.Mode;
    gWorkThread.MoveRec.Flags = c.MoveFlags;
    UpdateMovePos(c.Final, At(2, c.X, 20));
    EXPECT_TRUE(Frame.Areas.empty()) << c.Name;
  }
}

TEST_F(TContourMoveTest, AContourRedrawsItsFramesAndMarkersOutsideMilling) {
  RunCommand(MCMD_VECTOR, TR_CONT, TR_CONT);
  OnWorkTickCont(false, At(3, 15, 20));
  EXPECT_EQ(Frame.Areas, (std::vector<TWorkViewArea>{{WVA_FRAME, 2, 2, TR_CONT},
                                                     {WVA_FRAME, 3, 3, TR_CONT},
                                                     {WVA_MARKER, 10, 20, -1},
                                                     {WVA_MARKER, 15, 20, -1}}));
  EXPECT_EQ(Frame.Panes, (std::vector<int>{HS_WORK}));
  ClearRecords();
  XOptions.Mode = MD_MILL;
  // Frame and position differ from the tick before, so the empty list is due to milling and not to
  // an unchanged place. The status pane is still updated.
  OnWorkTickCont(false, At(4, 16, 20));
  EXPECT_TRUE(Frame.Areas.empty());
  EXPECT_EQ(Frame.Panes, (std::vector<int>{HS_WORK}));
}

// A contour move with the Frames panel open on the contour trace of a square (frames 1 to 4
// move, frame 5 stops).
class TContourPanelTest : public TContourMoveTest {
 protected:
  // The trace is built before the panel, so that InitFrameEdits finds its frames.
  TContourPanelTest() {
    gFrameSet.Reset(false);
    TFrameList& list = gFrameSet.Lists[TR_CONT];
    list.kind = TR_CONT;
    list.InitArray();
    double lenMm = 0;
    int32_t timeMs = 0;
    ContourToTracePath(list, nullptr, {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}}, lenMm,
                       timeMs, 10);
    Panel = std::make_unique<TFramePanel>();
    Panel->State.TraceKind = TR_CONT;
    Panel->InitFrameEdits();
    LightContourButton(CONT_LIT_NONE);
    RunCommand(MCMD_VECTOR, TR_CONT, TR_CONT);
  }
  // The last frame choice and the lit button live outside the panel and outlast it, so they are
  // put back by hand. The panel goes before the frame set it shows.
  ~TContourPanelTest() override {
    Panel.reset();
    SetLastFrameChoice(-1);
    LightContourButton(CONT_LIT_NONE);
    gFrameSet.Reset(false);
  }
  std::unique_ptr<TFramePanel> Panel;
};

TEST_F(TContourPanelTest, ThePanelFollowsTheFrameTheMachineIsOn) {
  ASSERT_GE(Panel->State.NFrames, 5);
  OnWorkTickCont(false, At(3, 15, 20));
  EXPECT_EQ(Panel->State.CurFrame, 3);
  EXPECT_EQ(Panel->FrameEdit, "3");
  // The start frame and the last poll of the job leave the frame shown.
  OnWorkTickCont(false, At(0, 15, 20));
  EXPECT_EQ(Panel->State.CurFrame, 3);
  OnWorkTickCont(true, At(4, 15, 20));
  EXPECT_EQ(Panel->State.CurFrame, 3);
}

// Pause hides the direction while the job runs. On the final poll the pause no longer counts, so a
// job paused backwards ends with the back button lit.
TEST_F(TContourPanelTest, TheLitButtonShowsPauseOrTheDirection) {
  struct TCase {
    const char* Name;
    bool Paused;
    bool Back;
    bool Final;
    int Lit;
  };
  const TCase cases[] = {
      {"forward", false, false, false, CONT_LIT_FORWARD},
      {"back", false, true, false, CONT_LIT_BACK},
      {"paused", true, false, false, CONT_LIT_PAUSE},
      {"paused backwards", true, true, false, CONT_LIT_PAUSE},
      {"paused at the job's end", true, true, true, CONT_LIT_BACK},
  };
  for (const TCase& c : cases) {
    {
      // The worker's lock guards these fields; the block frees it before the tick is called.
      std::lock_guard lock(gWorkThread.WorkLock);
      gWorkThread.PauseBlock.VecPause = c.Paused ? 1 : 0;
      gWorkThread.VecCtl.IsVecBack = c.Back;
    }
    OnWorkTickCont(c.Final, At(2, 15, 20));
    EXPECT_EQ(ContourLitButton(), c.Lit) << c.Name;
  }
  StopFramePanelContour();
  EXPECT_EQ(ContourLitButton(), CONT_LIT_NONE);
  EXPECT_FALSE(gWorkExec.IsContourMove);
}

// A reported 100 turns the full contour speed on, and 40 or 70 turns it off. 0 means no report:
// the speed stays and the panel is not refreshed. The first three cases start from the opposite
// state, so a missing change shows.
TEST_F(TContourPanelTest, TheControllersOverrideSetsTheContourSpeed) {
  struct TCase {
    int32_t Reported;
    bool FastBefore;
    bool FastAfter;
    bool PanelRefreshed;
  };
  const TCase cases[] = {
      {100, false, true, true},
      {40, true, false, true},
      {70, true, false, true},
      {0, true, true, false},  // nothing reported
  };
  for (const TCase& c : cases) {
    ClearRecords();
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      gWorkThread.Loop.ReportedOvr = c.Reported;
      gWorkThread.Task.IsContourFullOvr = c.FastBefore;
    }
    OnWorkTickCont(false, At(2, 15, 20));
    EXPECT_EQ(gWorkThread.Task.IsContourFullOvr, c.FastAfter) << c.Reported;
    // Set back to 0 after use, so the next tick does not apply the same report again.
    EXPECT_EQ(gWorkThread.Loop.ReportedOvr, 0) << "taken once";
    EXPECT_EQ(!Frame.ToolDlgFlags.empty(), c.PanelRefreshed) << c.Reported;
  }
}

}  // namespace
