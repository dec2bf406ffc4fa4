// ProcessStartWork: the start dialog's answers, the touch request and the task's fields.

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "link/wire/mx_codes.h"
#include "work/moves/move_flags.h"
#include "work/start/process_start.h"
#include "work/start/start_test_env.h"

namespace {

// Follows a start request through ProcessStartWork: a dialog or a resumed task decides whether to
// go on, then the machine is asked to move, touch or start work. Window and Ui hold the answers,
// Calls records the machine requests in order, and the task's fields in gWorkThread.Command show
// what was left behind. A refused start must return 0 and reset those fields, which
// ExpectTaskReset checks. The fixture prepares a picture layer and then empties the call record,
// so the lists hold requests made by the test itself. The helpers for the zero point check, the
// moves before milling and the milling resume are also called directly.
class ProcessStartTest : public TStartTest {
 protected:
  void SetUp() override {
    TStartTest::SetUp();
    ReadyPictureLayer(3);
    Calls.Calls.clear();
  }
  static void ExpectTaskReset() {
    EXPECT_EQ(gWorkThread.Command.TaskTraceId, -1);
    EXPECT_EQ(gWorkThread.Command.WorkTraceId, -1);
    EXPECT_EQ(gWorkThread.Command.TaskStartFrame, 1);
  }
};

TEST_F(ProcessStartTest, CancelInTheStartDialogLeavesTheTaskClean) {
  // An unknown answer such as 12345 must end like Cancel. The codes 1250 and 1251 do so here too,
  // because the machine is not in milling mode.
  for (const int answer : std::initializer_list<int>{IDCANCEL, 1250, 1251, 12345}) {
    SCOPED_TRACE(answer);
    Window.StartAnswer = answer;
    Window.PanelRefreshes.clear();
    // Set again in each round, so the reset seen afterwards is the work of this call and not of
    // the previous one.
    gWorkThread.Command.WorkTraceId = TR_BMP;
    EXPECT_EQ(ProcessStartWork(MCMD_MOVEPOS, TR_BMP, 3, MINF_SETWPZ, 0), 0);
    ASSERT_EQ(Window.Dialogs.size(), 1u);
    EXPECT_EQ(Window.Dialogs.back().StartFrame, 3);
    Window.Dialogs.clear();
    ExpectTaskReset();
    // 1250 and 1251 move the machine only in milling; nothing else asked the machine.
    EXPECT_TRUE(Calls.Calls.empty());
    // A refused start still refreshes the panel exactly once, with no trace selected; the list is
    // emptied per round so that the count is exact.
    EXPECT_EQ(Window.PanelRefreshes, (std::vector<std::pair<int, uint32_t>>{{-1, 0x80000000u}}));
  }
}

TEST_F(ProcessStartTest, TheContourDialogsCancelMovesNothingAndBackRunsTheContourBackwards) {
  Window.ContourAnswer = IDCANCEL;
  EXPECT_EQ(ProcessStartWork(MCMD_MOVEPOS, TR_CONT, 1, MINF_SETWPZ, 0), 0);
  EXPECT_EQ(Window.ContourDialogs, 1);
  EXPECT_EQ(Window.ConfigSaves, 1) << "the choices are saved before it shows";
  EXPECT_TRUE(Calls.Calls.empty());
  ExpectTaskReset();

  // In the contour dialog IDNO is the Back button, not a refusal: the start goes on, with
  // IsVecBack set and the move still going to frame 1.
  Window.ContourAnswer = IDNO;
  EXPECT_EQ(ProcessStartWork(MCMD_MOVEPOS, TR_CONT, 1, MINF_SETWPZ, 0), 1);
  EXPECT_EQ(Window.ContourDialogs, 2);
  EXPECT_TRUE(gWorkThread.VecCtl.IsVecBack);
  ASSERT_FALSE(Calls.Calls.empty());
  EXPECT_EQ(Calls.Calls.back(), "MoveToTraceFrame frame=1 trace=" + std::to_string(TR_CONT) +
                                    " next=1 minf=-1");
}

TEST_F(ProcessStartTest, TheStartDialogGetsTheSelectionFlagAndTheRelieFormInReliefMode) {
  // The result is 0 because the window's preset answer starts nothing; what matters here are the
  // arguments the dialog received.
  EXPECT_EQ(ProcessStartWork(MCMD_MOVEPOS, TR_VEC, 2, MINF_RDPOS, SELVEC), 0);
  XOptions.Mode = MD_SURF;
  EXPECT_EQ(ProcessStartWork(MCMD_MOVEPOS, -1, 1, MINF_SETWPZ, 0), 0);
  ASSERT_EQ(Window.Dialogs.size(), 2u);
  EXPECT_TRUE(Window.Dialogs[0].SelVec);
  EXPECT_FALSE(Window.Dialogs[0].Relief);
  EXPECT_EQ(Window.Dialogs[0].TraceId, TR_VEC);
  EXPECT_TRUE(Window.Dialogs[1].Relief);
  // Milling has no move as the first command of a task.
  XOptions.Mode = MD_MILL;
  EXPECT_EQ(ProcessStartWork(MCMD_MOVEPOS, -1, 1, MINF_SETWPZ, 0), 0);
  // Still two dialogs: the milling request was turned down before a window could open.
  EXPECT_EQ(Window.Dialogs.size(), 2u);
}

TEST_F(ProcessStartTest, TouchWithoutAutoClearanceStartsEngravingAtTheToolsZ) {
  XOptions.IsSetAutoClrn = 0;
  XOptions.IsShowWarnNoAutoClrnce = 1;
  // A left-over value from an earlier scan, which the touch must replace with INT_MAX, the mark
  // for no height.
  gWorkThread.Command.ZTchBasePScan = 11;
  Ui.Answer(IDYES);
  EXPECT_EQ(ProcessStartWork(MCMD_TOUCH, TR_BMP, 1, MINF_RDPOS, 0), 1);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(196));
  // The order matters: the port is checked before the position is read, and the position gives the
  // touch height, so it must be known before the work starts. The touch request itself becomes an
  // engraving start.
  const std::vector<std::string> expected = {"CheckMxPort", "DoMCoordInfo 1",
                                             "StartWork " + std::to_string(MCMD_ENGRAVE)};
  EXPECT_EQ(Calls.Calls, expected);
  EXPECT_EQ(gWorkThread.Command.ZTchBase, 345);
  EXPECT_EQ(gWorkThread.Command.ZTchBasePScan, INT_MAX);
  EXPECT_EQ(gWorkThread.Command.TaskTraceId, TR_BMP);
  EXPECT_EQ(gWorkOffsets.TraceId, TR_BMP);
  EXPECT_TRUE(Window.Dialogs.empty());
}

