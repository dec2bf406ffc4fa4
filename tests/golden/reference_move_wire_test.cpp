// What a machine move looks like on the wire when it runs the reference sequence first: the
// move to x 1200, y 800, z -40 as the work execution starts it (MoveMachinePos with REF), run
// on the real work thread by the simulated controller, one machine, against its kept
// transcript.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/work_run_fixture.h"
#include "sim/wire_transcript.h"
#include "support/golden_file.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/moves/move_flags.h"
#include "work/moves/move_machine.h"

namespace {

class ReferenceMoveWire : public TWorkRunFixture<1> {
 protected:
  void SetUp() override {
    TWorkRunFixture<1>::SetUp();
    ResetWorkExec();
    XOptions.IsEndSwOn = 1;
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
    ResetWorkExec();
    TWorkRunFixture<1>::TearDown();
  }
};

TEST_F(ReferenceMoveWire, MatchesItsTranscript) {
  Sim.StartMachine();
  TMxState from;
  from.X = 3000;
  from.Y = -1200;
  from.Z = -150;
  TRsErrDialogPlayer user(true);
  ASSERT_EQ(MoveMachinePos(1200, 800, -40, POS | REF | LOCKENDCOORDS, NEXTACTION_NONE, -1, &from), 1);
  WaitEnd();
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(user.Shown(), 0) << "link error";
  ASSERT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);

  EXPECT_TRUE(MatchesGolden(
      "wire/reference_move.txt",
      WireTranscript({"A machine move (MCMD_MOVEPOS) to x 1200, y 800, z -40 steps that runs the reference",
                      "sequence first, from x 3000, y -1200, z -150; default options, end switches on."},
                     Sim.Snapshot().Exchanges)));
}

}  // namespace
