/*
 * Calls MoveMachinePos with scripted answers and checks the move left in gWorkExec.MovePos, the
 * frames built for it, the messages shown and whether the worker was started. The tests depend on
 * its order of steps: question 110 comes before a trace is built, and refusal 601 comes after the
 * move and its trace are ready. With NORUN the move is computed but not started, which lets tests
 * read the numbers alone. SetMachineAt gives the position from which relative moves are counted.
 */
#include "work/moves/move_machine.h"

#include <gtest/gtest.h>

#include "common/frame/ui_services.h"
#include "common/motion/timer_periods.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_queries.h"
#include "work/moves/move_test_env.h"

namespace {

using MoveMachineTest = TMoveTestEnv;

// A bit of the machine state's flags. With IsAbsCoords on, a move from a state without it leads to
// question 110.
constexpr uint32_t MOVE_REF_KNOWN = 0x1000;

TEST_F(MoveMachineTest, AReferenceMoveWithEndSwitchesOffIsRefusedWith601AndStartsNothing) {
  XOptions.IsEndSwOn = 0;
  Ui.Answer(IDOK);
  EXPECT_EQ(MoveMachinePos(0, 0, 0, REF, NEXTACTION_ENGR, -1, nullptr), 0);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, LoadStr(601));
  EXPECT_EQ(shown[0].Caption, LoadStr(812));
  EXPECT_FALSE(IsWorkThreadActive());
  EXPECT_EQ(gWorkThread.Command.MCmd, 0);
  EXPECT_EQ(gWorkExec.NextAction, NEXTACTION_NONE);
  EXPECT_EQ(gWorkExec.MovePos.Flags, REF);
  // The reference sequence was built all the same: start, four frames, stop.
  EXPECT_EQ(MoveFrameCount(), 6);
}

TEST_F(MoveMachineTest, NoRunComputesAndLogsButAsksStartsAndQueriesNothing) {
  StartLog();
  XOptions.IsAbsCoords = 1;  // the reference point is lost: otherwise question 110
  WorkFrame().SetWPZ({1000, 2000, -300});
  SetMachineAt(1500, 2500, -400, 0);
  EXPECT_EQ(MoveMachinePos(100, 200, 0, POS | NORUN, NEXTACTION_TOUCH, MINF_RDPOS, nullptr), 1);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_FALSE(IsWorkThreadActive());
  EXPECT_EQ(gWorkThread.Command.MCmd, 0);
  EXPECT_EQ(gWorkExec.NextAction, NEXTACTION_NONE);
  // The zero point is not added; the move is relative to the machine's position.
  const TMovePos& m = gWorkExec.MovePos;
  EXPECT_EQ(m.Flags, POS | NORUN);
  // With the zero point added, x would be 1000 + 100 - 1500 = -400 instead of -1400.
  EXPECT_EQ(m.x, 100 - 1500);
  EXPECT_EQ(m.y, 200 - 2500);
  EXPECT_EQ(m.z, 0 + 400);
  EXPECT_EQ(m.zsafe, NO_ZSAFE);
  // A start and a stop frame alone make 2, so a higher count means that a move frame was built.
  EXPECT_GT(MoveFrameCount(), 2);
  const std::string log = UiLogText();
  EXPECT_NE(log.find("MoveMachinePos()=1: x=100, y=200, z=0, Flags= POS NORUN, "
                     "NEXTACTION_TOUCH (10), MInfCmd=1\n"),
            std::string::npos)
      << log;
  // The log prints NO_ZSAFE as the plain number -2147483647.
  EXPECT_NE(log.find("MovePos: x=-1400, y=-2300, z=400, zsafe=-2147483647, Flags= POS NORUN\n"),
            std::string::npos)
      << log;
}

TEST_F(MoveMachineTest, ATargetAtTheCurrentPositionFinishesAsADoneMoveWithoutACommand) {
  WorkFrame().SetWPZ({1000, 2000, -300});
  // Here the zero point is added: (1000 + 100, 2000 + 200, -300 + 0) is just where the machine
  // stands, so there is no distance left to move.
  SetMachineAt(1100, 2200, -300, MOVE_REF_KNOWN);
  // An old error is planted to show that finishing the move clears it.
  gWorkThread.Results.HubErr = 7;
  gWorkThread.Results.HubErrDetail = 3;
  // The move is finished as done at once and its next action runs: the engraving, which this
  // layer-less test refuses for want of a trace.
  Ui.Answer(IDOK);
  EXPECT_EQ(MoveMachinePos(100, 200, 0, POS, NEXTACTION_ENGR, -1, nullptr), 1);
  EXPECT_FALSE(IsWorkThreadActive());
  EXPECT_EQ(gWorkExec.NextAction, NEXTACTION_NONE);
  EXPECT_EQ(gWorkThread.Command.MCmd, MCMD_ENGRAVE);
  EXPECT_EQ(gWorkThread.Results.HubErr, 0);
  EXPECT_EQ(gWorkThread.Results.HubErrDetail, 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(352));
  // No move trace was made for it.
  EXPECT_EQ(MoveFrameCount(), 0);
}

