#include <gtest/gtest.h>

#include <climits>

#include "link/work_state/work_offsets.h"
#include "link/worker/work_status.h"
#include "link/worker/work_thread.h"
#include "support/options_guard.h"
#include "trace/trace_kinds.h"

namespace {

class TMxPosToDspTest : public ::testing::Test {
 protected:
  TMxPosToDspTest() {
    gWorkThread.Reset();
    gWorkOffsets = TWorkOffsets{};
    gWorkOffsets.PtOfsMarker = {7, 9};
    gWorkThread.Task.WZero = {100, 200, 300};
  }
  ~TMxPosToDspTest() override {
    gWorkThread.Reset();
    gWorkOffsets = TWorkOffsets{};
  }
  // A status at machine position (1100, 1200, 1300) with the fifth word and the flags.
  static TWorkStatus At(int32_t w5, uint32_t flags, int hub = HS_WORK) {
    TWorkStatus st;
    st.WFrame = 40;
    st.HubState = hub;
    st.State.X = 1100;
    st.State.Y = 1200;
    st.State.Z = 1300;
    st.State.W4 = 44;
    st.State.W5 = w5;
    st.State.Flags = flags;
    st.State.Detail = 12;
    return st;
  }
  static void Run(int mode, int mcmd, int32_t taskTrace, int32_t workTrace) {
    XOptions.Mode = mode;
    gWorkThread.Command.MCmd = mcmd;
    gWorkThread.Command.TaskTraceId = taskTrace;
    gWorkThread.Command.WorkTraceId = workTrace;
  }

  TOptionsGuard Options;
};

TEST_F(TMxPosToDspTest, EngravingShowsThePositionFromTheZeroPointAndTheTouchBase) {
  Run(MD_ENGRAVE, MCMD_ENGRAVE, TR_BMP, TR_BMP);
  TWorkStatus st = At(17, MXS_INDEX_VALID);
  MxPosToDsp(st);
  EXPECT_EQ(st.Dsp, (TWorkStatusDsp{1000, 1000, 1300, 44, MXS_INDEX_VALID, 12, 17}));
  gWorkThread.Command.ZTchBase = 1250;
  st = At(17, 0);
  MxPosToDsp(st);
  EXPECT_EQ(st.Dsp, (TWorkStatusDsp{1000, 1000, 50, 44, 0, 12, 39}));
}

TEST_F(TMxPosToDspTest, MovesAndTouchesCountZFromTheZeroPointOtherCommandsHaveNoIndex) {
  struct TCase {
    int MCmd;
    int32_t Z, Index;
  };
  const TCase cases[] = {{MCMD_MOVEPOS, 1000, 39},
                         {MCMD_TOUCH, 1000, 39},
                         {MCMD_INFO, 1300, -1},
                         {MCMD_SWTOOL, 1300, -1}};
  for (const TCase& c : cases) {
    Run(MD_ENGRAVE, c.MCmd, TR_MOVE, TR_MOVE);
    TWorkStatus st = At(5, 0);
    MxPosToDsp(st);
    EXPECT_EQ(st.Dsp.Z, c.Z) << c.MCmd;
    EXPECT_EQ(st.Dsp.Index, c.Index) << c.MCmd;
    EXPECT_EQ(st.Dsp.W4, 44) << c.MCmd;
  }
}

TEST_F(TMxPosToDspTest, AContourPlayedBackwardsCountsFromItsEndWithTheMarkerOffset) {
  Run(MD_ENGRAVE, MCMD_VECTOR, TR_CONT, TR_CONT);
  gWorkThread.Task.ContourFrames = 50;
  gWorkThread.VecCtl.IsVecBack = true;
  TWorkStatus st = At(10, MXS_INDEX_VALID);
  MxPosToDsp(st);
  EXPECT_EQ(st.Dsp.Index, 39);
  EXPECT_EQ(st.Dsp.X, 1007);
  EXPECT_EQ(st.Dsp.Y, 1009);
}

TEST_F(TMxPosToDspTest, TheVectorIndexRule) {
  struct TCase {
    const char* Name;
    int Hub;
    uint32_t Flags;
    int32_t W5, ResumeFrame, VecStart, Want;
  };
  const TCase cases[] = {
      {"the controller's line", HS_WORK, MXS_INDEX_VALID, 17, -1, 0, 17},
      {"before the resume line", HS_WORK, MXS_INDEX_VALID, 17, 20, 0, 40},
      {"raised to the start", HS_WAIT, MXS_INDEX_VALID, 17, -1, 25, 25},
      {"no line word", HS_WORK, 0, 17, -1, 0, 40},
      {"frame not seen", HS_READY, MXS_INDEX_VALID, 17, -1, 50, 40},
  };
  for (const TCase& c : cases) {
    Run(MD_MILL, MCMD_VECTOR, TR_VEC, TR_VEC);
    gWorkThread.VecCtl.ResumeFrame = c.ResumeFrame;
    gWorkThread.Loop.VecStartIndex = c.VecStart;
    TWorkStatus st = At(c.W5, c.Flags, c.Hub);
    MxPosToDsp(st);
    EXPECT_EQ(st.Dsp.Index, c.Want) << c.Name;
  }
}

TEST_F(TMxPosToDspTest, MillingCountsYUpwardsAndZFromTheZeroPoint) {
  Run(MD_MILL, MCMD_VECTOR, TR_VEC, TR_VEC);
  TWorkStatus st = At(3, MXS_INDEX_VALID);
  MxPosToDsp(st);
  EXPECT_EQ(st.Dsp.X, 1000);
  EXPECT_EQ(st.Dsp.Y, -1000);
  EXPECT_EQ(st.Dsp.Z, 1000);
}

TEST_F(TMxPosToDspTest, AMillingScanGridShowsTheFrameBeforeItsStart) {
  Run(MD_MILL, MCMD_VECTOR, TR_SGRID, TR_SGRID);
  gWorkThread.Command.TaskStartFrame = 6;
  TWorkStatus st = At(3, MXS_INDEX_VALID);
  MxPosToDsp(st);
  EXPECT_EQ(st.Dsp.Index, 5);
  EXPECT_EQ(st.Dsp.X, 1007);
  EXPECT_EQ(st.Dsp.Y, -1009);
  st = At(3, MXS_INDEX_VALID, HS_READY);
  MxPosToDsp(st);
  EXPECT_EQ(st.Dsp.Index, 40);
}

TEST_F(TMxPosToDspTest, ReliefScanningShowsTheFrameCounter) {
  Run(MD_SURF, MCMD_SURF, TR_NULL, TR_NULL);
  TWorkStatus st = At(3, MXS_INDEX_VALID);
  MxPosToDsp(st);
  EXPECT_EQ(st.Dsp, (TWorkStatusDsp{1000, 1000, 1300, 44, MXS_INDEX_VALID, 12, 40}));
}

}  // namespace
