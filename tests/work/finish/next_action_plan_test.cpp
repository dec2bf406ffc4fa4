/*
 * Pins down which step follows an ended command. PlanNextAction gets the command and the stored
 * next action as arguments and reads the rest from the options, the worker's task, the main frame
 * and the work-execution state; its answer is a TNextStep compared whole. Check brings that shared
 * state to a known start, applies the row's Setup and asks for the plan. No step is started, so a
 * row shows the decision and not its effects.
 */
#include "work/finish/next_action_plan.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "trace/trace_kinds.h"
#include "work/finish/finish_test_env.h"
#include "work/moves/move_flags.h"
#include "work/moves/move_machine.h"

namespace {

// One row: the state to plan from, the two arguments and the expected step. Setup runs last and
// can override what Check has set.
struct TPlanCase {
  const char* Name;
  int Mode;
  int32_t TraceId;
  int MCmd;
  int32_t NextAction;
  std::function<void()> Setup;  // null: nothing more
  TNextStep Expected;
};

class NextActionPlan : public TFinishTest {
 protected:
  void Check(const TPlanCase& c) {
    SCOPED_TRACE(c.Name);
    // Rows share one fixture, so what an earlier row left, such as IsResume_Continue or a
    // WorkStateBuf, has to go first. The fresh options also drop the StepZ of the base SetUp, so
    // no row may count on it.
    gWorkThread.Reset();
    ResetWorkExec();
    XOptions = TOptions();
    XOptions.Mode = c.Mode;
    XOptions.IsLaserEngrave = XOptions.IsLaserScan = XOptions.IsMillRetWZero = 0;
    XOptions.IsSetAutoClrn = 0;
    Main.FramePanelOpen = false;
    // Each row starts from frame 7, so a 7 in an expected step is the task's frame carried over.
    SetTask(c.TraceId, 7);
    if (c.Setup) c.Setup();
    EXPECT_EQ(PlanNextAction(c.MCmd, c.NextAction), c.Expected);
  }
};

// The ended command is a move in each row, so the stored action, the mode and the trace decide.
// NoStep(1) stands where nothing is to follow, NoStep(0) where the step lacks what it needs, such
// as a saved state or the open Frames panel.
TEST_F(NextActionPlan, EveryRowOfTheNextActionTableAfterAMove) {
  // The inner lambda must copy its argument: it runs inside Check, after this call has returned.
  auto autoClearance = [](int on) { return [on] { XOptions.IsSetAutoClrn = on; }; };
  auto laserScan = [] { XOptions.IsLaserScan = 1; };
  auto lastVector = [] { gWorkThread.Loop.MillEndFrame_Sel = 5; };
  auto resuming = [] { gWorkThread.Command.IsResume_Continue = true; };
  // Trace TR_VEC and frame 4 differ from the task's -1 and 7, so the expected steps show whose
  // values were used.
  auto framesPanel = [this] {
    Main.FramePanelOpen = true;
    Main.FramePanelMode = TR_VEC;
    Main.FramePanelFrame = 4;
  };
  // The Z move after the lift is 30 - 100 = -70, the last number in the two expected moves.
  auto prescan = [] {
    gWorkExec.WorkTB.Dz_FocusToStart = 30;
    gWorkExec.WorkTB.Dz_FocusToZMax = 100;
  };
  const int M = MCMD_MOVEPOS;
  // Options shift an engraving start: with automatic clearance the touch starts at once, without
  // it StepProcessStart comes first. With NEXTACTION_ENGR, a continue, an open Frames panel or a
  // run limit on vectors leads to the continue dialog instead of straight to the work.
  const TPlanCase cases[] = {
      {"nothing stored", MD_ENGRAVE, TR_BMP, M, NEXTACTION_NONE, nullptr, NoStep(1)},
      {"beyond the table", MD_ENGRAVE, TR_BMP, M, 14, nullptr, NoStep(1)},
      {"start: contour", MD_MILL, TR_CONT, M, NEXTACTION_MPOSSTART, nullptr,
       StepStartWork(MCMD_VECTOR)},
      {"start: scan grid by touch", MD_ENGRAVE, TR_SGRID, M, NEXTACTION_MPOSSTART, nullptr,
       StepStartWork(MCMD_TOUCH)},
      {"start: scan grid by laser", MD_ENGRAVE, TR_SGRID, M, NEXTACTION_MPOSSTART, laserScan,
       StepStartWork(MCMD_ENGRAVE)},
      {"start: engraving with automatic clearance", MD_ENGRAVE, TR_BMP, M, NEXTACTION_MPOSSTART,
       autoClearance(1), StepStartWork(MCMD_TOUCH)},
      {"start: engraving without it asks", MD_ENGRAVE, TR_BMP, M, NEXTACTION_MPOSSTART,
       autoClearance(0), StepProcessStart(MCMD_TOUCH, -1, -1, 0, 0)},
      {"start: relief", MD_SURF, TR_BMP, M, NEXTACTION_MPOSSTART, nullptr,
       StepStartWork(MCMD_SURF)},
      {"start: milling", MD_MILL, -1, M, NEXTACTION_MPOSSTART, nullptr,
       StepStartWork(MCMD_VECTOR)},
      {"milling continue is not planned", MD_MILL, -1, M, NEXTACTION_MILLMSGCONTINUE, nullptr,
       NoStep(1)},
      {"repeat pass", MD_ENGRAVE, TR_BMP, M, NEXTACTION_REPEATPASS, nullptr,
       StepProcessStart(MCMD_MOVEPOS, -1, 1, 0, 0)},
      {"scan start in milling", MD_MILL, -1, M, NEXTACTION_MILLSCANSTART, nullptr,
       StepPrepareStart(TR_SGRID, MINF_RDPOS, 0, -1)},
      {"milling start", MD_MILL, -1, M, NEXTACTION_MILLSTART, nullptr,
       StepPrepareStart(-1, MINF_RDPOS, 0, -1)},
      {"milling of the selection", MD_MILL, -1, M, NEXTACTION_MILLSTART_SEL, nullptr,
       StepCall(TNextCall::StartMillWork)},
      {"milling from the start line", MD_MILL, -1, M, NEXTACTION_MILLSTARTPOINT, nullptr,
       StepCall(TNextCall::StartMillFromPoint)},
      {"contour run", MD_MILL, TR_CONT, M, NEXTACTION_MILLCONTOUR, nullptr,
       StepStartWork(MCMD_VECTOR)},
      {"engrave raster", MD_ENGRAVE, TR_BMP, M, NEXTACTION_ENGR, nullptr,
       StepStartWork(MCMD_ENGRAVE)},
      {"engrave vectors", MD_ENGRAVE, TR_VEC, M, NEXTACTION_ENGR, nullptr,
       StepStartWork(MCMD_VECTOR)},
      {"engrave vectors with a run limit", MD_ENGRAVE, TR_VEC, M, NEXTACTION_ENGR, lastVector,
       StepContinueDlg(7, false)},
      {"engrave in a continue", MD_ENGRAVE, TR_BMP, M, NEXTACTION_ENGR, resuming,
       StepContinueDlg(7, false)},
      {"engrave from the Frames panel", MD_ENGRAVE, TR_BMP, M, NEXTACTION_ENGR,
       [this] { Main.FramePanelOpen = true; }, StepContinueDlg(7, false)},
      {"touch", MD_ENGRAVE, TR_BMP, M, NEXTACTION_TOUCH, nullptr, StepStartWork(MCMD_TOUCH)},
      {"from the prescan lift to a raster frame", MD_ENGRAVE, TR_BMP, M, NEXTACTION_PRESCAN_UP,
       prescan, StepMoveToFrame(7, TR_BMP, ZWPZ | DZVAL | BMPACCEL, NEXTACTION_ENGR, -70)},
      {"from the prescan lift to a vector frame", MD_ENGRAVE, TR_VEC, M, NEXTACTION_PRESCAN_UP,
       prescan, StepMoveToFrame(7, TR_VEC, ZWPZ | DZVAL, NEXTACTION_ENGR, -70)},
      {"prescan lift in a continue without a saved state", MD_ENGRAVE, TR_VEC, M,
       NEXTACTION_PRESCAN_UP, [&] { prescan(); resuming(); }, NoStep(0)},
      {"repeat from a frame without the Frames panel", MD_ENGRAVE, TR_BMP, M,
       NEXTACTION_REPEAT_STARTFRM, nullptr, NoStep(0)},
      // The Frames panel's trace and frame, whatever the task that waited for the reference.
      {"repeat from a frame: the whole start", MD_ENGRAVE, -1, M, NEXTACTION_REPEAT_STARTFRM,
       [framesPanel] {
         // IsRestartAfterRef separates this row from the next: when set, the whole start is
         // prepared for frame 4; when clear, the machine just moves to that frame and nothing is
         // stored to follow.
         framesPanel();
         gWorkExec.IsRestartAfterRef = true;
       },
       StepPrepareStart(TR_VEC, MINF_RDWPZPOS, CHKABS, 4)},
      {"repeat from a frame: the move only", MD_ENGRAVE, -1, M, NEXTACTION_REPEAT_STARTFRM,
       framesPanel, StepMoveToFrame(4, TR_VEC, LOCKZ, NEXTACTION_NONE, NO_Z_MOVE)},
      {"tool correction report is not planned", MD_MILL, -1, M, NEXTACTION_SWTOOLCORR, nullptr,
       NoStep(1)},
  };
  for (const TPlanCase& c : cases) Check(c);
}

// The stored action is 0 in each row, so the ended command chooses the step. The same raster touch
// starts engraving, moves to the frame first when the laser engraves, or opens the continue dialog
// when resuming.
TEST_F(NextActionPlan, EveryCommandKind) {
  auto laser = [] { XOptions.IsLaserEngrave = 1; };
  auto resuming = [] { gWorkThread.Command.IsResume_Continue = true; };
  // Continuing vectors after a laser touch goes to the saved position, not to a frame. The point
  // is taken relative to the zero point: 1000 - 100 = 900, 2000 - 200 = 1800 and -300 - (-50) =
  // -250.
  auto saved = [this] {
    XOptions.IsLaserEngrave = 1;
    gWorkThread.Command.IsResume_Continue = true;
    auto ws = std::make_shared<TWorkState>();
    ws->StartPos[0] = 1000;
    ws->StartPos[1] = 2000;
    ws->StartPos[2] = -300;
    gWorkExec.WorkStateBuf = ws;
    Frame.SetWPZ({100, 200, -50});
  };
  const uint32_t ret = ZWPZ | DZEND | OUTZSW;
  // After milling the tool stays where it ended, unless the return is asked for or the run is
  // endless. The endless row stores NEXTACTION_MPOSSTART with its return move, and the table of
  // the test above turns that into the next StepStartWork, which closes the loop.
  const TPlanCase cases[] = {
      {"touch for a scan grid", MD_ENGRAVE, TR_SGRID, MCMD_TOUCH, 0, nullptr,
       StepStartWork(MCMD_ENGRAVE)},
      {"impact touch, raster", MD_ENGRAVE, TR_BMP, MCMD_TOUCH, 0, nullptr,
       StepStartWork(MCMD_ENGRAVE)},
      {"impact touch, vectors", MD_ENGRAVE, TR_VEC, MCMD_TOUCH, 0, nullptr,
       StepStartWork(MCMD_VECTOR)},
      {"impact touch in a continue", MD_ENGRAVE, TR_BMP, MCMD_TOUCH, 0, resuming,
       StepContinueDlg(7, false)},
      {"milling touch in a continue", MD_MILL, TR_VEC, MCMD_TOUCH, 0, resuming,
       StepContinueDlg(7, true)},
      {"touch in relief scanning", MD_SURF, TR_BMP, MCMD_TOUCH, 0, nullptr, NoStep(1)},
      {"laser touch, raster", MD_ENGRAVE, TR_BMP, MCMD_TOUCH, 0, laser,
       StepMoveToFrame(7, TR_BMP, ZWPZ | LOCKZ | BMPACCEL, NEXTACTION_ENGR, NO_Z_MOVE)},
      {"laser touch, vectors", MD_ENGRAVE, TR_VEC, MCMD_TOUCH, 0, laser,
       StepMoveToFrame(7, TR_VEC, ZWPZ | LOCKZ, NEXTACTION_ENGR, NO_Z_MOVE)},
      {"laser touch continuing vectors", MD_ENGRAVE, TR_VEC, MCMD_TOUCH, 0, saved,
       StepMove(900, 1800, -250, ZWPZ | LOCKZ, NEXTACTION_ENGR)},
      {"scan grid engraved", MD_ENGRAVE, TR_SGRID, MCMD_ENGRAVE, 0, nullptr,
       StepMove(0, 0, 0, ret, NEXTACTION_NONE)},
      {"scan grid engraved by laser", MD_MILL, TR_SGRID, MCMD_ENGRAVE, 0,
       [] { XOptions.IsLaserScan = 1; }, StepMove(0, 0, 0, ret | LOCKZ, NEXTACTION_NONE)},
      {"engraving layer", MD_ENGRAVE, TR_BMP, MCMD_ENGRAVE, 0, nullptr,
       StepCall(NEXT_ENGRAVE_LAYER)},
      {"engraving command in milling", MD_MILL, TR_BMP, MCMD_ENGRAVE, 0, nullptr, NoStep(1)},
      {"relief scan", MD_SURF, TR_BMP, MCMD_SURF, 0, nullptr,
       StepMove(0, 0, 0, ZWPZ | LOCKZ, NEXTACTION_NONE)},
      {"contour run", MD_ENGRAVE, TR_CONT, MCMD_VECTOR, 0, nullptr,
       StepMove(0, 0, 0, ret, NEXTACTION_NONE)},
      {"vector layer", MD_ENGRAVE, TR_VEC, MCMD_VECTOR, 0, nullptr, StepCall(NEXT_ENGRAVE_LAYER)},
      {"milling endlessly", MD_MILL, -1, MCMD_VECTOR, 0,
       [] { gWorkExec.IsProcessEndless = true; }, StepMove(0, 0, 0, ret, NEXTACTION_MPOSSTART)},
      {"milling with the return asked", MD_MILL, -1, MCMD_VECTOR, 0,
       [] { XOptions.IsMillRetWZero = 1; }, StepMove(0, 0, 0, ret, NEXTACTION_NONE)},
      {"milling to the end stays", MD_MILL, -1, MCMD_VECTOR, 0, nullptr, NoStep(1)},
      {"input contour with a pending point", MD_ENGRAVE, -1, MCMD_ICONT, 0,
       [] {
         gWorkThread.Command.PendingPt[0] = 40;
         gWorkThread.Command.PendingPt[1] = -60;
       },
       StepMove(40, -60, 0, ZWPZ | LOCKZ, NEXTACTION_NONE)},
      {"input contour without one", MD_ENGRAVE, -1, MCMD_ICONT, 0, nullptr, NoStep(1)},
      {"edge scan: back to the zero point", MD_ENGRAVE, -1, MCMD_ICONT, 0,
       [] { gWorkThread.Task.EScan = TEScanParams{}; },
       StepMove(0, 0, 0, ZWPZ | LOCKZ, NEXTACTION_NONE)},
      {"coordinate query", MD_ENGRAVE, TR_BMP, MCMD_INFO, 0, nullptr, NoStep(1)},
      {"setup write", MD_ENGRAVE, TR_BMP, MCMD_WRSETUP, 0, nullptr, NoStep(1)},
  };
  for (const TPlanCase& c : cases) Check(c);
}

// Three conditions must hold together: engraving mode, the laser and ZCtlMode 1. Each false case
// breaks one of them with the others restored, so a condition that is not checked shows up by
// itself.
TEST_F(NextActionPlan, ThePrescanTouchIsLaserEngravingOnThePrescanSurfaceOnly) {
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsLaserEngrave = 1;
  XOptions.ZCtlMode = 1;
  EXPECT_TRUE(IsPrescanTouch());
  XOptions.ZCtlMode = 0;
  EXPECT_FALSE(IsPrescanTouch());
  XOptions.ZCtlMode = 1;
  XOptions.IsLaserEngrave = 0;
  EXPECT_FALSE(IsPrescanTouch());
  XOptions.IsLaserEngrave = 1;
  XOptions.Mode = MD_MILL;
  EXPECT_FALSE(IsPrescanTouch());
}

}  // namespace
