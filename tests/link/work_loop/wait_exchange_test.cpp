// The GET of a controller that waits for data, one exchange at a time against the simulated
// controller: the request read and checked, the action by frame, the pause handshake, and
// requests that come malformed.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "common/files/le_bytes.h"
#include "link/mx_sim_fixture.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/work_loop/wait_exchange.h"
#include "link/work_state/work_offsets.h"
#include "sim/sim_work_controller.h"
#include "support/raster_job.h"
#include "trace/trace_kinds.h"

namespace {

// The trace: 0 start, then move and line per row (1..6), 7 the end.
constexpr int kWaitWidth = 16;
// Three rows give eight frames, 0 to 7, with moves at 1, 3, 5 and lines at 2, 4, 6. Tests that put
// in a frame number of their own count on this layout.
constexpr int kWaitRows = 3;
// The middle of the trace: a correction by two either way lands on frame 1 or 5, both inside it
// and both moves.
constexpr int32_t kFrom = 3;  // a move

// Ties a small raster job, the global work thread and the simulated controller together, so that
// one Get() runs one whole exchange. The PC's side is then read from gWorkThread, the controller's
// side from the actions the simulator recorded.
class WaitExchangeTest : public TMxSimFixture<8, TSimWorkController> {
 protected:
  void SetUp() override {
    TMxSimFixture<8, TSimWorkController>::SetUp();
    Job.Build(kWaitWidth, kWaitRows);
    TWorkThread& w = gWorkThread;
    Job.Attach(w, w.Opt);
    w.Command.MCmd = MCMD_ENGRAVE;
    // Must hold a full line of the job; ALineLongerThanTheRowBufferIsRefused shrinks it to show
    // the refusal.
    w.Blocks.RowBuf.assign(ROW_BUF_SIZE_K, 0);
    w.Blocks.RowLink.Layer = &Job.Layer;
    // The first request of a command skips the check of the frame numbers, so with true here a
    // wrong frame would go unnoticed in the tests that count on the check.
    w.Link.IsFirstRequest = false;
    // A link error gives up at once instead of asking the user.
    w.Flags.StopWorkFlag = true;
    TMCmdBytes block{};
    // The command code sits little-endian at byte 4 of the block and has to agree with
    // Command.MCmd above, so that both sides are on the same command.
    PutLe32(block.data() + 4, MCMD_ENGRAVE);
    Sim.With([&block](TSimModel& m) {
      m.HubState = HS_WAIT;
      m.WorkPlan = {{HS_WAIT, 1000000}};
      m.CmdBlocks.push_back(block);
      // Three different values, none of them a coordinate the tests compute, so a status that
      // mixes up the axes or is not filled from the request shows.
      m.State.X = 7000;
      m.State.Y = 8000;
      m.State.Z = 900;
    });
    NewRequest();
  }

  // The PC is at frame kFrom and the controller's next request follows its last frame cur;
  // nothing is taken yet.
  void NewRequest(int32_t cur = kFrom - 1) {
    // A served request moves WFrame on by one, so a test that loops over cases has to set it back
    // before each.
    gWorkThread.Loop.WFrame = kFrom;
    // The controller asks for the frame after its last one: the default cur of 2 asks for 3, which
    // is kFrom and in step with the PC.
    Sim.WithWork([cur](TSimWorkModel& m) {
      m.WFrameCur = cur;
      m.Actions.clear();
    });
  }

  // One GET; the result of MxCmd.
  int Get() {
    const int ok = MxCmd(CMD_PC_GET);
    Settle();
    return ok;
  }
  // Returns a copy: a vector fetched earlier does not grow with later exchanges and has to be
  // fetched again. The list adds up until NewRequest() clears it.
  std::vector<TSimAction> Actions() { return Sim.WorkSnapshot().Actions; }
  // After a failed exchange: the link sound again and the give-up cleared.
  void Recover() {
    RecoverRsError(false);
    gWorkThread.Handshake.RsErrStopFlag = false;
  }

