// The surface-probe step of relief scanning in the waiting state: the action the relief asks
// for, and the heights the controller probed, read into the relief's grid.

#include "link/work_loop/wait_step_fixture.h"

#include <climits>
#include <cstdlib>
#include <functional>

#include "link/wire/mx_codes.h"
#include "link/serial/rs_cfg.h"
#include "surface/seams/null/null_relief_scan_services.h"

namespace {

// Exercises ProcessWaitSurf, the step that asks the relief for its next action, sends it and,
// after a move or a stop, reads back a count and that many probed heights. The count's sign gives
// the direction along the row from the cursor. The heights go into the relief after the size of
// the count and the run's place in the grid have been checked and the confirmation acknowledged; a
// failure before that stores nothing. A resume waiting in the pause block travels with the action
// and is cleared by the same success.
const TBytes kProbeConfirm = Le32(static_cast<int32_t>(MX_CONFIRM_WORD));

template <int Factor>
class TSurfaceProbesFixture : public TWaitStepFixture<Factor> {
 protected:
  void SetUp() override {
    TWaitStepFixture<Factor>::SetUp();
    TFakeRelief& r = this->Relief;
    gWorkThread.Command.MCmd = MCMD_SURF;
    r.Resize(10, 4);
    r.Cursor.Col = 2;
    r.Cursor.Row = 1;
    r.NextAct = ACT_MOVE;
    r.NextData.X = 1600;
    r.NextData.Y = -800;
    r.NextData.Z = 40;
    r.NextData.Flags = AF_ZCTL;
    // Values other than zero, so that the clearing of the frame words can be seen; State.X is
    // there to show that the state inside the request is kept.
    L.WFrame = 31;
    L.Request.WFrameCur = 30;
    L.Request.Request = -5;
    L.Request.State.X = 123;
  }
  // The controller's probe reply: the count, the heights, then it takes the confirmation.
  void Probes(int32_t n, const std::vector<int16_t>& heights) {
    this->Sim.SendBlock(Le32(n));
    if (!heights.empty()) this->Sim.SendBlock(Le16s(heights));
    this->TakeBlock(4);
  }
  bool Run() { return ProcessWaitSurf(L, Act, Data); }

  TWaitLocals L;
  uint8_t Act = 0xEE;
  TActData Data;
};

using SurfaceProbesTest = TSurfaceProbesFixture<2>;
// Runs of many thousand heights.
using SurfaceProbesLongTest = TSurfaceProbesFixture<1>;

}  // namespace

TEST_F(SurfaceProbesTest, ProbedRunGoesIntoTheRelief) {
  Relief.Cell(3, 1) = 77;  // measured before in this run: kept
  TakeAction(ACT_MOVE);
  // The run covers columns 2 to 5. The 6 falls on column 3, which already holds 77, and is
  // dropped, while the heights after it keep their own columns. 300 needs both bytes of a height.
  Probes(4, {-5, 6, 7, 300});
  ASSERT_TRUE(Run());
  Settle();
  const auto got = ReceivedBlocks();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], TBytes{ACT_MOVE});
  EXPECT_EQ(got[1], Bytes(EncodeActData(Relief.NextData)));
  EXPECT_EQ(got[2], kProbeConfirm);
  EXPECT_EQ(Act, ACT_MOVE);
  EXPECT_EQ(Data, Relief.NextData);

  EXPECT_EQ(Relief.Cell(2, 1), -5);
  EXPECT_EQ(Relief.Cell(3, 1), 77);
  EXPECT_EQ(Relief.Cell(4, 1), 7);
  EXPECT_EQ(Relief.Cell(5, 1), 300);
  EXPECT_EQ(Relief.Cell(6, 1), 0);
  EXPECT_EQ(Relief.Cell(2, 0), 0);
  EXPECT_EQ(Relief.Cell(2, 2), 0);
  EXPECT_EQ(Relief.LastHeight, 300);
  EXPECT_EQ(Relief.Runs, (std::vector<TFakeRelief::TRun>{{2, 1, 4}}));
  EXPECT_EQ(Relief.Scanned, 4);
  EXPECT_TRUE(Relief.LockHeld);
  EXPECT_EQ(gWorkThread.Loop.NScanZ, 0);

  // The surface scan has no frames: the frame and the request's frame words are cleared.
  EXPECT_EQ(L.WFrame, 0);
  EXPECT_EQ(L.Request.WFrameCur, 0);
  EXPECT_EQ(L.Request.Request, 0);
  EXPECT_EQ(L.Request.State.X, 123);
  EXPECT_EQ(ErrWord(), 0u);
}