TEST_F(ProcessStartTest, TouchAnsweredNoOrWithALostZeroPointStartsNothing) {
  XOptions.IsSetAutoClrn = 0;
  XOptions.IsShowWarnNoAutoClrnce = 1;
  Ui.Answer(IDNO);
  EXPECT_EQ(ProcessStartWork(MCMD_TOUCH, TR_BMP, 1, MINF_RDPOS, 0), 0);
  EXPECT_TRUE(Calls.Calls.empty());
  ExpectTaskReset();
  // The controller lost the workpiece zero point of a relative machine: 609.
  gWorkThread.Results.MCmdEndCoords.State.Flags = 0;
  Ui.Answer(IDYES);
  Ui.Answer(IDOK);
  EXPECT_EQ(ProcessStartWork(MCMD_TOUCH, TR_BMP, 1, MINF_RDPOS, 0), 0);
  // One question from the first attempt, then the question and the error of the second. The
  // position was read in between, yet ZTchBase stays INT_MAX, so a lost zero point leaves no touch
  // height behind.
  ASSERT_EQ(Ui.Shown().size(), 3u);
  EXPECT_EQ(Ui.Shown()[2].Text, LoadStr(609));
  EXPECT_EQ(Calls.Calls, (std::vector<std::string>{"CheckMxPort", "DoMCoordInfo 1"}));
  EXPECT_EQ(gWorkThread.Command.ZTchBase, INT_MAX);
  ExpectTaskReset();
}

