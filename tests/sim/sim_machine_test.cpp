// The simulated controller as one machine across the commands of a task, each run on the real
// work thread: a reference run, a coordinate query, a positioning move, a touch and an
// engraving one after the other, the machine keeping its position, its reference point and
// its zero point between them; and frame faults that strike only in the command they are for.

#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <vector>

#include "link/exchange/mx_protocol.h"
#include "link/rs_err_dialog_player.h"
#include "link/work_run_fixture.h"
#include "trace/frame_set.h"
#include "trace/n_pre_imp.h"
#include "trace/trace_kinds.h"

namespace {

constexpr int32_t kFar = 2000000000;
// Move-frame flags of a reference run and of a relative machine's moves.
constexpr uint16_t kRefFlags = 0xC0;
constexpr uint16_t kOutOfSwitch = 0x20;
constexpr uint16_t kRelative = 0x40;

TFrame MoveFrame(int32_t dx, int32_t dy, int32_t dz, uint16_t flags) {
  TFrame f{};
  f.kind = FRM_MOVE;
  f.flags = flags;
  f.dx = dx;
  f.dy = dy;
  f.dz = dz;
  return f;
}

// The clock runs at real speed: a task of several commands has many exchanges, and on a busy
// machine a faster clock lets the link's time-outs strike between them.
constexpr int kClockFactor = 1;

class SimMachineTest : public TWorkRunFixture<kClockFactor> {
 protected:
  void SetUp() override {
    TWorkRunFixture<kClockFactor>::SetUp();
    Sim.With([](TSimModel& m) {
      m.State.X = 3000;
      m.State.Y = -1200;
      m.State.Z = -150;
    });
  }
  void TearDown() override {
    {
      std::lock_guard lock(gFrameSet.Lock);
      gFrameSet.Lists[TR_MOVE].Clear();
    }
    TWorkRunFixture<kClockFactor>::TearDown();
  }