  // RowLink.Layer points into this member, so the job has to stay in place while the work thread
  // uses it.
  TRasterJob Job;
};

TEST_F(WaitExchangeTest, ASoundRequestGetsItsFrameAndMovesOn) {
  StartLog();
  TWorkThread& w = gWorkThread;
  ASSERT_EQ(Get(), 1);
  const std::vector<TSimAction> got = Actions();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Act, ACT_MOVE);
  EXPECT_EQ(got[0].Data.Frame, kFrom);
  // The loop already stands at the next frame, 4, while the status below keeps the frame just
  // served, 3.
  EXPECT_EQ(w.Loop.WFrame, kFrom + 1);
  EXPECT_EQ(w.WorkStatus.WFrame, kFrom);
  EXPECT_EQ(w.WorkStatus.State.X, 7000);
  EXPECT_EQ(w.WorkStatus.State.Z, 900);
  EXPECT_EQ(w.WorkStatus.HubState, HS_WAIT);
  const TCmdLogData& log = w.Loop.CmdLog;
  EXPECT_TRUE(log.HasAction);
  EXPECT_EQ(log.Act, ACT_MOVE);
  // Compares the log with what the controller decoded, so a difference between the logged and the
  // transmitted data shows.
  EXPECT_EQ(log.Data, got[0].Data);
  // The frame asked for and the frame served are logged apart; they agree here because nothing was
  // corrected.
  EXPECT_EQ(log.WFrameReq, kFrom);
  EXPECT_EQ(log.WFrame, kFrom);
  EXPECT_EQ(LogText().find("Different frames"), std::string::npos);
}

TEST_F(WaitExchangeTest, MalformedRequestsGiveALinkErrorAndChangeNothing) {
  const struct {
    const char* What;
    // How many bytes of the request are still sent; -1 sends it whole. WAIT_REQUEST_SIZE keeps all
    // the data and drops only the CRC behind it.
    int Truncate;
    bool SpoilCrc;
  } cases[] = {
      {"nothing after the state", 0, false},
      {"cut inside the frame words", 6, false},
      {"cut inside the state", 20, false},
      {"without its CRC", WAIT_REQUEST_SIZE, false},
      {"CRC spoilt", -1, true},
  };
  TWorkThread& w = gWorkThread;
  for (const auto& c : cases) {
    // Taken before the request is spoilt: a request that fails must not leave even a part of its
    // state in the status.
    const TWorkStatus before = w.WorkStatus;
    Sim.WithWork([&c](TSimWorkModel& m) {
      m.TruncateRequestTo = c.Truncate;
      m.SpoilRequestCrc = c.SpoilCrc;
    });
    EXPECT_EQ(Get(), 0) << c.What;
    EXPECT_FALSE(IsMxLinkSound()) << c.What;
    EXPECT_TRUE(w.Handshake.RsErrStopFlag) << c.What;
    EXPECT_EQ(w.Loop.WFrame, kFrom) << c.What;
    EXPECT_EQ(w.WorkStatus, before) << c.What;
    EXPECT_FALSE(w.Loop.CmdLog.HasAction) << c.What;
    EXPECT_TRUE(Actions().empty()) << c.What << ": nothing was sent";
    // Without this the next case would start with the link already in error and the stop flag set,
    // and its checks would hold without proving anything.
    Recover();
  }
  // The next sound request is served as if nothing had happened.
  ASSERT_EQ(Get(), 1);
  ASSERT_EQ(Actions().size(), 1u);
  EXPECT_EQ(Actions()[0].Data.Frame, kFrom);
}

