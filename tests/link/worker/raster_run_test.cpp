// A raster engraving from start to exit code on the real work thread: the simulated controller
// asks for the frames of the trace one by one, and the rows it gets are compared with what the
// row builder packs for them; pauses, frames asked for again, a controller that lags behind,
// stops, falls silent, is reset or loses its cable in the middle.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "link/exchange/mx_protocol.h"
#include "link/wire/work_loop_data.h"
#include "link/work_run_fixture.h"
#include "trace/n_pre_imp.h"

namespace {

// A small trace is built for each test and attached to the work thread, the simulated controller
// is given its faults, and the engraving runs to an exit code. The controller's record of the
// actions it took is then the evidence: their data is derived again from the trace, and their
// frame numbers show the order, including frames sent twice. Attaching the job and preparing the
// controller both come before the thread starts. WFrame is the frame to send next, so after frame
// 5 it stands at 6.
constexpr int kWidth = 24;
constexpr int kRows = 6;

class RasterRunTest : public TWorkRunFixture<4> {
 protected:
  void SetUp() override {
    TWorkRunFixture<4>::SetUp();
    Job.Build(kWidth, kRows);
    Job.Attach(gWorkThread, XOptions);
    // The index of the last frame, which is also the number of the last action expected. Frame 0
    // is never expected as an action; the runs begin at frame 1.
    EndFrame = static_cast<int32_t>(Job.Frames().size()) - 1;
  }

  // The action the PC must send for frame i, without the resume flag.
  TActData Expected(int i, uint8_t& act) const {
    const std::vector<TFrame>& frames = Job.Frames();
    const TFrame& f = frames[static_cast<size_t>(i)];
    // Needs i >= 1: for 0 the unsigned index would wrap round and read outside the trace.
    const TFrame& prev = frames[static_cast<size_t>(i) - 1];
    TActData d;
    d.Frame = i;
    // The frame kind is used directly as the action code, so the FRM_ and ACT_ values must stay
    // equal for the kinds that are sent.
    act = static_cast<uint8_t>(f.kind);
    if (f.kind == FRM_LINE) {
      // A line carries the distance from the previous frame's position, while a move carries the
      // deltas stored in its own frame. Other kinds keep the default data apart from the frame
      // number.
      d.X = f.x - prev.x;
      d.Y = f.y - prev.y;
      d.Flags = (f.flags & FRF_FWD) ? AF_RIGHT : AF_LEFT;
      d.SetRowBytes(static_cast<uint16_t>(Job.PackedRow(i, NPreImp()).size()));
    } else if (f.kind == FRM_MOVE) {
      d.X = f.dx;
      d.Y = f.dy;
      d.Z = f.dz;
    }
    return d;
  }
  // Worked out from the current material and options, so a test must not change either between the
  // run and the comparison of its rows.
  int32_t NPreImp() const { return CalcNPreImp(gWorkThread.WorkLyr->Material, XOptions); }

  // The actions the controller took that were not ACT_NULL.
  std::vector<TSimAction> Taken() const {
    std::vector<TSimAction> out;
    for (const TSimAction& a : Sim.WorkSnapshot().Actions)
      if (a.Act != ACT_NULL) out.push_back(a);
    return out;
  }
  // The frame numbers of those actions, in order.
  std::vector<int32_t> FramesTaken() const {
    std::vector<int32_t> out;
    for (const TSimAction& a : Taken()) out.push_back(a.Data.Frame);
    return out;
  }
  // Both ends are included, and the result is empty when first is greater than last.
  std::vector<int32_t> Range(int32_t first, int32_t last) const {
    std::vector<int32_t> out;
    for (int32_t f = first; f <= last; ++f) out.push_back(f);
    return out;
  }
  // Checks every action taken against the trace: code, data (flags beyond the resume flag
  // too) and the row bytes.
  void ExpectActionsMatchTheTrace() const {
    for (const TSimAction& a : Taken()) {
      uint8_t act = 0;
      TActData want = Expected(a.Data.Frame, act);
      // The resume flag is copied from the action itself, so this check accepts it on any frame;
      // the pause test checks where it belongs. A difference in any other flag still fails.
      want.Flags |= a.Data.Flags & AF_RESUME;
      EXPECT_EQ(a.Act, act) << "frame " << a.Data.Frame;
      EXPECT_EQ(a.Data, want) << "frame " << a.Data.Frame;
      if (act == ACT_LINE) {
        EXPECT_EQ(a.Row, Job.PackedRow(a.Data.Frame, NPreImp())) << "frame " << a.Data.Frame;
      } else {
        EXPECT_TRUE(a.Row.empty()) << "frame " << a.Data.Frame;
      }
    }
  }
  // Starts the engraving and waits for its end; the test's dialog player answers link errors.
  int RunToEnd() {
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns int.
    EXPECT_TRUE(StartWorkThread(MCMD_ENGRAVE));
    WaitEnd();
    return gWorkThread.Results.MCmdExitCode;
  }
  int32_t WFrame() {
    std::lock_guard lock(gWorkThread.WorkLock);
    return gWorkThread.Loop.WFrame;
  }

