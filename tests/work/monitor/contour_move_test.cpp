#include <gtest/gtest.h>

#include "trace/trace_kinds.h"
#include "work/monitor/monitor_test_env.h"
#include "work/monitor/work_monitor.h"

namespace {

class TContourMoveTest : public TMonitorTest {
 protected:
  TContourMoveTest() {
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
  OnWorkTickCont(false, At(4, 16, 20));
  EXPECT_TRUE(Frame.Areas.empty());
  EXPECT_EQ(Frame.Panes, (std::vector<int>{HS_WORK}));
}

}  // namespace