// The check compares the frame asked for, cur + 1, with the PC's WFrame. A difference of 1 or 2
// moves WFrame to the controller's frame, either way; 3 is refused. Example: cur = 1 asks for 2
// against WFrame 3, so delta is 1 and frame 2 is sent. The logged wframe_cur is already the frame
// asked for, not the cur of the table.
TEST_F(WaitExchangeTest, TheControllersFrameIsCheckedAndCorrectedByUpToTwo) {
  const struct {
    const char* What;
    int32_t Cur;       // the controller's last frame
    bool First;        // the first request of the command
    bool Ok;
    int32_t Sent;      // the frame sent, -1 none
    const char* Line;       // logged, "" nothing
    const char* Corrected;  // logged next, "" nothing
  } cases[] = {
      {"in step", kFrom - 1, false, true, kFrom, "", ""},
      {"one behind", kFrom - 2, false, true, kFrom - 1,
       "Different frames: WFrames.wframe_cur=2, WFrame=3, delta=1\n",
       "WFrame corrected from 3 to 2\n"},
      {"two behind", kFrom - 3, false, true, kFrom - 2,
       "Different frames: WFrames.wframe_cur=1, WFrame=3, delta=2\n",
       "WFrame corrected from 3 to 1\n"},
      {"three behind", kFrom - 4, false, false, -1,
       "Different frames: WFrames.wframe_cur=0, WFrame=3, delta=3\n", ""},
      {"two ahead", kFrom + 1, false, true, kFrom + 2,
       "Different frames: WFrames.wframe_cur=5, WFrame=3, delta=2\n",
       "WFrame corrected from 3 to 5\n"},
      {"behind on the first request", kFrom - 4, true, true, kFrom, "", ""},
  };
  TWorkThread& w = gWorkThread;
  StartLog();
  for (const auto& c : cases) {
    // Set for each case, since a served request clears it.
    w.Link.IsFirstRequest = c.First;
    NewRequest(c.Cur);
    // The log runs on through all cases; only the text added from here belongs to this one, or a
    // message of an earlier case would satisfy the search.
    const size_t logFrom = LogText().size();
    EXPECT_EQ(Get(), c.Ok ? 1 : 0) << c.What;
    const std::string log = LogText().substr(logFrom);
    if (*c.Line) {
      EXPECT_NE(log.find(c.Line), std::string::npos) << c.What << "\n" << log;
    } else {
      EXPECT_EQ(log.find("Different frames"), std::string::npos) << c.What << "\n" << log;
    }
    if (*c.Corrected) {
      EXPECT_NE(log.find(c.Corrected), std::string::npos) << c.What << "\n" << log;
    } else {
      EXPECT_EQ(log.find("WFrame corrected"), std::string::npos) << c.What << "\n" << log;
    }
    const std::vector<TSimAction> got = Actions();
    if (!c.Ok) {
      EXPECT_TRUE(got.empty()) << c.What;
      // A refused request leaves WFrame alone, so the PC does not lose its place.
      EXPECT_EQ(w.Loop.WFrame, kFrom) << c.What;
      Recover();
      continue;
    }
    ASSERT_EQ(got.size(), 1u) << c.What;
    EXPECT_EQ(got[0].Data.Frame, c.Sent) << c.What;
    EXPECT_EQ(w.Loop.WFrame, c.Sent + 1) << c.What;
    EXPECT_FALSE(w.Link.IsFirstRequest) << c.What;
    // After a correction the position comes from the trace, not from the 7000 and 8000 the
    // controller reported.
    if (c.Sent != kFrom) {
      // The status shows where the corrected frame lies.
      const TFrame& f = Job.Frames()[static_cast<size_t>(c.Sent)];
      EXPECT_EQ(w.WorkStatus.State.X, f.x) << c.What;
      EXPECT_EQ(w.WorkStatus.State.Y, f.y) << c.What;
    }
  }
}

// Being within two frames is not enough, the frame must also exist. With the last frame 7 the
// controller asks for 9: delta 2 would be corrected, but the trace has no frame 9, so WFrame stays
// at 7. The second half has both sides agree on frame 8, so no correction is tried and the fetch
// of the frame itself fails.
TEST_F(WaitExchangeTest, ACorrectionToAFrameOutsideTheTraceIsAProtocolError) {
  StartLog();
  TWorkThread& w = gWorkThread;
  const int32_t last = static_cast<int32_t>(Job.Frames().size()) - 1;
  w.Loop.WFrame = last;
  Sim.WithWork([last](TSimWorkModel& m) { m.WFrameCur = last + 1; });  // asks for last + 2
  EXPECT_EQ(Get(), 0);
  EXPECT_EQ(w.Loop.WFrame, last);
  EXPECT_TRUE(Actions().empty());
  EXPECT_NE(LogText().find("ProcessWaitData() error RS_BADFUNC: AfGetFrameCoords() returned FALSE\n"),
            std::string::npos);
  Recover();
  // A frame the trace does not hold is refused the same way.
  w.Loop.WFrame = last + 1;
  Sim.WithWork([last](TSimWorkModel& m) { m.WFrameCur = last; });
  EXPECT_EQ(Get(), 0);
  EXPECT_NE(LogText().find("ProcessWaitData() error RS_BADFUNC: af.GetFrame() returned FALSE\n"),
            std::string::npos);
}