TEST_F(SurfaceProbesTest, NegativeCountRunsTowardLowerColumns) {
  // A run of -4 from column 3 covers columns 3, 2, 1 and 0 in the order received, so it ends
  // exactly on the first column; 13 meets the 9 in column 1 and is dropped.
  Relief.Cursor.Col = 3;
  Relief.Cell(1, 1) = 9;
  Relief.NextAct = ACT_STOP;
  TakeAction(ACT_STOP);
  Probes(-4, {11, 12, 13, 14});
  ASSERT_TRUE(Run());
  Settle();
  EXPECT_EQ(Relief.Cell(3, 1), 11);
  EXPECT_EQ(Relief.Cell(2, 1), 12);
  EXPECT_EQ(Relief.Cell(1, 1), 9);
  EXPECT_EQ(Relief.Cell(0, 1), 14);
  EXPECT_EQ(Relief.Cell(4, 1), 0);
  EXPECT_EQ(Relief.LastHeight, 14);
  EXPECT_EQ(Relief.Runs, (std::vector<TFakeRelief::TRun>{{3, 1, -4}}));
  EXPECT_EQ(Relief.Scanned, 4);
}

TEST_F(SurfaceProbesTest, NoHeightsAreConfirmedAndStoreNothing) {
  Relief.NextAct = ACT_STOP;
  TakeAction(ACT_STOP);
  Probes(0, {});
  ASSERT_TRUE(Run());
  Settle();
  const auto got = ReceivedBlocks();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2], kProbeConfirm);
  // A zero count is confirmed like any other, but neither a cell nor a run is recorded, and the
  // last height keeps its starting -1.
  EXPECT_EQ(Relief.Writes, 0);
  EXPECT_TRUE(Relief.Runs.empty());
  EXPECT_EQ(Relief.Scanned, 0);
  EXPECT_EQ(Relief.LastHeight, -1);
}

TEST_F(SurfaceProbesTest, OnlyMovesAndStopsAreFollowedByProbes) {
  for (uint8_t act : {ACT_NULL, ACT_LINE, ACT_SCAN}) {
    SCOPED_TRACE(static_cast<int>(act));
    Sim.ClearReceived();
    Relief.NextAct = act;
    // No count is scripted after the action, so a step that waited for one would time out and
    // leave an error.
    TakeAction(act);
    ASSERT_TRUE(Run());
    Settle();
    EXPECT_EQ(ReceivedBlocks().size(), act == ACT_NULL ? 1u : 2u);
    EXPECT_EQ(Act, act);
    EXPECT_EQ(Relief.Writes, 0);
  }
  EXPECT_EQ(ErrWord(), 0u);
}

