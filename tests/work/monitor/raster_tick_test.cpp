/*
 * Feeds raster statuses to OnWorkTickBmp one at a time and checks what a tick leaves behind: saves
 * of the work state, areas to redraw, the job's pixel total, the amplitude curve in use and the
 * pause dialog. What a tick does depends on how its status differs from the position and saved
 * frame kept in gWorkExec, so tests set those first or send ticks in sequence. The frame lists are
 * shared too and are filled under their lock.
 */
#include <gtest/gtest.h>

#include "link/work_loop/work_state_steps.h"
#include "materials/material_tables.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/monitor/monitor_test_env.h"
#include "work/monitor/work_monitor.h"

namespace {

class TRasterTickTest : public TMonitorTest {
 protected:
  TRasterTickTest() {
    RunCommand(MCMD_ENGRAVE, TR_BMP, TR_BMP);
    // Saving waits for this flag, so it is set for every test here and cleared again by the one
    // that checks the wait.
    gWorkThread.Results.IsSetupReady = true;
  }
  // The base fixture does not reset gFrameSet, so frames of one test would otherwise reach the
  // next.
  ~TRasterTickTest() override { gFrameSet.Reset(true); }
  static TWorkStatus AtFrame(int32_t wframe, int32_t x, int32_t y) {
    TWorkStatus st;
    st.HubState = HS_WORK;
    st.WFrame = wframe;
    st.Dsp.Index = wframe;
    st.Dsp.X = x;
    st.Dsp.Y = y;
    return st;
  }
};

TEST_F(TRasterTickTest, TheStateIsSavedOncePerFrameOnceTheSetupIsTaken) {
  gWorkThread.Command.WorkTraceId = TR_BMP;
  gWorkThread.WorkLyr = TWorkLayer{};
  gWorkThread.Results.IsSetupReady = false;
  OnWorkTickBmp(false, AtFrame(1, 0, 0));
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 0u);
  gWorkThread.Results.IsSetupReady = true;
  // Frame 1 was refused above before the setup was ready; it is saved now only because the refused
  // tick did not mark it as saved.
  OnWorkTickBmp(false, AtFrame(1, 0, 0));
  OnWorkTickBmp(false, AtFrame(1, 5, 0));
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 1u);
  EXPECT_EQ(gWorkExec.WorkStateFrameSaved, 1);
  // The final poll must not mark frame 2 as saved either, or the ordinary tick after it would save
  // nothing.
  OnWorkTickBmp(true, AtFrame(2, 5, 0));
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 1u) << "the final poll saves nothing";
  OnWorkTickBmp(false, AtFrame(2, 5, 0));
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 2u);
}

TEST_F(TRasterTickTest, AMoveRedrawsBothMarkersAndTheRowsBetween) {
  gWorkExec.WorkPosShown.X = 10;
  gWorkExec.WorkPosShown.Y = 20;
  gWorkExec.WorkPosShown.Frame = 3;
  // Going from 10,20 to 15,22 redraws the old marker, rows 20 to 22 and the new marker. The second
  // row bound, 23, is one past the last row.
  OnWorkTickBmp(false, AtFrame(3, 15, 22));
  EXPECT_EQ(Frame.Areas,
            (std::vector<TWorkViewArea>{
                {WVA_MARKER, 10, 20, -1}, {WVA_ROWS, 20, 23, -1}, {WVA_MARKER, 15, 22, -1}}));
  Frame.Areas.clear();
  OnWorkTickBmp(true, AtFrame(4, 16, 22));
  EXPECT_TRUE(Frame.Areas.empty()) << "the final poll draws nothing";
}