  // The move trace of a positioning command: the start frame, the moves, the stop frame.
  void MoveTrace(const std::vector<TFrame>& moves) {
    {
      std::lock_guard lock(gFrameSet.Lock);
      TFrameList& list = gFrameSet.Lists[TR_MOVE];
      list.Clear();
      list.kind = TR_MOVE;
      list.InitArray();
      int i = 0;
      list.SetFrame(i++, TFrame{});
      for (const TFrame& f : moves) list.SetFrame(i++, f);
      TFrame stop{};
      stop.kind = FRM_END;
      list.SetFrame(i, stop);
    }
    gWorkThread.Command.WorkTraceId = TR_MOVE;
    gWorkThread.Loop.WFrame = 1;
  }
  int RunMove(const std::vector<TFrame>& moves) {
    MoveTrace(moves);
    return Run(MCMD_MOVEPOS);
  }
  int RunEngrave() {
    Job.Attach(gWorkThread, XOptions);
    return Run(MCMD_ENGRAVE);
  }
  TMxState State() { return Sim.Snapshot().State; }
  TSimCommandRun LastRun() {
    const TSimWorkModel w = Sim.WorkSnapshot();
    return w.Runs.empty() ? TSimCommandRun{} : w.Runs.back();
  }
  // The packed rows of the trace's line frames, in order.
  std::vector<std::vector<uint8_t>> TraceRows() const {
    const int32_t nPreImp = CalcNPreImp(gWorkThread.WorkLyr->Material, XOptions);
    std::vector<std::vector<uint8_t>> out;
    for (size_t i = 1; i < Job.Frames().size(); ++i)
      if (Job.Frames()[i].kind == FRM_LINE) out.push_back(Job.PackedRow(static_cast<int>(i), nPreImp));
    return out;
  }
};

TEST_F(SimMachineTest, OneMachineKeepsItsPositionReferenceAndZeroPointAcrossATask) {
  Job.Build(24, 6);
  Sim.StartMachine();
  Sim.WithWork([](TSimWorkModel& m) { m.SurfaceZ = -900; });

  // A reference run: up, back in Y, back in X into the switches, then out of them.
  ASSERT_EQ(RunMove({MoveFrame(0, 0, kFar, kRefFlags), MoveFrame(0, -kFar, 0, kRefFlags),
                     MoveFrame(-kFar, 0, 0, kRefFlags), MoveFrame(0, 0, 0, kOutOfSwitch)}),
            EXIT_DONE);
  TMxState s = State();
  EXPECT_EQ((std::array<int32_t, 3>{s.X, s.Y, s.Z}), (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_TRUE(s.Flags & MXS_ABS_MODE) << "the reference point is known";
  TSimCommandRun run = LastRun();
  EXPECT_EQ(run.Kind, MCMD_MOVEPOS);
  EXPECT_TRUE(run.Ended);
  EXPECT_EQ(run.Start.X, 3000);
  ASSERT_EQ(run.Actions.size(), 5u);
  EXPECT_EQ(run.Actions[0].Data.Flags, static_cast<uint32_t>(AF_CLRABS | AF_ESW_NOERR));
  EXPECT_EQ(run.Actions.back().Act, ACT_STOP);

  // A plain move, and the position the coordinate query then reads.
  ASSERT_EQ(RunMove({MoveFrame(1200, 800, 0, kRelative), MoveFrame(0, 0, -40, kRelative)}),
            EXIT_DONE);
  gWorkThread.CoordInfo.Cmd = MINF_SETWPZ;
  ASSERT_EQ(Run(MCMD_INFO), EXIT_DONE);
  EXPECT_EQ(gWorkThread.CoordInfo.xyz_pos, (std::array<int32_t, 3>{1200, 800, -40}));
  EXPECT_EQ(gWorkThread.CoordInfo.xyz_wpz, (std::array<int32_t, 3>{1200, 800, -40}));
  EXPECT_TRUE(gWorkThread.Results.MCmdEndCoords.State.Flags & MXS_WPZ_WRITTEN)
      << "the controller holds the zero point it set";
  EXPECT_TRUE(gWorkThread.Results.MCmdEndCoords.State.Flags & MXS_ABS_MODE);

  // The touch goes down to the surface and reports it.
  ASSERT_EQ(Run(MCMD_TOUCH), EXIT_DONE);
  EXPECT_EQ(State().Z, -900);
  EXPECT_EQ(gWorkThread.Results.TouchResult[0], -900);
  EXPECT_EQ(gWorkThread.Results.TouchResult[1], -40 - -900);
  EXPECT_EQ(gWorkThread.Results.MCmdEndCoords.State.Z, -900);
  run = LastRun();
  EXPECT_EQ(run.Kind, MCMD_TOUCH);
  ASSERT_EQ(run.Actions.size(), 1u);
  EXPECT_EQ(run.Actions[0].Act, ACT_STOP);

  // The engraving gets every row as the trace packs it and moves over them.
  ASSERT_EQ(RunEngrave(), EXIT_DONE);
  run = LastRun();
  EXPECT_EQ(run.Kind, MCMD_ENGRAVE);
  EXPECT_EQ(run.Rows(), TraceRows());
  EXPECT_FALSE(run.Rows().empty());
  const std::vector<TFrame>& f = Job.Frames();
  const TFrame& last = f[f.size() - 2];
  s = State();
  EXPECT_EQ(s.X, 1200 + last.x - f[0].x);
  EXPECT_EQ(s.Y, 800 + last.y - f[0].y);
  EXPECT_EQ(s.Z, -900);
  EXPECT_EQ(Sim.Snapshot().Wpz, (std::array<int32_t, 3>{1200, 800, -40})) << "kept";
  EXPECT_TRUE(s.Flags & MXS_ABS_MODE) << "kept";

  EXPECT_EQ(Sim.WorkSnapshot().RunKinds(),
            (std::vector<int>{MCMD_MOVEPOS, MCMD_MOVEPOS, MCMD_TOUCH, MCMD_ENGRAVE}));
  for (const TSimCommandRun& r : Sim.WorkSnapshot().Runs) {
    EXPECT_TRUE(r.Ended) << r.Kind;
    EXPECT_EQ(r.End.Err, OE_END) << r.Kind;
  }
}

TEST_F(SimMachineTest, AMoveThatMeetsOnlySomeSwitchesLeavesTheReferenceUnknown) {
  Sim.StartMachine();
  ASSERT_EQ(RunMove({MoveFrame(0, 0, kFar, 0xA0), MoveFrame(-500, 0, 0, kRelative)}), EXIT_DONE);
  const TMxState s = State();
  EXPECT_EQ(s.Z, 0) << "stopped at the top switch";
  EXPECT_EQ(s.X, 2500);
  EXPECT_EQ(s.Y, -1200);
  EXPECT_FALSE(s.Flags & MXS_ABS_MODE);
}

TEST_F(SimMachineTest, FaultsStrikeOnlyInTheCommandTheyAreFor) {
  Job.Build(24, 6);
  TSimFrameFaults faults;
  faults.PullCableAfter = 2;
  Sim.StartMachine(faults, MCMD_ENGRAVE);
  ASSERT_EQ(RunMove({MoveFrame(16, 0, 0, kRelative), MoveFrame(0, 16, 0, kRelative),
                     MoveFrame(0, 0, -16, kRelative)}),
            EXIT_DONE)
      << "frame 2 of a move is no engraving's frame 2";
  Job.Attach(gWorkThread, XOptions);
  TRsErrDialogPlayer user(true);
  ASSERT_TRUE(StartWorkThread(MCMD_ENGRAVE));
  WaitEnd();
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_RSERR);
  EXPECT_GE(user.Shown(), 1);
  const TSimCommandRun run = LastRun();
  EXPECT_EQ(run.Kind, MCMD_ENGRAVE);
  EXPECT_FALSE(run.Ended);
  ASSERT_EQ(run.Actions.size(), 2u);
  EXPECT_EQ(run.Actions.back().Data.Frame, 2);
  EXPECT_EQ(State().X, 3016 + Job.Frames()[2].x - Job.Frames()[0].x) << "where the cable came out";
}

}  // namespace