// Follows the pause through four requests: the one that brings the event, one while paused, one
// that resumes and one after it. Only the last two get a frame.
TEST_F(WaitExchangeTest, APausedJobOffersNothingUntilTheResume) {
  StartLog();
  TWorkThread& w = gWorkThread;
  Sim.WithWork([](TSimWorkModel& m) { m.PauseEventDue = true; });
  ASSERT_EQ(Get(), 1);
  // Compared as a whole, so it also demands that the fields not set here, the resume flag among
  // them, are zero.
  TPauseBlock paused;
  paused.MxPauseFlag = 1;
  paused.RasterPause = 1;
  paused.StateEventMask = 0x10;
  EXPECT_EQ(w.PauseBlock, paused);
  EXPECT_NE(LogText().find("MxPauseFlag = 1 (PauseResumeKey=0x00, IsVecChDir=0, StateEventMask=0x10)\n"),
            std::string::npos);
  // Still paused: nothing again, the frame kept.
  ASSERT_EQ(Get(), 1);
  std::vector<TSimAction> got = Actions();
  ASSERT_EQ(got.size(), 2u);
  for (const TSimAction& a : got) {
    EXPECT_EQ(a.Act, ACT_NULL);
    // An empty action does not advance the controller's frame, so it goes on asking for kFrom and
    // no frame is skipped by the pause.
    EXPECT_EQ(a.WFrameCur, kFrom - 1);
  }
  EXPECT_EQ(w.Loop.WFrame, kFrom);
  EXPECT_EQ(w.PauseBlock, paused);

  // The test gives the resume itself; the exchange only reads the flag, marks the next action with
  // AF_RESUME and clears the whole block.
  w.PauseBlock.MxResumeFlag = 1;
  ASSERT_EQ(Get(), 1);
  got = Actions();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2].Act, ACT_MOVE);
  EXPECT_EQ(got[2].Data.Frame, kFrom);
  EXPECT_EQ(got[2].Data.Flags & AF_RESUME, AF_RESUME);
  EXPECT_EQ(w.PauseBlock, TPauseBlock{});
  EXPECT_EQ(w.Loop.WFrame, kFrom + 1);
  // Afterwards no resume flag.
  ASSERT_EQ(Get(), 1);
  EXPECT_EQ(Actions()[3].Data.Flags & AF_RESUME, 0u);
}

TEST_F(WaitExchangeTest, AResumeAskedAtTheMachineResumesAtOnce) {
  StartLog();
  TWorkThread& w = gWorkThread;
  // The 0x4000 bit of the word is the key seen in the log below. No pause came before, so the
  // resume is set and used up within one exchange: the pause block is empty again afterwards and
  // only the log line tells of it.
  Sim.WithWork([](TSimWorkModel& m) { m.RequestWord = static_cast<int32_t>(0xFFFF4020u); });
  ASSERT_EQ(Get(), 1);
  const std::vector<TSimAction> got = Actions();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Data.Frame, kFrom);
  EXPECT_EQ(got[0].Data.Flags & AF_RESUME, AF_RESUME);
  EXPECT_EQ(w.PauseBlock, TPauseBlock{});
  EXPECT_NE(LogText().find("MxResumeFlag = 1 (PauseResumeKey=0x4000, IsVecChDir=0, StateEventMask=0x00)\n"),
            std::string::npos)
      << LogText();
}

TEST_F(WaitExchangeTest, AReliefBaseInTheRequestIsKeptAndTakenOutOfTheState) {
  StartLog();
  Sim.With([](TSimModel& m) {
    m.State.Flags |= M_RIBASE;
    // With M_RIBASE set, W4 carries the base. It moves to Command.RiBaseW and the status gets 0 in
    // its place, so the value must turn up in one of the two only.
    m.State.W4 = 4321;
  });
  ASSERT_EQ(Get(), 1);
  TWorkThread& w = gWorkThread;
  EXPECT_EQ(w.Command.RiBaseW, 4321);
  EXPECT_EQ(w.WorkStatus.State.W4, 0);
  EXPECT_NE(LogText().find("M_RIBASE=1, RiBaseW=4321\n"), std::string::npos);
}

