/*
 * Feeds ProcessNextAction the command that has just ended and checks which step it starts next. A
 * test sets the options, the task and sometimes a stored action, makes the call, and then compares
 * the recorded Steps, the answer and the global worker state. Several tests make a chain of calls,
 * where one call leaves a stored action that the next call takes. OnStep runs while a step is
 * being started, so state that matters at that moment is read there and not after the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/units/step_units.h"
#include "link/wire/mx_codes.h"
#include "link/work_state/null_work_capture_services.h"
#include "support/file_contents.h"
#include "support/installed_seam.h"
#include "trace/trace_kinds.h"
#include "work/finish/finish_test_env.h"
#include "work/finish/finish_work.h"
#include "work/moves/move_flags.h"

namespace {

class ProcessNextAction_ : public TFinishTest {
 protected:
  // The values are set after the base setup, so they are the ones in force when a test begins.
  // They describe a plain engraving job with one pass and a return at the finish; a test changes
  // just the options it is about.
  void SetUp() override {
    TFinishTest::SetUp();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsLaserEngrave = 0;
    XOptions.IsSetAutoClrn = 1;
    XOptions.IsReturnFinish = 1;
    XOptions.IsRepeatPass = 0;
    XOptions.IsProcessLyrCurOnly = 0;
    SetTask(TR_BMP);
  }
};

// Flags of the return move to 0, 0, 0. Steps are compared whole, so a return with one flag more or
// less fails the comparison.
const uint32_t kReturn = ZWPZ | DZEND | OUTZSW;

// The run state of a milling job as the next round would find it.
struct TRunStateSeen {
  // The defaults are the fresh run state itself, because the endless milling test compares against
  // TRunStateSeen{}. ResumeFrame takes its default from TVectorCtl and so follows a change made
  // there.
  int32_t StartIndex = -1, EndSel = -1, ResumeFrame = TVectorCtl{}.ResumeFrame;
  int32_t HubState = HS_DISABLE, Index = 0;
  bool operator==(const TRunStateSeen&) const = default;
};

// The caller holds the work lock.
TRunStateSeen ReadRunState() {
  const TWorkThread& w = gWorkThread;
  return {w.Loop.VecStartIndex, w.Loop.MillEndFrame_Sel, w.VecCtl.ResumeFrame,
          w.WorkStatus.HubState, w.WorkStatus.Dsp.Index};
}

// The argument names the command that ended, not the one to start. The ended move takes the stored
// start action and starts the touch, the ended touch starts the engraving, and the ended engraving
// starts the return.
TEST_F(ProcessNextAction_, AnEngravingTaskChainsMoveTouchEngraveAndTheReturn) {
  SetNextAction(NEXTACTION_MPOSSTART);
  ASSERT_EQ(ProcessNextAction(MCMD_MOVEPOS), 1);
  // Stands for the result of the touch, so it has to be in place before the call with MCMD_TOUCH,
  // which copies it to ZTchBase.
  gWorkThread.Results.MCmdEndCoords.State.Z = -1234;
  ASSERT_EQ(ProcessNextAction(MCMD_TOUCH), 1);
  EXPECT_EQ(gWorkThread.Command.ZTchBase, -1234) << "the touched Z is the task's touch base";
  ASSERT_EQ(ProcessNextAction(MCMD_ENGRAVE), 1);
  // Three calls give three steps. The return carries NEXTACTION_NONE, so nothing is chained after
  // it.
  const std::vector<TNextStep> expected = {StepStartWork(MCMD_TOUCH), StepStartWork(MCMD_ENGRAVE),
                                           StepMove(0, 0, 0, kReturn, NEXTACTION_NONE)};
  EXPECT_EQ(Steps, expected);
  EXPECT_EQ(gWorkExec.NextAction, NEXTACTION_NONE);
}

// The answer is 1 even though no step is started, for the bitmap task and then for the vector
// task: the end of a job counts as success.
TEST_F(ProcessNextAction_, WithoutReturnAtTheFinishAnEngravingEndsAfterItsCommand) {
  XOptions.IsReturnFinish = 0;
  EXPECT_EQ(ProcessNextAction(MCMD_ENGRAVE), 1);
  SetTask(TR_VEC);
  EXPECT_EQ(ProcessNextAction(MCMD_VECTOR), 1);
  EXPECT_TRUE(Steps.empty());
}

TEST_F(ProcessNextAction_, TheStoredActionIsClearedBeforeItRunsSoItRunsOnce) {
  SetNextAction(NEXTACTION_TOUCH);
  // NEXTACTION_NONE is 0, so -1 can't be mistaken for it and the check below also shows that the
  // hook ran.
  int32_t storedWhileRunning = -1;
  OnStep = [&](const TNextStep&) { storedWhileRunning = gWorkExec.NextAction; };
  EXPECT_EQ(ProcessNextAction(MCMD_MOVEPOS), 1);
  EXPECT_EQ(storedWhileRunning, NEXTACTION_NONE);
  // Nothing is stored any more, so this call answers 1 and adds no step; Steps still holds the one
  // touch.
  EXPECT_EQ(ProcessNextAction(MCMD_MOVEPOS), 1);
  ASSERT_EQ(Steps.size(), 1u);
  EXPECT_EQ(Steps[0], StepStartWork(MCMD_TOUCH));
}

TEST_F(ProcessNextAction_, TheAnswerOfTheStartedStepIsTheAnswer) {
  // The started step now answers 0, and the call has to pass that on instead of the 1 seen in the
  // other tests.
  StepAnswer = 0;
  SetNextAction(NEXTACTION_ENGR);
  EXPECT_EQ(ProcessNextAction(MCMD_MOVEPOS), 0);
}

TEST_F(ProcessNextAction_, ARepeatPassReturnsWithTheSecondPassStoredOnce) {
  XOptions.IsRepeatPass = 1;
  XOptions.IsProcessLyrCurOnly = 1;
  ASSERT_EQ(ProcessNextAction(MCMD_ENGRAVE), 1);
  // The repeat is kept in gWorkExec.NextAction while the return runs; the return step itself
  // carries NEXTACTION_NONE.
  EXPECT_TRUE(gWorkExec.IsSecondPass);
  EXPECT_EQ(gWorkExec.NextAction, NEXTACTION_REPEATPASS);
  // The end of the return takes the stored repeat and starts the process again, which is the
  // middle entry of the expected steps.
  ASSERT_EQ(ProcessNextAction(MCMD_MOVEPOS), 1);
  // IsSecondPass is still set here, so this end makes the return but stores no further repeat.
  // Without that flag the passes would go on without end.
  ASSERT_EQ(ProcessNextAction(MCMD_ENGRAVE), 1);
  EXPECT_FALSE(gWorkExec.IsSecondPass) << "the second pass is over";
  EXPECT_EQ(gWorkExec.NextAction, NEXTACTION_NONE);
  const std::vector<TNextStep> expected = {StepMove(0, 0, 0, kReturn, NEXTACTION_NONE),
                                           StepProcessStart(MCMD_MOVEPOS, -1, 1, 0, 0),
                                           StepMove(0, 0, 0, kReturn, NEXTACTION_NONE)};
  EXPECT_EQ(Steps, expected);
}

TEST_F(ProcessNextAction_, EndlessMillingStartsTheNextRoundFromAFreshRunState) {
  XOptions.Mode = MD_MILL;
  SetTask(-1);
  // Both rounds begin with the same leftovers. With endless off they have to survive the return
  // move, with endless on they have to be back at the defaults.
  for (const bool endless : {false, true}) {
    SCOPED_TRACE(endless);
    gWorkExec.IsProcessEndless = endless;
    XOptions.IsMillRetWZero = 1;
    Steps.clear();
    // What the round that ended left: a run to line 7 resumed at 3, the controller's end state.
    TRunStateSeen left;
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      gWorkThread.Loop.VecStartIndex = 5;
      gWorkThread.Loop.MillEndFrame_Sel = 7;
      gWorkThread.VecCtl.ResumeFrame = 3;
      gWorkThread.WorkStatus.HubState = HS_ERROR;
      gWorkThread.WorkStatus.Dsp.Index = 7;
      left = ReadRunState();
    }
    // This starts equal to the fresh state. The round with endless off expects the leftovers
    // instead, so it proves that the hook really fills it.
    TRunStateSeen seen;
    // The state is read while the return is being started. A reset made only after that would be
    // too late and would fail here.
    OnStep = [&](const TNextStep&) {
      std::lock_guard lock(gWorkThread.WorkLock);
      seen = ReadRunState();
    };
    ASSERT_EQ(ProcessNextAction(MCMD_VECTOR), 1);
    ASSERT_EQ(Steps.size(), 1u);
    EXPECT_EQ(Steps[0].NextAction, endless ? int32_t{NEXTACTION_MPOSSTART} : NEXTACTION_NONE);
    // The return move that starts the next round goes out with the run state reset.
    EXPECT_EQ(seen, endless ? TRunStateSeen{} : left);
  }
  // The loop ends with the flag set and gWorkExec is global, so it is put back by hand.
  gWorkExec.IsProcessEndless = false;
}

// Without a work state the call answers 0, shows one message and sets no resume flag. With one,
// its StartFrame is handed to the continue dialog, here 42.
TEST_F(ProcessNextAction_, TheMillingContinueNeedsALoadedWorkState) {
  XOptions.Mode = MD_MILL;
  SetNextAction(NEXTACTION_MILLMSGCONTINUE);
  Ui.Answer(IDOK);
  EXPECT_EQ(ProcessNextAction(MCMD_MOVEPOS), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "Can't acsess information about current machine state (WorkStateBuf == NULL)");
  EXPECT_FALSE(gWorkThread.Command.IsResume_Continue);
  EXPECT_TRUE(Steps.empty());

  auto ws = std::make_shared<TWorkState>();
  ws->StartFrame = 42;
  gWorkExec.WorkStateBuf = ws;
  // Stored again because the refused call had already used the action up.
  SetNextAction(NEXTACTION_MILLMSGCONTINUE);
  EXPECT_EQ(ProcessNextAction(MCMD_MOVEPOS), 1);
  EXPECT_TRUE(gWorkThread.Command.IsResume_Continue);
  ASSERT_EQ(Steps.size(), 1u);
  EXPECT_EQ(Steps[0], StepContinueDlg(42, true));
}

// Takes the Z of the present zero point, -800, into ZToolPosWZeroZ and tells the user ToolDz in
// millimetres. It only reports and remembers: no step follows.
TEST_F(ProcessNextAction_, TheToolCorrectionIsReportedAndRemembered) {
  Frame.SetWPZ({1, 2, -800});
  gWorkExec.ToolDz = 40;
  SetNextAction(NEXTACTION_SWTOOLCORR);
  Ui.Answer(IDOK);
  EXPECT_EQ(ProcessNextAction(MCMD_MOVEPOS), 1);
  EXPECT_EQ(gWorkExec.ZToolPosWZeroZ, -800);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Caption, "Information");
  EXPECT_EQ(Ui.Shown()[0].Text,
            FormatF("Workpiece zero point is set according to new tool height adjustment, "
                    "dz = %.3lf mm",
                    StepsToMm(40, 2)));
  EXPECT_TRUE(Steps.empty());
}

TEST_F(ProcessNextAction_, ThePrescanTouchLiftsWhereTheHeadStands) {
  // The focus lies where the start is: no distance between them.
  TNullWorkCaptureServices level;
  // Declared after level and therefore destroyed before it, so the seam does not outlive the
  // object it points to.
  TInstalledSeam<IWorkCaptureServices> seam(gWorkCaptureServices, &level);
  XOptions.IsLaserEngrave = 1;
  XOptions.ZCtlMode = 1;
  SetTask(TR_VEC, 3);
  Frame.SetWPZ({100, 200, 0});
  gWorkThread.Results.MCmdEndCoords.State = {.X = 1100, .Y = 2300, .Z = -500};
  ASSERT_EQ(ProcessNextAction(MCMD_TOUCH), 1);
  // Without a scanned surface a new vector job does not lift (IsNoMoveXY).
  EXPECT_EQ(gWorkExec.WorkTB.Dz_FocusToZMax, 0);
  // The touched Z goes to the prescan's own base, not to ZTchBase as in the engraving chain.
  EXPECT_EQ(gWorkThread.Command.ZTchBasePScan, -500);
  ASSERT_EQ(Steps.size(), 1u);
  // The target is the head's position relative to the zero point: 1100 - 100 = 1000 and 2300 - 200
  // = 2100. The move therefore keeps the head at the same X and Y.
  EXPECT_EQ(Steps[0], StepMove(1000, 2100, 0, ZWPZ | DZVAL, NEXTACTION_PRESCAN_UP));
}

TEST_F(ProcessNextAction_, AnInputContourMovesToItsPendingPointOnce) {
  gWorkThread.Command.PendingPt[0] = 5;
  gWorkThread.Command.PendingPt[1] = 6;
  EXPECT_EQ(ProcessNextAction(MCMD_ICONT), 1);
  // INT_MAX in the first coordinate marks that no point is pending. The second call finds the
  // mark, answers 1 and starts no move, so Steps stays at one entry.
  EXPECT_EQ(gWorkThread.Command.PendingPt[0], INT_MAX);
  EXPECT_EQ(ProcessNextAction(MCMD_ICONT), 1);
  ASSERT_EQ(Steps.size(), 1u);
  EXPECT_EQ(Steps[0], StepMove(5, 6, 0, ZWPZ | LOCKZ, NEXTACTION_NONE));
}

// A number without a name, such as 14, is logged as unknown with its value and is stored all the
// same. NEXTACTION_NONE is logged that way too, as 0.
TEST_F(ProcessNextAction_, SetNextActionLogsTheActionByName) {
  XOptions.IsLogFile = 1;
  const std::string logPath = Home.Path + "/wlog.kwv";
  ASSERT_TRUE(gWorkThread.OpenLogFile(logPath, false));
  SetNextAction(NEXTACTION_TOUCH);
  SetNextAction(NEXTACTION_NONE);
  SetNextAction(14);
  // The log is flushed and closed before the file is read, so that the comparison sees all three
  // lines.
  gWorkThread.FlushLog();
  gWorkThread.CloseLog();
  EXPECT_EQ(gWorkExec.NextAction, 14);
  EXPECT_EQ(ReadText(logPath),
            "NextAction = NEXTACTION_TOUCH (10)\nNextAction = NEXTACTION_UNKNOWN (0)\n"
            "NextAction = NEXTACTION_UNKNOWN (14)\n");
}

}  // namespace
