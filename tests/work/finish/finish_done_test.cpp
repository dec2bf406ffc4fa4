/*
 * Calls FinishWorkDone directly with a command code and an exit code, then looks at the global
 * work state, the scripted message boxes and the files on disk. The fixture leaves an open raster
 * task in the worker, which a test then adapts. FinishWorkDone closes the task and clears flags as
 * it goes, so a field that a later call depends on has to be set again before it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "link/work_state/work_state_services.h"
#include "raster/material/material.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "trace/trace_kinds.h"
#include "work/finish/finish_test_env.h"
#include "work/finish/finish_work.h"

namespace {

class FinishDone : public TFinishTest {
 protected:
  // The base SetUp resets the worker, so the task is written after it. Frame 4 and the two trace
  // ids differ from the closed values 1 and -1, which makes the reset visible.
  void SetUp() override {
    TFinishTest::SetUp();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsRepeatPass = 0;
    XOptions.IsWarnRSensor = 1;
    XOptions.IsWarnTSensor = 1;
    SetTask(TR_BMP, 4);
    gWorkThread.Command.WorkTraceId = TR_BMP;
  }
};

TEST_F(FinishDone, TheTaskFieldsAreReset) {
  FinishWorkDone(MCMD_ENGRAVE, EXIT_ERROR);
  EXPECT_EQ(gWorkThread.Command.WorkTraceId, -1);
  EXPECT_EQ(gWorkThread.Command.TaskTraceId, -1);
  EXPECT_EQ(gWorkThread.Command.TaskStartFrame, 1);
}

TEST_F(FinishDone, TheSensorWarningsOfTheTaskAreToldOnceInOneBox) {
  // Two bits are set, so two warnings share one box with an empty line between them. Clearing the
  // bits keeps them from being told again at the next end.
  gWorkExec.SensorErrBits = 2 | 8;
  Ui.Answer(IDOK);
  FinishWorkDone(MCMD_ENGRAVE, EXIT_DONE);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(Ui.Shown()[0].Text,
            "Warning 16/01: errors occured on level sensor R\n\n"
            "Warning 16/03: workpiece slope too big");
  EXPECT_EQ(gWorkExec.SensorErrBits, 0);
}

TEST_F(FinishDone, SensorWarningsWaitWhenTheTaskEndsOtherwise) {
  struct TCase {
    const char* Name;
    int MCmd, Exit, RepeatPass;
  };
  const TCase cases[] = {{"error", MCMD_ENGRAVE, EXIT_ERROR, 0},
                         {"link lost", MCMD_ENGRAVE, EXIT_RSERR, 0},
                         {"a service command", MCMD_INFO, EXIT_DONE, 0},
                         {"a setup write", MCMD_WRSETUP, EXIT_DONE, 0},
                         {"a repeat pass", MCMD_ENGRAVE, EXIT_DONE, 1}};
  for (const TCase& c : cases) {
    XOptions.IsRepeatPass = c.RepeatPass;
    gWorkExec.SensorErrBits = 2;
    FinishWorkDone(c.MCmd, c.Exit);
    EXPECT_EQ(gWorkExec.SensorErrBits, 2) << c.Name;
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(FinishDone, AScanEndedEarlyLeavesNoHalfScannedGrid) {
  for (int mode : {MD_ENGRAVE, MD_MILL}) {
    XOptions.Mode = mode;
    for (bool complete : {false, true}) {
      TTestScanGrid grid(0, 0, 4, 3, 2000);
      grid.Fill([complete](int col, int row) {
        // One missing node, column 2 of row 1, makes the grid incomplete: the stop then closes it
        // and removes its file. With all 12 nodes filled both stay.
        return !complete && col == 2 && row == 1 ? SG_NO_Z : 100 * col + row;
      });
      SetTask(TR_SGRID, 1);
      FinishWorkDone(MCMD_ENGRAVE, EXIT_STOP);
      EXPECT_EQ(gScanGrid.IsOpen(), complete) << mode;
      EXPECT_EQ(std::filesystem::exists(gScanGrid.Path), complete) << mode;
      EXPECT_TRUE(Ui.Shown().empty());
    }
  }
}

TEST_F(FinishDone, AFinishedEngravingScanMakesTheSurfaceAndIsReported) {
  XOptions.IsLaserEngrave = 1;
  TTestScanGrid grid(10000, 20000, 5, 4, 2000);
  grid.Fill([](int col, int row) { return 50 * col - 20 * row; });
  // Rows made but their triangles not yet: the finish builds them.
  gScanGrid.Strips.clear();
  gScanGrid.StripPts.clear();
  gScanGrid.Hdr->ZScanBaseDeltaMkm = SG_NO_Z;
  gWorkThread.Results.ZScanBaseDeltaMkm = 75;
  SetTask(TR_SGRID, 1);
  Ui.Answer(IDOK);
  // The ended command is the move back, not the scan: PlanNextAction follows a scanned grid with a
  // move to zero, and the report comes when that move is done.
  FinishWorkDone(MCMD_MOVEPOS, EXIT_DONE);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Caption, "Information");
  EXPECT_NE(Ui.Shown()[0].Text.find("Points scanned: 20 / 20."), std::string::npos)
      << Ui.Shown()[0].Text;
  EXPECT_NE(Ui.Shown()[0].Text.find("Z tolerance: 0.075 mm"), std::string::npos)
      << Ui.Shown()[0].Text;
  EXPECT_EQ(Ui.StatusText(), "Ready");
  // The surface stands, and the file keeps what the scan found.
  EXPECT_FALSE(gScanGrid.Strips.empty());
  // The grid starts at 10000, 20000 with a step of 2000, so this point is column 1, row 1, and the
  // fill gives 50 - 20 = 30.
  EXPECT_EQ(gScanGrid.GetZ(-1, 12000, 22000, 0), 50 - 20);
  EXPECT_EQ(gScanGrid.Hdr->ZScanBaseDeltaMkm, 75);
  EXPECT_EQ(gScanGrid.Hdr->NPointsScanned, 20);
}

TEST_F(FinishDone, AMillingRunOffTheToolpathIsToldWhy) {
  XOptions.Mode = MD_MILL;
  gWorkExec.IsMillErr = true;
  Ui.Answer(IDOK);
  FinishWorkDone(MCMD_VECTOR, EXIT_STOP);
  // The first call cleared the flag, so it is raised again, now with a stored text that replaces
  // the default one. The third call finds the flag down and shows nothing.
  gWorkExec.IsMillErr = true;
  gWorkExec.MxErrText = "Tool position is not on the toolpath.\nX 12";
  Ui.Answer(IDOK);
  FinishWorkDone(MCMD_VECTOR, EXIT_STOP);
  FinishWorkDone(MCMD_VECTOR, EXIT_STOP);
  ASSERT_EQ(Ui.Shown().size(), 2u) << "the flag is cleared once told";
  EXPECT_EQ(Ui.Shown()[0].Text, "Tool position is not on the toolpath.\n");
  EXPECT_EQ(Ui.Shown()[1].Text, "Tool position is not on the toolpath.\nX 12");
  EXPECT_FALSE(gWorkExec.IsMillErr);
}

// Two conditions must meet before the state is dropped: the mark IsMillStartSel and a move that
// failed. The first two calls each miss one; the third meets both and also deletes state file 0.
TEST_F(FinishDone, AFailedMoveDiscardsAStateMadeForASelectionStart) {
  XOptions.Mode = MD_MILL;
  TWorkState ws;
  ws.Mode = 2;
  ASSERT_EQ(SaveWorkState(ws, GetWorkStateFileName(0)), 1);
  auto buf = std::make_shared<TWorkState>();
  buf->IsMillStartSel = 0;
  gWorkExec.WorkStateBuf = buf;
  FinishWorkDone(MCMD_MOVEPOS, EXIT_STOP);
  EXPECT_TRUE(gWorkExec.WorkStateBuf) << "not made for a selection start";
  buf->IsMillStartSel = 1;
  FinishWorkDone(MCMD_MOVEPOS, EXIT_DONE);
  EXPECT_TRUE(gWorkExec.WorkStateBuf) << "the move succeeded";
  FinishWorkDone(MCMD_MOVEPOS, EXIT_STOP);
  EXPECT_FALSE(gWorkExec.WorkStateBuf);
  EXPECT_NE(access(GetWorkStateFileName(0).c_str(), F_OK), 0);
}

// The laser type picks between 4400 and 4000. The material's 777 takes over when the current layer
// is a vector layer and the command is a touch; a null material falls back to the laser gap.
TEST_F(FinishDone, TheTouchGapIsTheVectorLayersOwnOrTheLasers) {
  TMaterial m;
  m.VecZClrnce = 777;
  XOptions.ZLaserGapMkm = 4400;
  XOptions.ZLaserGapDiodeMkm = 4000;
  XOptions.LaserType = 0;
  EXPECT_EQ(GetToolZRef(&m), 4400);
  XOptions.LaserType = 1;
  EXPECT_EQ(GetToolZRef(&m), 4000);
  const int slot = gLayers->NewLyr(0, LF_VECTOR);
  ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true));
  EXPECT_EQ(GetToolZRef(&m), 4000) << "not a touch";
  gWorkThread.Command.MCmd = MCMD_TOUCH;
  EXPECT_EQ(GetToolZRef(&m), 777);
  EXPECT_EQ(GetToolZRef(nullptr), 4000);
}

}  // namespace