TEST_F(SurfaceProbesTest, PauseAndResume) {
  // Paused, no resume asked: nothing to do, the relief is not asked.
  L.Pause.MxPauseFlag = 1;
  L.Pause.RasterPause = 1;
  L.Pause.StateEventMask = 0x10;
  const TPauseBlock paused = L.Pause;
  // The controller still gets an answer while paused: ACT_NULL, which travels without data.
  TakeAction(ACT_NULL);
  ASSERT_TRUE(Run());
  Settle();
  EXPECT_EQ(ReceivedBlocks(), std::vector<TBytes>{TBytes{ACT_NULL}});
  EXPECT_EQ(Act, ACT_NULL);
  EXPECT_EQ(Relief.ActCalls, 0);
  EXPECT_EQ(L.Pause, paused);

  // The resume: the relief's action goes out with AF_RESUME and the pause block is cleared.
  Sim.ClearReceived();
  L.Pause.MxResumeFlag = 1;
  TakeAction(ACT_MOVE);
  Probes(1, {42});
  ASSERT_TRUE(Run());
  Settle();
  TActData resumed = Relief.NextData;
  // AF_RESUME is added to the data that goes out, next to the relief's own AF_ZCTL.
  resumed.Flags |= AF_RESUME;
  const auto got = ReceivedBlocks();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1], Bytes(EncodeActData(resumed)));
  EXPECT_EQ(Relief.ActCalls, 1);
  EXPECT_TRUE(Relief.LockHeld);
  EXPECT_EQ(L.Pause, TPauseBlock{});
  EXPECT_EQ(Relief.Cell(2, 1), 42);
}

TEST_F(SurfaceProbesLongTest, ProbeCountIsBoundedByTheProbeBuffer) {
  StartLog();
  Relief.Resize(10000, 1);
  Relief.Cursor = {10000, 1, 0, 0};
  // The buffer holds 10000 heights. The check must come before the heights are read, and must hold
  // for INT_MIN, which has no positive counterpart in int32_t.
  struct {
    int32_t N;
    bool Read;
  } cases[] = {{10000, true}, {10001, false}, {-10001, false}, {INT_MIN, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.N);
    Sim.ClearReceived();
    // From column 9999 a run of -10000 would just fit, so -10001 is one too many for the buffer
    // and for the row alike; the log text tells which check refused it.
    if (c.N < 0) Relief.Cursor.Col = 9999;
    Relief.NextAct = ACT_STOP;
    TakeAction(ACT_STOP);
    Sim.SendBlock(Le32(c.N));
    if (c.Read) {
      Sim.SendBlock(Le16s(std::vector<int16_t>(10000, 5)));
      TakeBlock(4);
    }
    EXPECT_EQ(Run(), c.Read);
    Settle();
    const auto got = ReceivedBlocks();
    if (c.Read) {
      ASSERT_EQ(got.size(), 3u);
      EXPECT_EQ(Relief.Scanned, 10000);
      EXPECT_EQ(Relief.Cell(9999, 0), 5);
      EXPECT_EQ(ErrWord(), 0u);
    } else {
      // Refused before anything more is read or confirmed.
      EXPECT_EQ(got.size(), 2u);
      EXPECT_EQ(ErrWord(), RS_WRONG_BYTE);
      EXPECT_NE(LogText().find("ACT_SCAN error: NScanZ > LASERSCANZ_HUB_SZ\n"), std::string::npos);
      EXPECT_EQ(Relief.Scanned, 10000);
      ASSERT_EQ(RecoverRsError(false), 1);
    }
  }
}

