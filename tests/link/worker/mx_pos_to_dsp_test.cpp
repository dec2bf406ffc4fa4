/*
 * Checks how MxPosToDsp turns a controller status into the displayed position and index. Its
 * inputs come from globals as well as from the status: the mode in XOptions, the command, task and
 * loop data of gWorkThread, the offsets in gWorkOffsets and, for vector jobs, gToolpath. The tests
 * set these first, then build a status, call the function and read st.Dsp. The fixtures reset the
 * shared objects before and after a test so that one does not feed the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>

#include "link/work_state/work_offsets.h"
#include "link/worker/work_status.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "toolpath/model/toolpath.h"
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
    // The frame counter 40 differs from the line words used below, so the index shows which of the
    // two was taken.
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
  // X is 1100 - 100 and Y 1200 - 200; Z stays at 1300 without a touch base. The last number is the
  // line word, taken because the flag marks it valid.
  EXPECT_EQ(st.Dsp, (TWorkStatusDsp{1000, 1000, 1300, 44, MXS_INDEX_VALID, 12, 17}));
  // With a touch base Z is 1300 - 1250 = 50, and without the valid flag the index falls back to
  // the frame counter less one, 39.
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
  // Z 1000 is 1300 less the zero point's 300; INFO and SWTOOL keep the machine's 1300 and show -1
  // as the index.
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
  // Counted from the end, line word 10 of 50 frames is 50 - 1 - 10 = 39. X is 1100 - 100 + 7 and Y
  // is 1200 - 200 + 9.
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
  // Y is turned round after the zero point is taken off: -(1200 - 200).
  EXPECT_EQ(st.Dsp.Y, -1000);
  EXPECT_EQ(st.Dsp.Z, 1000);
}

TEST_F(TMxPosToDspTest, AMillingScanGridShowsTheFrameBeforeItsStart) {
  Run(MD_MILL, MCMD_VECTOR, TR_SGRID, TR_SGRID);
  gWorkThread.Command.TaskStartFrame = 6;
  TWorkStatus st = At(3, MXS_INDEX_VALID);
  MxPosToDsp(st);
  // This is the start frame 6 less one; the line word 3 is not used. The marker offset is turned
  // round together with Y, giving -(1000 + 9).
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
  // The index is the frame counter 40 although the flag marks the line word 3 as valid.
  EXPECT_EQ(st.Dsp, (TWorkStatusDsp{1000, 1000, 1300, 44, MXS_INDEX_VALID, 12, 40}));
}

// A vector job whose controller is not on its lines (before its start, or back in its ready
// state) shows where the job goes on: the position of the toolpath command at the index, not
// where the machine happens to stand. Steps of 10 micrometres on every axis.
class TMxPosToDspToolpathTest : public TMxPosToDspTest {
 protected:
  TMxPosToDspToolpathTest() {
    XOptions.Mode = MD_MILL;
    XOptions.StepX = XOptions.StepY = XOptions.StepZ = 160;
    XOptions.HStep = 0;
    gToolpath.Reset(true, false);
  }
  ~TMxPosToDspToolpathTest() override { gToolpath.Reset(true, false); }

  // The program read into the toolpath; the index of the first move of the line.
  int ReadProgram(const std::string& text, int line) {
    const std::string path = Home.File("p.tap");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before fopen opens it.
    std::ofstream(path, std::ios::binary) << text;
    EXPECT_EQ(gToolpath.Read(std::fopen(path.c_str(), "rb"), path, false, false, 0, -1), 0);
    int cmd = gToolpath.FirstCmdOfLine(line, true);
    while (cmd >= 0 && cmd < gToolpath.CmdCount() && gToolpath.GetCmd(cmd)->IsSpecial()) ++cmd;
    return cmd;
  }
  static TWorkStatus AtCmd(int cmd, int hub) {
    TWorkStatus st = At(cmd, MXS_INDEX_VALID, hub);
    // The line word and the frame counter agree, so the same command is found whichever of them
    // the index rule picks.
    st.WFrame = cmd;
    return st;
  }

  TFakeMainFrame Frame;
  TTempHome Home;
};

TEST_F(TMxPosToDspToolpathTest, WithoutTheFrameSeenAVectorJobShowsItsToolpathCommand) {
  // The second line starts where the first ends: X10 Y-5 Z-1 in mm is 1000, -500 and -100 steps of
  // 10 micrometres.
  const int cmd = ReadProgram("G1 X10 Y-5 Z-1 F600\nG1 X20 Y7\nG1 X30\n", 1);
  ASSERT_GE(cmd, 0);
  struct TCase {
    const char* Name;
    int Mode, Hub;
    int32_t X, Y, Z;
  };
  // Milling counts Y upwards from the zero point as the toolpath does; the frame seen, the
  // machine's own position stays.
  const TCase cases[] = {
      {"milling, before the start", MD_MILL, HS_SETUP, 1000, -500, -100},
      {"milling, ready again", MD_MILL, HS_READY, 1000, -500, -100},
      {"milling, working", MD_MILL, HS_WORK, 1000, -1000, 1000},
      {"engraving a vector layer", MD_ENGRAVE, HS_SETUP, 1000, -500, -100},
      {"engraving, working", MD_ENGRAVE, HS_WORK, 1000, 1000, 1300},
  };
  for (const TCase& c : cases) {
    Run(c.Mode, MCMD_VECTOR, TR_VEC, TR_VEC);
    TWorkStatus st = AtCmd(cmd, c.Hub);
    // X is 1000 from either source, so Y and Z show whether the toolpath or the machine's position
    // was used.
    MxPosToDsp(st);
    EXPECT_EQ(st.Dsp.X, c.X) << c.Name;
    EXPECT_EQ(st.Dsp.Y, c.Y) << c.Name;
    EXPECT_EQ(st.Dsp.Z, c.Z) << c.Name;
    EXPECT_EQ(st.Dsp.Index, cmd) << c.Name;
  }
}

// A command inside a long line, cut into several moves, starts where the moves before it in
// the line have brought the tool.
TEST_F(TMxPosToDspToolpathTest, ACommandInsideALineStartsAfterTheLinesEarlierMoves) {
  const int first = ReadProgram("G1 X1 F600\nG1 X700 Y-300\n", 1);
  ASSERT_GE(first, 0);
  int cmd = first + 1;
  while (cmd < gToolpath.CmdCount() && gToolpath.GetCmd(cmd)->IsSpecial()) ++cmd;
  ASSERT_LT(cmd, gToolpath.CmdCount());
  const TVecCmd* before = gToolpath.GetCmd(first);
  ASSERT_TRUE(before && !before->IsSpecial());
  Run(MD_MILL, MCMD_VECTOR, TR_VEC, TR_VEC);
  TWorkStatus st = AtCmd(cmd, HS_READY);
  MxPosToDsp(st);
  // The line starts at X1, which is 100 steps, with Y still 0; the first move's own distances come
  // on top.
  EXPECT_EQ(st.Dsp.X, 100 + before->Dx);
  EXPECT_EQ(st.Dsp.Y, before->Dy);
  EXPECT_GT(st.Dsp.X, 100) << "the line's first move went along X";
}

// No such command in the toolpath, the work thread's own reading, or a raster engraving: the
// machine's position stays.
TEST_F(TMxPosToDspToolpathTest, OtherwiseThePositionStaysTheControllers) {
  const int cmd = ReadProgram("G1 X10 Y-5 Z-1 F600\nG1 X20 Y7\n", 1);
  ASSERT_GE(cmd, 0);
  Run(MD_MILL, MCMD_VECTOR, TR_VEC, TR_VEC);
  TWorkStatus st = AtCmd(gToolpath.CmdCount() + 5, HS_SETUP);
  MxPosToDsp(st);
  EXPECT_EQ(st.Dsp.X, 1000);
  EXPECT_EQ(st.Dsp.Y, -1000);
  st = AtCmd(cmd, HS_SETUP);
  MxPosToDspReported(st);
  EXPECT_EQ(st.Dsp.X, 1000);
  EXPECT_EQ(st.Dsp.Index, cmd);
  Run(MD_ENGRAVE, MCMD_ENGRAVE, TR_BMP, TR_BMP);
  st = AtCmd(cmd, HS_SETUP);
  MxPosToDsp(st);
  EXPECT_EQ(st.Dsp.X, 1000);
  // The toolpath would give -500 here, so 1000 shows that a raster engraving does not consult it.
  EXPECT_EQ(st.Dsp.Y, 1000);
}

}  // namespace