// LOCKZ only changes how a move is made; without POS or REF there is no move for it to act on, so
// the call returns 0.
TEST_F(MoveMachineTest, WithoutPositionOrReferenceThereIsNothingToMove) {
  EXPECT_EQ(MoveMachinePos(100, 200, 0, LOCKZ, NEXTACTION_ENGR, -1, nullptr), 0);
  EXPECT_EQ(gWorkThread.Command.MCmd, 0);
  EXPECT_EQ(MoveFrameCount(), 0);
}

TEST_F(MoveMachineTest, ALostReferencePointAsks110AndCancelRefuses) {
  XOptions.IsAbsCoords = 1;
  SetMachineAt(0, 0, 0, 0);
  Ui.Answer(IDCANCEL);
  EXPECT_EQ(MoveMachinePos(100, 200, 0, POS, NEXTACTION_ENGR, -1, nullptr), 0);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, LoadStr(110));
  EXPECT_EQ(shown[0].Caption, LoadStr(811));
  EXPECT_EQ(shown[0].Flags & MB_TYPEMASK, static_cast<unsigned>(MB_OKCANCEL));
  // Cancel ends the call before a trace is built, unlike refusal 601, which leaves its frames in
  // the list.
  EXPECT_EQ(MoveFrameCount(), 0);
}

