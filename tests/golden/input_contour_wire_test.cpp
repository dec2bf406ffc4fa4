// What an input contour looks like on the wire: the command (MCMD_ICONT) as the mode starts it
// (StartWork) with the input-contour record open, run on the real work thread by the simulated
// controller, one machine whose operator presses add, add, delete and add before the window
// takes any of them, then ends the command at the machine. The fourth key finds the queue full:
// it is not taken, and the three taken stay queued. Against its kept transcript.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "link/work_run_fixture.h"
#include "sim/wire_transcript.h"
#include "support/golden_file.h"
#include "trace/icont/icont_record.h"
#include "trace/icont/icont_services.h"
#include "work/exec/work_exec.h"
#include "work/moves/start_work.h"

namespace {

class InputContourWire : public TWorkRunFixture<1> {
 protected:
  void SetUp() override {
    TWorkRunFixture<1>::SetUp();
    ResetWorkExec();
    Previous = gInputContourServices;
    gInputContourServices = &Services;
    std::lock_guard lock(gWorkThread.WorkLock);
    gICont = std::make_unique<TICont>();
  }
  void TearDown() override {
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      gICont.reset();
    }
    gInputContourServices = Previous;
    ResetWorkExec();
    TWorkRunFixture<1>::TearDown();
  }

  TInputContourServices Services;
  IInputContourServices* Previous = nullptr;
};

TEST_F(InputContourWire, MatchesItsTranscript) {
  Sim.With([](TSimModel& m) {
    m.State.X = 2000;
    m.State.Y = -500;
  });
  Sim.StartMachine();
  Sim.WithWork([](TSimWorkModel& w) {
    w.IContEvents = {{C_IPT_ADD, 2000, -500},
                     {C_IPT_ADD, 2600, -500},
                     {C_IPT_DEL, 2600, -500},
                     {C_IPT_ADD, 2600, 100}};
    w.IContEndWhenDone = true;
  });
  ASSERT_EQ(StartWork(MCMD_ICONT), 1);
  WaitEnd();
  ASSERT_TRUE(Sim.WaitIdle());
  ASSERT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);

  const TSimWorkModel machine = Sim.WorkSnapshot();
  EXPECT_EQ(machine.IContReplies, (std::vector<TSimIContReply>{{C_IPT_ADD, 0, true},
                                                               {C_IPT_ADD, 0, true},
                                                               {C_IPT_DEL, 0, true},
                                                               {C_IPT_ADD, 0, false}}));
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    EXPECT_EQ(gICont->NEvents, 3);
    EXPECT_EQ(gICont->Events[2], (TIContEvent{C_IPT_ADD, 2000, -500}));
  }
  EXPECT_TRUE(MatchesGolden(
      "wire/input_contour.txt",
      WireTranscript({"An input contour (MCMD_ICONT) with the record open and nothing taken by the",
                      "window: add, add, delete, add (refused: the queue is full), then the end at",
                      "the machine; default options."},
                     Sim.Snapshot().Exchanges)));
}

}  // namespace