TEST_F(ProcessStartTest, TouchWithAVectorTraceRunsTheVectors) {
  XOptions.IsSetAutoClrn = 0;
  XOptions.IsShowWarnNoAutoClrnce = 0;
  EXPECT_EQ(ProcessStartWork(MCMD_TOUCH, TR_VEC, 1, MINF_SETWPZ, 0), 1);
  ASSERT_FALSE(Calls.Calls.empty());
  // The trace chooses the command: a vector trace turns the touch into MCMD_VECTOR where the
  // picture trace gave MCMD_ENGRAVE.
  EXPECT_EQ(Calls.Calls.back(), "StartWork " + std::to_string(MCMD_VECTOR));
}

TEST_F(ProcessStartTest, AContinuedTaskSkipsTheDialogAndMovesWithTheEndHeight) {
  gWorkThread.Command.IsResume_Continue = true;
  EXPECT_EQ(ProcessStartWork(MCMD_MOVEPOS, TR_BMP, 4, MINF_RDWPZPOS, 0), 1);
  EXPECT_TRUE(Window.Dialogs.empty());
  EXPECT_EQ(Calls.Calls.back(), "MoveToTraceFrame frame=4 trace=0 next=1 minf=-1");
  // DZEND is the end height flag of a continued task. The second call below runs with the resume
  // flag still set and expects the same flags plus REF.
  EXPECT_EQ(Calls.LastFlags, ZWPZ | OUTZSW | BMPACCEL | DZEND);
  EXPECT_EQ(Calls.LastZ, 0);
  // On an absolute machine the move begins with the reference sequence.
  XOptions.IsAbsCoords = 1;
  EXPECT_EQ(ProcessStartWork(MCMD_MOVEPOS, TR_BMP, 4, MINF_RDWPZPOS, 0), 1);
  EXPECT_EQ(Calls.LastFlags, ZWPZ | OUTZSW | BMPACCEL | DZEND | REF);
}

TEST_F(ProcessStartTest, EngraveWithoutAResumeEndsAtOnce) {
  // Engraving cannot be the first command of a fresh task, so it is dropped before any machine
  // request. A task resumed after save and exit may begin with it, and then keeps the requested
  // start frame 2.
  EXPECT_EQ(ProcessStartWork(MCMD_ENGRAVE, TR_BMP, 2, MINF_RDPOS, 0), 0);
  EXPECT_TRUE(Calls.Calls.empty());
  ExpectTaskReset();
  gWorkThread.Command.IsResume_SaveExit = true;
  EXPECT_EQ(ProcessStartWork(MCMD_ENGRAVE, TR_BMP, 2, MINF_RDPOS, 0), 1);
  EXPECT_EQ(Calls.Calls.back(), "StartWork " + std::to_string(MCMD_ENGRAVE));
  EXPECT_EQ(gWorkThread.Command.TaskStartFrame, 2);
}

TEST_F(ProcessStartTest, CheckWpzKeptByMachineKind) {
  struct TCase {
    int Mode;
    int Abs;
    uint32_t Status;
    int Result;
  };
  // Milling passes without a written zero point. Engraving passes on an absolute machine or with
  // the written flag, so a relative one with status 0 fails. Relief work fails with status 0 even
  // on an absolute machine.
  const TCase cases[] = {
      {MD_MILL, 0, 0, 1},
      {MD_ENGRAVE, 1, 0, 1},
      {MD_ENGRAVE, 0, MXS_WPZ_WRITTEN, 1},
      {MD_ENGRAVE, 0, 0, 0},
      {MD_SURF, 1, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Mode * 10 + c.Abs);
    XOptions.Mode = c.Mode;
    XOptions.IsAbsCoords = c.Abs;
    gWorkThread.Results.MCmdEndCoords.State.Flags = c.Status;
    TScriptedUi ui;
    if (!c.Result) ui.Answer(IDOK);
    EXPECT_EQ(CheckWpzKept(), c.Result);
    EXPECT_EQ(ui.Shown().size(), c.Result ? 0u : 1u);
    if (!c.Result) {
      EXPECT_EQ(ui.Shown()[0].Text, LoadStr(609));
    }
  }
}