TEST_F(MoveMachineTest, TheReferenceSequenceIsAddedWhenTheMachineNeedsIt) {
  XOptions.IsAbsCoords = 1;
  // Each case ends up with REF set, so refusal 601 ends each call and the worker is not started.
  XOptions.IsEndSwOn = 0;  // stops before the start, after the move is computed
  const struct {
    const char* Name;
    uint32_t Flags;
    uint32_t Status;
    int Answer;  // 0: no question
    uint32_t Want;
  } cases[] = {
      {"asked and confirmed", POS, 0, IDOK, POS | REF},
      {"not asked with SKIPASKGOREF", POS | SKIPASKGOREF, 0, 0, POS | SKIPASKGOREF | REF},
      {"a machine condition", POS, MOVE_REF_KNOWN | 0x100, 0, POS | REF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetMachineAt(500, 600, -10, c.Status);
    // Answers are used in the order they are queued, so the one for question 110 has to come
    // before the one for 601.
    if (c.Answer) Ui.Answer(c.Answer);
    Ui.Answer(IDOK);  // 601
    const size_t before = Ui.Shown().size();
    MoveMachinePos(100, 200, 0, c.Flags, NEXTACTION_NONE, -1, nullptr);
    EXPECT_EQ(gWorkExec.MovePos.Flags, c.Want);
    EXPECT_EQ(Ui.Shown().size() - before, (c.Answer ? 1u : 0u) + ((c.Want & REF) ? 1u : 0u));
    // With the reference sequence the target stays absolute.
    EXPECT_EQ(gWorkExec.MovePos.x, 100);
  }
  // An answer left over would mean that an expected message did not appear.
  EXPECT_EQ(Ui.PendingAnswers(), 0);
}

TEST_F(MoveMachineTest, TheZRulesChooseTheTargetHeight) {
  XOptions.ZFinishUpMkm = 2000;
  XOptions.StepZ = 400;  // 40 steps a millimetre without a divider: the lift is 80 steps
  XOptions.HStep = 0;
  // The machine stands at -1200, so a move to this height is -1000 + 1200 = 200 steps up.
  gWorkExec.WorkTB.ZPosStart = -1000;
  // ZWPZ alone is enough to bring in POS. ZVAL turns z = -50 into -50 + 1200 = 1150, while DZVAL
  // passes its 30 on unchanged. Plain engraving ignores the given 99 and adds LOCKZ. In milling
  // the zero point's Z is 0, so the move is 1200, with the lift of 80 handed over as zsafe.
  const struct {
    const char* Name;
    int Mode;
    int Trace;
    uint32_t Flags;
    int32_t Z;
    uint32_t WantFlags;
    int32_t WantZ;  // relative to the machine, which stands at Z -1200
    int32_t WantZsafe;
  } cases[] = {
      {"ZVAL takes z", MD_ENGRAVE, TR_BMP, ZWPZ | ZVAL, -50, POS | ZWPZ | ZVAL, 1150, NO_ZSAFE},
      {"DZVAL is relative to the current Z", MD_ENGRAVE, TR_BMP, ZWPZ | DZVAL, 30,
       POS | ZWPZ | DZVAL, 30, NO_ZSAFE},
      {"engraving keeps Z", MD_ENGRAVE, TR_BMP, ZWPZ, 99, POS | ZWPZ | LOCKZ, 0, NO_ZSAFE},
      {"DZEND lifts by ZFinishUpMkm", MD_ENGRAVE, TR_BMP, ZWPZ | DZEND, 0, POS | ZWPZ | DZEND, 80,
       NO_ZSAFE},
      {"the contour goes to ZPosStart", MD_ENGRAVE, TR_CONT, ZWPZ | DZEND, 0, POS | ZWPZ | DZEND,
       200, NO_ZSAFE},
      {"the scan grid lifts by ZFinishUpMkm", MD_SURF, TR_SGRID, ZWPZ, 0, POS | ZWPZ, 80,
       NO_ZSAFE},
      {"relief scanning goes to ZPosStart", MD_SURF, TR_BMP, ZWPZ, 0, POS | ZWPZ, 200, NO_ZSAFE},
      {"milling goes to the zero point's Z over a safe lift", MD_MILL, TR_VEC, ZWPZ, 0,
       POS | ZWPZ, 1200, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    XOptions.Mode = c.Mode;
    gWorkThread.Command.TaskTraceId = c.Trace;
    SetMachineAt(0, 0, -1200, MOVE_REF_KNOWN);
    EXPECT_EQ(MoveMachinePos(0, 0, c.Z, c.Flags | NORUN, NEXTACTION_NONE, -1, nullptr), 1);
    EXPECT_EQ(gWorkExec.MovePos.Flags, c.WantFlags | NORUN);
    EXPECT_EQ(gWorkExec.MovePos.z, c.WantZ);
    EXPECT_EQ(gWorkExec.MovePos.zsafe, c.WantZsafe);
  }
  // Outside milling a target below the current Z does not go down: ZPosStart under the tool.
  XOptions.Mode = MD_SURF;
  gWorkThread.Command.TaskTraceId = TR_BMP;
  // ZPosStart now lies 100 steps below the tool; the move would be -1300 + 1200 = -100 and is held
  // at 0.
  gWorkExec.WorkTB.ZPosStart = -1300;
  MoveMachinePos(5, 0, 0, ZWPZ | NORUN, NEXTACTION_NONE, -1, nullptr);
  EXPECT_EQ(gWorkExec.MovePos.z, 0);
}

TEST_F(MoveMachineTest, LockEndCoordsMovesFromTheGivenStateWithoutTheZeroPoint) {
  WorkFrame().SetWPZ({1000, 2000, -300});
  // This position must not be used. The move counts from the given state instead: 100 - 40 = 60,
  // 200 - 50 = 150 and -5 + 5 = 0.
  SetMachineAt(9, 9, 9, 0);
  TMxState from;
  from.X = 40;
  from.Y = 50;
  from.Z = -5;
  MoveMachinePos(100, 200, -5, POS | LOCKENDCOORDS | NORUN, NEXTACTION_NONE, -1, &from);
  EXPECT_EQ(gWorkExec.MovePos.x, 60);
  EXPECT_EQ(gWorkExec.MovePos.y, 150);
  EXPECT_EQ(gWorkExec.MovePos.z, 0);
}

TEST_F(MoveMachineTest, SlowZTakesThePlungeSpeed) {
  // The option is in micrometres a second: 500 x 60 / 1000 = 30 mm/min.
  XOptions.MillVZDown = 500;  // 30 mm/min
  XOptions.StepZ = 400;
  XOptions.HStep = 0;
  MoveMachinePos(0, 0, -100, POS | ZSLOW | NORUN, NEXTACTION_NONE, -1, nullptr);
  EXPECT_EQ(gWorkExec.MovePos.MoveVelTi[2], FeedToTimerPeriod(30, 400));
  XOptions.MillVZDown = 8;  // 0.48 mm/min rounds to 0
  MoveMachinePos(0, 0, -100, POS | ZSLOW | NORUN, NEXTACTION_NONE, -1, nullptr);
  // A feed that rounds to 0 gives the period 0; element 2 is the Z axis.
  EXPECT_EQ(gWorkExec.MovePos.MoveVelTi[2], 0);
}

}  // namespace