TEST_F(WaitExchangeTest, FrameFlagsBecomeActionFlags) {
  TWorkThread& w = gWorkThread;
  // A copy, used as the pattern for every case, so what one case writes into frame kFrom does not
  // reach the next.
  const TFrame line = Job.Frames()[2];
  // 0x7F0 sets seven frame bits at once, for the seven action flags expected; 0x8 has cases of its
  // own because it applies to moves and lines alike. A line gets AF_RIGHT with FRF_FWD and AF_LEFT
  // without it. With AmpRaster 1, row 2 is marked as interlaced and row 1 is not.
  const struct {
    const char* What;
    int16_t Kind;
    uint16_t Flags;
    int32_t Row;  // lines: the picture row (the dz word)
    int Mode;
    int Trace;
    int32_t AmpRaster;
    uint32_t Want;
    int32_t WantY;
  } cases[] = {
      {"move flags", FRM_MOVE, 0x7F0, 0, MD_ENGRAVE, TR_BMP, 0,
       AF_ZOFF | AF_MOVEOUTSW | AF_CLRABS | AF_ESW_NOERR | AF_RETUNIDIR | AF_MOVEXFIRST | AF_ZBASE,
       7},
      {"level control of a move", FRM_MOVE, 0x8, 0, MD_ENGRAVE, TR_BMP, 0, AF_ZCTL, 7},
      {"a scan-grid move in milling runs up", FRM_MOVE, 0, 0, MD_MILL, TR_SGRID, 0, 0, -7},
      {"interlaced even row", FRM_LINE, FRF_FWD, 2, MD_ENGRAVE, TR_BMP, 1, AF_RIGHT | AF_MGINTERLACE,
       0},
      {"interlaced odd row", FRM_LINE, 0, 1, MD_ENGRAVE, TR_BMP, 1, AF_LEFT, 0},
      {"level control of a line", FRM_LINE, FRF_FWD | 0x8, 0, MD_ENGRAVE, TR_BMP, 0,
       AF_RIGHT | AF_ZCTL, 0},
  };
  for (const auto& c : cases) {
    TFrame f = line;
    f.kind = c.Kind;
    f.flags = c.Flags;
    if (c.Kind == FRM_MOVE) {
      f.dx = 8;
      f.dy = 7;
      f.dz = -3;
    } else {
      f.l = {0, kWaitWidth, c.Row};
    }
    Job.SetFrame(kFrom, f);
    w.Opt.Mode = c.Mode;
    w.Command.TaskTraceId = c.Trace;
    w.WorkLyr->Material.AmpRaster = c.AmpRaster;
    NewRequest();
    ASSERT_EQ(Get(), 1) << c.What;
    const std::vector<TSimAction> got = Actions();
    ASSERT_EQ(got.size(), 1u) << c.What;
    // Checked for equality, so a flag too many fails as well as a missing one.
    EXPECT_EQ(got[0].Data.Flags, c.Want) << c.What;
    if (c.Kind == FRM_MOVE) {
      EXPECT_EQ(got[0].Data.X, 8) << c.What;
      EXPECT_EQ(got[0].Data.Y, c.WantY) << c.What;
      EXPECT_EQ(got[0].Data.Z, -3) << c.What;
    }
  }
}

TEST_F(WaitExchangeTest, AnOddXOnACoarserToolGridIsSnapped) {
  StartLog();
  TWorkThread& w = gWorkThread;
  // The tool's X divider is two codes below the machine's: x moves in steps of 4.
  w.Opt.HStep = 0x0003;
  // The codes differ by 3 - 1 = 2, the GetD_FS value in the log, and 1 << 2 gives the grid of 4.
  // An x of 5 becomes 4; the move is still sent and the snap only logged.
  w.Opt.HStepImpact = 0x0001;
  w.Opt.IsLaserEngrave = 0;
  TFrame move = Job.Frames()[kFrom];
  move.dx = 5;
  Job.SetFrame(kFrom, move);
  ASSERT_EQ(Get(), 1);
  ASSERT_EQ(Actions().size(), 1u);
  EXPECT_EQ(Actions()[0].Data.X, 4);
  EXPECT_NE(LogText().find("Fast step error (odd coords), GetD_FS(X_CH)=2: ActData {frame=3, x=4, z=0}\n"),
            std::string::npos)
      << LogText();
}

TEST_F(WaitExchangeTest, ALineLongerThanTheRowBufferIsRefused) {
  TWorkThread& w = gWorkThread;
  w.Loop.WFrame = 2;  // a line of kWaitWidth pixels
  Sim.WithWork([](TSimWorkModel& m) { m.WFrameCur = 1; });
  // One entry short of the line. The frames are in step, 1 + 1 = 2, so the refusal comes from the
  // buffer and not from the frame check.
  w.Blocks.RowBuf.assign(kWaitWidth - 1, 0);
  EXPECT_EQ(Get(), 0);
  EXPECT_TRUE(Actions().empty());
  EXPECT_EQ(w.Loop.WFrame, 2);
}