TEST_F(ProcessStartTest, AnEngravingScanOverAnAreaGoneEmptyShowsItsDialogAgain) {
  XOptions.IsLaserEngrave = 1;
  XOptions.IsAbsCoords = 1;
  XOptions.MillScanRgnMode = 1;  // the work region, and there is none
  // Yes accepts the first dialog, the empty area raises the error, and the dialog then returns,
  // where Cancel ends the start. Without the second answer the loop would have no way out.
  Window.MillAnswers = {IDYES, IDCANCEL};
  Ui.Answer(IDOK);
  EXPECT_EQ(ProcessStartWork(MCMD_MOVEPOS, TR_SGRID, 1, MINF_SETWPZ, 0), 0);
  EXPECT_EQ(Window.MillDialogs, 2);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "Surface scan error:\n\nImage or work region is too small for surface scan");
  ExpectTaskReset();
}

TEST_F(ProcessStartTest, MoveBeforeMillStartChainsTheMillingStart) {
  // Outside milling the move is refused, although 1250 is a valid answer there.
  EXPECT_EQ(MoveBeforeMillStart(1250, false, false), 0);
  EXPECT_TRUE(Calls.Calls.empty());
  XOptions.Mode = MD_MILL;
  struct TCase {
    int Answer;
    bool ScanGrid, Selection;
    int32_t Next;
  };
  // Answer 1250 moves to the zero point and chains the start that was asked for: scan, selection
  // or plain milling. Answer 1251 runs the reference move and chains nothing.
  const TCase cases[] = {{1250, true, false, NEXTACTION_MILLSCANSTART},
                         {1250, false, true, NEXTACTION_MILLSTART_SEL},
                         {1250, false, false, NEXTACTION_MILLSTART},
                         {1251, false, false, NEXTACTION_NONE}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Next);
    // A different action is planted first, so each row, including the one ending in
    // NEXTACTION_NONE, has to overwrite it.
    gWorkExec.NextAction = NEXTACTION_ENGR;
    EXPECT_EQ(MoveBeforeMillStart(c.Answer, c.ScanGrid, c.Selection), 1);
    EXPECT_EQ(gWorkExec.NextAction, c.Next);
    EXPECT_EQ(Calls.LastFlags, c.Answer == 1250 ? (ZWPZ | OUTZSW) : REF);
  }
  EXPECT_EQ(MoveBeforeMillStart(6, false, false), 0);
  EXPECT_EQ(gWorkExec.NextAction, NEXTACTION_NONE);
}

TEST_F(ProcessStartTest, AMillingResumeFromAPointGoesOnFromTheLoadedStateAnyOtherFromAClearOne) {
  XOptions.Mode = MD_MILL;
  TWorkState saved;
  saved.Mode = MD_MILL;
  saved.StartFrame = 42;
  saved.SpindleM = 'D';
  saved.SpindleS = 1200;
  gWorkExec.WorkStateBuf = std::make_shared<TWorkState>(saved);
  // 7 is neither the saved frame 42 nor a cleared value, so either outcome can be told from an
  // untouched field.
  gWorkThread.VecCtl.ResumeFrame = 7;
  gWorkThread.Command.IsResume_Continue = true;
  StartMillFromPoint();
  EXPECT_EQ(gWorkThread.VecCtl.ResumeFrame, 42);
  EXPECT_EQ(gWorkThread.VecCtl.SpindleM, 'D');
  EXPECT_EQ(gWorkThread.VecCtl.SpindleS, 1200);
  // The resume flag is used up by the call. That makes the next call a fresh start without further
  // setup.
  EXPECT_FALSE(gWorkThread.Command.IsResume_Continue);

  gWorkThread.VecCtl.ResumeFrame = 7;
  StartMillFromPoint();
  // The saved state is still loaded at this point, but without the resume flag it is ignored and
  // the vector control goes back to its defaults.
  EXPECT_EQ(gWorkThread.VecCtl.ResumeFrame, TVectorCtl{}.ResumeFrame) << "not a resume";
  gWorkExec.WorkStateBuf.reset();
}

}  // namespace