TEST_F(SurfaceProbesTest, RunOutsideTheReliefIsRefused) {
  StartLog();
  // A run of N ends at Col + N - 1, or at Col + N + 1 when N is negative: 8 and 3 reach 10 in a
  // grid whose last column is 9, and 1 and -3 reach -1.
  struct {
    const char* What;
    int32_t Col, Row, N;
  } cases[] = {
      {"past the last column", 8, 1, 3},
      {"before the first column", 1, 1, -3},
      {"cursor right of the grid", 10, 1, 1},
      {"cursor left of the grid", -1, 1, -1},
      {"row below the grid", 2, 4, 1},
      {"row above the grid", 2, -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Sim.ClearReceived();
    Relief.Cursor.Col = c.Col;
    Relief.Cursor.Row = c.Row;
    Relief.NextAct = ACT_MOVE;
    TakeAction(ACT_MOVE);
    Sim.SendBlock(Le32(c.N));
    // The heights are sent whole, so the refusal comes from the run's place and not from a broken
    // reply.
    Sim.SendBlock(Le16s(std::vector<int16_t>(static_cast<size_t>(std::abs(c.N)), 8)));
    EXPECT_FALSE(Run());
    Settle();
    EXPECT_EQ(ReceivedBlocks().size(), 2u) << "a refused run is not confirmed";
    EXPECT_EQ(ErrWord(), RS_WRONG_BYTE);
    EXPECT_EQ(Relief.Writes, 0);
    EXPECT_TRUE(Relief.Runs.empty());
    EXPECT_EQ(Relief.Scanned, 0);
    ASSERT_EQ(RecoverRsError(false), 1);
  }
  EXPECT_NE(LogText().find("ACT_SCAN error: probe run outside the relief: column 8, count 3, "
                           "row 1, grid 10 x 4\n"),
            std::string::npos);
  // The last cell of the grid is still inside.
  Sim.ClearReceived();
  // 7 + 3 - 1 = 9, the last column, in row 3, the last row.
  Relief.Cursor.Col = 7;
  Relief.Cursor.Row = 3;
  TakeAction(ACT_MOVE);
  Probes(3, {1, 2, 3});
  EXPECT_TRUE(Run());
  Settle();
  EXPECT_EQ(Relief.Cell(9, 3), 3);
}

TEST_F(SurfaceProbesTest, BrokenRepliesStoreNothing) {
  // A resume is waiting in each case. It must outlive a failed step, or the action sent after the
  // recovery would go out without AF_RESUME.
  L.Pause.RasterPause = 1;
  L.Pause.MxResumeFlag = 1;
  const TPauseBlock pause = L.Pause;
  struct {
    const char* What;
    std::function<void(TScriptedController&)> Reply;
    uint32_t Error;
  } cases[] = {
      {"no count", [](TScriptedController&) {}, RS_TIMEOUT},
      {"count cut short", [](TScriptedController& s) { s.SendBytes({3, 0}); }, RS_TIMEOUT},
      {"count damaged", [](TScriptedController& s) { s.SendBytes(WithBadCrc(Le32(3))); },
       RS_BADCRC},
      {"heights cut short",
       [](TScriptedController& s) {
         s.SendBlock(Le32(3));
         s.SendBytes({1, 0, 2, 0});
       },
       RS_TIMEOUT},
      {"heights damaged",
       [](TScriptedController& s) {
         s.SendBlock(Le32(3));
         s.SendBytes(WithBadCrc(Le16s({1, 2, 3})));
       },
       RS_BADCRC},
      {"confirmation not acknowledged",
       [](TScriptedController& s) {
         s.SendBlock(Le32(3));
         s.SendBlock(Le16s({1, 2, 3}));
         s.ExpectBlock(4);
       },
       RS_TIMEOUT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // The action itself is acknowledged in every case, so what fails is the reply after it.
    TakeAction(ACT_MOVE);
    c.Reply(Sim);
    EXPECT_FALSE(Run());
    Settle();
    EXPECT_EQ(ErrWord(), c.Error);
    EXPECT_EQ(Relief.Writes, 0);
    EXPECT_TRUE(Relief.Runs.empty());
    EXPECT_EQ(Relief.Scanned, 0);
    EXPECT_EQ(L.Pause, pause) << "the pause block clears only when the step went through";
    ASSERT_EQ(RecoverRsError(false), 1);
  }
}

TEST(SurfaceProbesWithoutRelief, TheDoNothingReliefAsksForNothing) {
  TNullReliefScanServices none;
  // Both outputs start with other values, so the test sees that they are overwritten and not just
  // left alone.
  uint8_t act = 0xEE;
  TActData data;
  data.X = 5;
  none.ProcessActScan(act, data);
  EXPECT_EQ(act, ACT_NULL);
  EXPECT_EQ(data, TActData{});
  EXPECT_EQ(none.GetCursor(), TReliefCursor{});
}