// The pause point, by work mode and trace.
TEST(PausePoint, IsMeasuredFromTheWorkpieceAndTheJobsOrigins) {
  TWorkThread& w = gWorkThread;
  // This test runs without the fixture, so it resets the global work thread itself and puts the
  // offsets back at the end; otherwise they would leak into later tests.
  w.Reset();
  const TWorkOffsets savedOffsets = gWorkOffsets;
  gWorkOffsets.PtImgSteps = {100, 200};
  gWorkOffsets.PtWpzSteps = {10, 20};
  TWaitRequest r;
  r.WFrameCur = 41;
  r.State.X = 1000;
  r.State.Y = 2000;
  r.State.Z = 300;
  // Raster: x = 1000 - 1 - (100 - 10) = 909, y = 2000 - 2 - (200 - 20) = 1818, z = 300 - 3 = 297.
  // A contour takes off WZero alone. A vector layer starts from the raster values and the trace
  // origin: 909 - 50 = 859 and, with y reversed, 5000 - 1818 = 3182. On the prescan z is 300 - 40
  // - 7 = 253, without WZero. Milling takes off WZero and turns the sign of y.
  const struct {
    const char* What;
    int Mode;
    int Trace;
    bool VecLayer;
    bool VecWork;
    int ZCtlMode;
    int32_t X, Y, Z;
    int32_t SpindleM, VecStart;
  } cases[] = {
      {"raster engraving", MD_ENGRAVE, TR_BMP, false, false, 0, 909, 1818, 297, 0, 0},
      {"contour", MD_ENGRAVE, TR_CONT, false, false, 0, 999, 1998, 297, 0, 0},
      {"vector layer", MD_ENGRAVE, TR_VEC, true, true, 0, 859, 3182, 297, 0, 0},
      {"vector layer on the prescan", MD_ENGRAVE, TR_VEC, true, true, 1, 859, 3182, 253, 0, 0},
      {"milling", MD_MILL, TR_VEC, false, true, 0, 999, -1998, 297, 0x43, 41},
      {"milling a contour", MD_MILL, TR_CONT, false, false, 0, 999, -1998, 297, 0, 0},
  };
  for (const auto& c : cases) {
    // Needed for each case: the milling case sets VecStartIndex to 41, and the contour after it
    // must find 0 to show that it does not set it.
    w.Reset();
    w.Opt.Mode = c.Mode;
    w.Opt.ZCtlMode = c.ZCtlMode;
    w.Command.TaskTraceId = c.Trace;
    w.Command.WorkTraceId = c.Trace;
    w.Command.IsVecWork = c.VecWork;
    w.Command.ZTchBase = 40;
    w.Command.ZTchBasePScan = 7;
    w.Task.WZero = {1, 2, 3};
    w.Task.VecTraceOrgX = 50;
    w.Task.VecTraceOrgY = 5000;
    // The spindle code is the low word, 0x43; the high word, 0x1F4, is the 500 ms. Only vector
    // milling takes the code over, together with F as the speed.
    w.CmdBlock.AP = 0x01F40043;  // spindle M03, 500 ms
    w.CmdBlock.F = 12000;
    TWorkLayer layer;
    layer.IsVector = c.VecLayer;
    w.WorkLyr = layer;
    TVectorCtl vc;
    SetPausePoint(r, vc);
    EXPECT_EQ(vc.ResumeFrame, 41) << c.What;
    EXPECT_EQ(vc.PauseX, c.X) << c.What;
    EXPECT_EQ(vc.PauseY, c.Y) << c.What;
    EXPECT_EQ(vc.PauseZ, c.Z) << c.What;
    EXPECT_EQ(vc.SpindleM, c.SpindleM) << c.What;
    EXPECT_EQ(vc.SpindleS, c.SpindleM ? 12000 : 0) << c.What;
    EXPECT_EQ(w.Loop.VecStartIndex, c.VecStart) << c.What;
  }
  gWorkOffsets = savedOffsets;
  w.Reset();
}

}  // namespace