  int32_t EndFrame = 0;
};

TEST_F(RasterRunTest, EveryRowArrivesAsTheRowBuilderPacksItOnceAndInOrder) {
  Sim.StartRasterRun();
  ASSERT_EQ(Run(MCMD_ENGRAVE), EXIT_DONE);
  EXPECT_EQ(FramesTaken(), Range(1, EndFrame));
  ExpectActionsMatchTheTrace();
  ASSERT_FALSE(Taken().empty());
  EXPECT_EQ(Taken().back().Act, ACT_STOP);

  // The controller asked for each frame after the one it took.
  const std::vector<TSimAction> all = Sim.WorkSnapshot().Actions;
  // ACT_NULL answers are included here, so an idle answer in the middle of an undisturbed run
  // would also break the chain.
  for (size_t i = 1; i < all.size(); ++i) EXPECT_EQ(all[i].WFrameCur, all[i - 1].Data.Frame);

  int impacts = 0;
  int pixels = 0;
  for (const TSimAction& a : Taken()) {
    // An impact is a row byte that is not zero, whatever its value.
    impacts += static_cast<int>(std::count_if(a.Row.begin(), a.Row.end(), [](uint8_t b) { return b; }));
    if (a.Act == ACT_LINE) pixels += kWidth;
  }
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  // One past the last frame: the stop action was sent too, and WFrame moved on after it.
  EXPECT_EQ(w.Loop.WFrame, EndFrame + 1);
  EXPECT_EQ(w.Loop.ImpactsCount, impacts);
  EXPECT_GT(impacts, 0);
  EXPECT_EQ(w.Loop.MxPixBufOrig, pixels);
  EXPECT_GT(w.Loop.MxPixBufPacked, 0);
  EXPECT_FALSE(w.Link.IsFirstRequest);
  EXPECT_EQ(w.PauseBlock, TPauseBlock{});
}

TEST_F(RasterRunTest, APausedJobOffersNothingKeepsItsFrameAndResumesWhereItStopped) {
  StartLog();
  constexpr int32_t kPauseAfter = 5;
  TSimFrameFaults faults;
  faults.PauseAfter = kPauseAfter;
  Sim.StartRasterRun(faults);
  TRsErrDialogPlayer user(true);
  ASSERT_TRUE(StartWorkThread(MCMD_ENGRAVE));
  const auto nulls = [this] {
    int n = 0;
    for (const TSimAction& a : Sim.WorkSnapshot().Actions) n += a.Act == ACT_NULL;
    return n;
  };
  // Three empty answers show that the pause holds over repeated requests. More may arrive before
  // the lock is taken, so later checks do not rely on their number.
  ASSERT_TRUE(WaitFor([&] { return nulls() >= 3; }));
  {
    TWorkThread& w = gWorkThread;
    std::lock_guard lock(w.WorkLock);
    EXPECT_EQ(w.Loop.WFrame, kPauseAfter + 1) << "kept while paused";
    EXPECT_EQ(w.PauseBlock.MxPauseFlag, 1);
    EXPECT_EQ(w.PauseBlock.RasterPause, 1);
    EXPECT_EQ(w.PauseBlock.StateEventMask, 0x10);
    // The user resumes.
    w.PauseBlock.MxResumeFlag = 1;
  }
  WaitEnd();
  EXPECT_EQ(user.Shown(), 0) << "link error";
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);

  EXPECT_EQ(FramesTaken(), Range(1, EndFrame)) << "nothing skipped or sent twice";
  ExpectActionsMatchTheTrace();
  const std::vector<TSimAction> all = Sim.WorkSnapshot().Actions;
  size_t firstAfter = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].Act == ACT_NULL) {
      // While paused, the controller goes on reporting frame 5 as its last one.
      EXPECT_EQ(all[i].WFrameCur, kPauseAfter);
      // Ends as the index after the last empty answer. With frames 1 to 5 at indexes 0 to 4 and
      // three empty answers at 5 to 7, it is 8.
      firstAfter = i + 1;
    }
  }
  // Stops the test here if nothing followed the pause, since all[firstAfter] is read below.
  ASSERT_LT(firstAfter, all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    const bool resume = (all[i].Data.Flags & AF_RESUME) != 0;
    // Exactly one action may carry the resume flag, the first after the pause; an empty answer
    // must not carry it either.
    EXPECT_EQ(resume, i == firstAfter) << "action " << i << ", frame " << all[i].Data.Frame;
  }
  EXPECT_EQ(all[firstAfter].Data.Frame, kPauseAfter + 1);
  EXPECT_EQ(gWorkThread.PauseBlock, TPauseBlock{}) << "cleared after the resume";
  EXPECT_NE(LogText().find("MxPauseFlag = 1 (PauseResumeKey=0x00, IsVecChDir=0, StateEventMask=0x10)\n"),
            std::string::npos);
}