TEST_F(TRasterTickTest, TheFramesOfTheLinesPassedAreRedrawn) {
  {
    std::lock_guard lock(gFrameSet.Lock);
    TFrameList& list = gFrameSet.Lists[TR_BMP];
    list.InitArray();
    for (int i = 0; i < 6; ++i) {
      TFrame f{};
      f.kind = FRM_LINE;
      f.line = i / 2;
      f.l.bw = 10;
      list.SetFrame(i, f);
    }
  }
  gWorkExec.WorkPosShown.X = 0;
  gWorkExec.WorkPosShown.Y = 0;
  gWorkExec.WorkPosShown.Frame = 1;
  OnWorkTickBmp(false, AtFrame(5, 0, 0));
  ASSERT_FALSE(Frame.Areas.empty());
  EXPECT_EQ(Frame.Areas.back(), (TWorkViewArea{WVA_LINES, 0, 2, TR_BMP}));
  Frame.Areas.clear();
  gWorkExec.WorkPosShown.Frame = 5;
  // X changes as well, so areas may be recorded; the check is that none of them is a line area.
  OnWorkTickBmp(false, AtFrame(4, 1, 0));
  for (const TWorkViewArea& a : Frame.Areas) EXPECT_NE(a.Kind, WVA_LINES) << "going back";
}

TEST_F(TRasterTickTest, ThePixelTotalIsTheLinesPixels) {
  {
    std::lock_guard lock(gFrameSet.Lock);
    TFrameList& list = gFrameSet.Lists[TR_BMP];
    list.InitArray();
    TFrame line{};
    line.kind = FRM_LINE;
    line.l.bw = 100;
    TFrame move{};
    move.kind = FRM_MOVE;
    move.dx = 1000;
    list.SetFrame(0, line);
    list.SetFrame(1, move);
    line.l.bw = 50;
    list.SetFrame(2, line);
  }
  // The lines add up to 100 + 50 = 150. The move's dx of 1000 is not counted, though the move is
  // one of the 3 frames.
  OnWorkTickBmp(false, AtFrame(1, 0, 7));
  EXPECT_EQ(gWorkExec.RasterPixTotal, 150);
  EXPECT_EQ(gWorkExec.RasterPixFrames, 3);
}

TEST_F(TRasterTickTest, TheControllersAmplitudeCurveIsFollowedAndSentBack) {
  // The speed bit rides along to show that the tick takes out only the curve bit it has handled.
  gWorkThread.Loop.MxChangeMask = MTH_TONES1 | MTH_SPEED;
  OnWorkTickBmp(false, AtFrame(1, 0, 0));
  EXPECT_EQ(gWorkExec.CurAmpCurve, 1);
  EXPECT_EQ(gWorkThread.Loop.MxChangeMask.load(), static_cast<int>(MTH_SPEED));
  EXPECT_EQ(gWorkThread.Loop.MThPcMask.load(), 2);
  // The curve's switch marks the material edited (the Materials panel shows the mark), then the
  // panels follow the material.
  EXPECT_EQ(MaterialTables().MtModified, 1);
  EXPECT_EQ(Frame.ToolDlgFlags, (std::vector<uint32_t>{1, 7}));
  gWorkThread.Loop.MxChangeMask = MTH_TONES0;
  OnWorkTickBmp(false, AtFrame(1, 0, 0));
  EXPECT_EQ(gWorkExec.CurAmpCurve, 0);
  EXPECT_EQ(gWorkThread.Loop.MxChangeMask.load(), 0);
  // The mask gathers bits: 2 from the first switch and 1 from this one make 3.
  EXPECT_EQ(gWorkThread.Loop.MThPcMask.load(), 3);
  OnWorkTickBmp(false, AtFrame(1, 0, 0));
  EXPECT_EQ(Frame.ToolDlgFlags.size(), 3u) << "no event, no refresh";
  // The material tables are global and outside the fixture's reset, so the edited mark is taken
  // back here.
  MaterialTables().MtModified = 0;
}

TEST_F(TRasterTickTest, APauseOpensTheDialogButSavesNothing) {
  // The tick below is at this same frame, so a save could come only from the pause.
  gWorkExec.WorkStateFrameSaved = 1;
  gWorkThread.PauseBlock.RasterPause = 1;
  gWorkThread.PauseBlock.StateEventMask = 0x10;
  OnWorkTickBmp(false, AtFrame(1, 0, 0));
  EXPECT_EQ(Frame.PauseShown, (std::vector<int32_t>{0x10}));
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 0u);
}

}  // namespace