TEST_F(RasterRunTest, AFrameAskedForAgainOrTwoBehindIsSentAgainAndLogged) {
  const struct {
    const char* What;
    TSimFrameFaults Faults;
    std::vector<int32_t> Resent;
    const char* Lines;
  } cases[] = {
      {"asked again", {.RepeatAfter = 4}, {4},
       "Different frames: WFrames.wframe_cur=4, WFrame=5, delta=1\n"},
      {"two behind", {.LagAfter = 7, .LagFrames = 2}, {6, 7},
       "Different frames: WFrames.wframe_cur=6, WFrame=8, delta=2\n"},
  };
  StartLog();
  for (const auto& c : cases) {
    // Attached again for each case, since the previous run left WFrame past the last frame.
    Job.Attach(gWorkThread, XOptions);
    Sim.StartRasterRun(c.Faults);
    ASSERT_EQ(Run(MCMD_ENGRAVE), EXIT_DONE) << c.What;
    // The last frame sent again is also the last one sent before the fault. For the lag case it is
    // 7, so the expected order is 1 to 7, then 6 and 7 again, then 8 to the end.
    const int32_t at = c.Resent.back();
    std::vector<int32_t> want = Range(1, at);
    want.insert(want.end(), c.Resent.begin(), c.Resent.end());
    const std::vector<int32_t> rest = Range(at + 1, EndFrame);
    want.insert(want.end(), rest.begin(), rest.end());
    EXPECT_EQ(FramesTaken(), want) << c.What;
    ExpectActionsMatchTheTrace();
    // The log is started once for both cases, but their lines name different frames, so a line
    // from the first case cannot satisfy the second.
    const std::string log = LogText();
    EXPECT_NE(log.find(c.Lines), std::string::npos) << c.What << "\n" << log;
    const std::string corrected =
        "WFrame corrected from " + std::to_string(at + 1) + " to " + std::to_string(c.Resent[0]) + "\n";
    EXPECT_NE(log.find(corrected), std::string::npos) << c.What << "\n" << log;
  }
}

TEST_F(RasterRunTest, AControllerThreeFramesBehindIsAProtocolError) {
  StartLog();
  TSimFrameFaults faults;
  faults.LagAfter = 7;
  // One more than the largest lag that is corrected: 8 - 5 = 3 is refused, where 8 - 6 = 2 in the
  // test above is answered by sending the frames again.
  faults.LagFrames = 3;
  Sim.StartRasterRun(faults);
  TRsErrDialogPlayer user(true);
  EXPECT_EQ(RunToEnd(), EXIT_RSERR);
  EXPECT_GE(user.Shown(), 1);
  EXPECT_EQ(WFrame(), 8) << "not moved by the failed exchange";
  // Frames 5 to 7 are not sent a second time.
  EXPECT_EQ(FramesTaken(), Range(1, 7));
  const std::string log = LogText();
  EXPECT_NE(log.find("Different frames: WFrames.wframe_cur=5, WFrame=8, delta=3\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("WFrame corrected"), std::string::npos) << log;
  EXPECT_NE(log.find("RS error: "), std::string::npos) << log;
}

TEST_F(RasterRunTest, AControllerThatStopsInTheMiddleEndsTheJobWhereItStood) {
  constexpr int32_t kAt = 9;
  const struct {
    const char* What;
    TSimFrameFaults Faults;
    int Exit;
  } cases[] = {
      {"error word", {.StopAfter = kAt}, EXIT_ERROR},
      {"reset", {.ResetAfter = kAt}, EXIT_MXRESET},
      {"silent", {.SilentAfter = kAt}, EXIT_RSERR},
      {"cable pulled", {.PullCableAfter = kAt}, EXIT_RSERR},
  };
  // Set once for all cases, though only the error-word case checks that they reach the results.
  Sim.With([](TSimModel& m) {
    m.EndErr = OE_ENDSW;
    m.EndDetail = 4;
  });
  for (const auto& c : cases) {
    Job.Attach(gWorkThread, XOptions);
    Sim.StartRasterRun(c.Faults);
    // A new player for each case, so that Shown() counts this case's dialogs alone.
    TRsErrDialogPlayer user(true);
    EXPECT_EQ(RunToEnd(), c.Exit) << c.What;
    // The dialog belongs to link failures only: an error word or a reset ends the job without it.
    EXPECT_EQ(user.Shown() > 0, c.Exit == EXIT_RSERR) << c.What;
    EXPECT_EQ(WFrame(), kAt + 1) << c.What << ": where the job resumes";
    EXPECT_EQ(FramesTaken(), Range(1, kAt)) << c.What;
    ExpectActionsMatchTheTrace();
    if (c.Exit == EXIT_ERROR) {
      EXPECT_EQ(gWorkThread.Results.HubErr, OE_ENDSW);
      EXPECT_EQ(gWorkThread.Results.HubErrDetail, 4);
    }
    // The controller is ready again for the next case.
    ASSERT_TRUE(Sim.WaitIdle());
    // The silent case would otherwise leave the controller mute, and the next run could not talk
    // to it.
    Sim.With([](TSimModel& m) {
      m.Silent = false;
      m.HubState = HS_READY;
    });
  }
}

}  // namespace
