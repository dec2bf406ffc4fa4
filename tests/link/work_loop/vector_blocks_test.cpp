// The vector blocks of the waiting state, byte for byte through the COM link to a scripted
// controller: where a block starts, how many entries it takes, the lead-in and the rest of the
// paused move of a resumed job, the contour run either way, and what the worker keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/seams/null/core/null_toolpath_services.h"
#include "link/exchange/mx_protocol.h"
#include "link/work_loop/vector_blocks.h"
#include "link/work_loop/vector_entries.h"
#include "link/work_loop_fixture.h"
#include "link/work_state/work_offsets.h"
#include "support/fake_main_frame.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

constexpr int16_t CMD = VEC_CMD_DZ;

TToolpathCmd Move(int16_t dx, int16_t dy, int16_t dz = 0, int32_t x = 0, int32_t y = 0,
                  int32_t z = 0, int32_t penUp = 0, int16_t surf = 0) {
  TToolpathCmd c;
  c.Dx = dx;
  c.Dy = dy;
  c.Dz = dz;
  c.SurfCorr = surf;
  c.X = x;
  c.Y = y;
  c.Z = z;
  c.PenUp = penUp;
  return c;
}
TToolpathCmd Command(uint8_t code, uint8_t arg, uint16_t value) {
  const TVecEntry e = MakeVecCmdEntry(code, arg, value);
  TToolpathCmd c;
  c.Dx = e.Dx;
  c.Dy = e.Dy;
  c.Dz = e.Dz;
  return c;
}
TVecEntry Entry(int16_t dx, int16_t dy, int16_t dz) { return {dx, dy, dz}; }

// A toolpath of the test's lines. A feed record's feed is (its value word + 1) x 10 + 3, so a
// block that copies the stored word instead of asking for the feed shows.
class TFakeToolpath final : public TNullToolpathServices {
 public:
  std::vector<TToolpathCmd> Lines;
  int FeedAt = 0;
  int FeedAtLine = -1;
  bool SurfApplied = false;

  int GetToolpathLineCount() override { return static_cast<int>(Lines.size()); }
  int GetToolpathCmdCount() override { return static_cast<int>(Lines.size()); }
  bool GetToolpathCmd(int i, TToolpathCmd& c) override {
    if (i < 0 || i >= static_cast<int>(Lines.size())) return false;
    c = Lines[static_cast<size_t>(i)];
    return true;
  }
  int GetToolpathFeedAt(int line) override {
    FeedAtLine = line;
    return FeedAt;
  }
  int GetToolpathCmdFeed(const TToolpathCmd& c) override {
    return (static_cast<uint16_t>(c.Dy) + 1) * 10 + 3;
  }
  void MakeSpindleCmd(int m, int speed, int16_t e[3]) override {
    e[0] = static_cast<int16_t>(0x53 | (m << 8));
    e[1] = static_cast<int16_t>(speed);
    e[2] = CMD;
  }
  bool IsToolpathPrimaryList() override { return !SurfApplied; }
};

// Lines 0..n-1: a feed command first, then moves of (i, -i, 0).
std::vector<TToolpathCmd> Path(int n) {
  std::vector<TToolpathCmd> lines{Command(254, 0, 50)};
  for (int i = 1; i < n; ++i)
    lines.push_back(Move(static_cast<int16_t>(i), static_cast<int16_t>(-i)));
  return lines;
}

class VectorBlockTest : public TWorkLoopFixture {
 protected:
  void SetUp() override {
    TWorkLoopFixture::SetUp();
    gWorkThread.Command.MCmd = MCMD_VECTOR;
    gWorkThread.Command.TaskTraceId = TR_VEC;
    gWorkThread.Command.IsVecWork = true;
  }
  void TearDown() override {
    gFrameSet.Lists[TR_CONT].Clear();
    gWorkOffsets = TWorkOffsets{};
    TWorkLoopFixture::TearDown();
  }
  // The controller takes an action code and, for ACT_VEC, a block.
  void ExpectVec() {
    Sim.ExpectBlock(1);
    Sim.SendAck();
    Sim.ExpectBlock(ACT_VEC_SIZE);
    Sim.SendAck();
  }
  // Runs the step; the action sent and the block the controller decoded.
  bool Run(TWaitLocals& l, uint8_t& act, TActVec& av) {
    const bool ok = ProcessWaitVector(l, act);
    const auto blocks = Blocks();
    if (!blocks.empty()) {
      EXPECT_EQ(blocks[0], TBytes{act});
    }
    if (blocks.size() >= 2) {
      EXPECT_EQ(blocks[1].size(), static_cast<size_t>(ACT_VEC_SIZE));
      av = DecodeActVec(blocks[1].data());
    }
    return ok;
  }
  TWaitLocals Request(int32_t start) {
    TWaitLocals l;
    l.Request.Request = start;
    return l;
  }
  // The contour's frames: a start, moves of the given deltas from (x0, y0) steps, an end.
  void SetContour(const std::vector<std::pair<int, int>>& moves, int x0, int y0) {
    TFrameList& list = gFrameSet.Lists[TR_CONT];
    list.Clear();
    list.kind = TR_CONT;
    list.feed = 10;
    list.InitArray();
    int i = 0, x = x0, y = y0;
    TFrame f{};
    f.kind = FRM_START;
    f.x = x;
    f.y = y;
    list.SetFrame(i++, f);
    for (const auto& [dx, dy] : moves) {
      f = TFrame{};
      f.kind = FRM_MOVE;
      x += dx;
      y += dy;
      f.x = x;
      f.y = y;
      f.dx = dx;
      f.dy = dy;
      list.SetFrame(i++, f);
    }
    f = TFrame{};
    f.kind = FRM_END;
    f.x = x;
    f.y = y;
    list.SetFrame(i, f);
  }

  TFakeToolpath Toolpath;
  TInstalledSeam<IToolpathServices> Installed{gToolpathServices, &Toolpath};
};

}  // namespace

TEST_F(VectorBlockTest, ASelectionEndsWithTheEndCommand) {
  Toolpath.Lines = Path(30);
  gWorkThread.Loop.MillEndFrame_Sel = 10;
  ExpectVec();
  TWaitLocals l = Request(5);
  uint8_t act = 0;
  TActVec av;
  ASSERT_TRUE(Run(l, act, av));
  EXPECT_EQ(act, ACT_VEC);
  TActVec want;
  want.StartFrame = 5;
  want.NVec = 7;
  want.Flags = AF_VECLAST;
  for (int i = 0; i < 6; ++i)
    want.V[static_cast<size_t>(i)] =
        Entry(static_cast<int16_t>(5 + i), static_cast<int16_t>(5 + i), 0);
  want.V[6] = MakeVecCmdEntry('^', 0, 0);
  EXPECT_EQ(av, want);
  EXPECT_EQ(l.WFrame, 5);
  const TCmdLogData& log = gWorkThread.Loop.CmdLog;
  EXPECT_TRUE(log.HasVec);
  EXPECT_EQ(log.VecStart, 5);
  EXPECT_EQ(log.VecFlags, AF_VECLAST);
  EXPECT_EQ(log.VecCount, 7);
}

TEST_F(VectorBlockTest, TheLastBlockIsMarked) {
  struct {
    int Lines;
    int Start;
    int NVec;
    uint8_t Flags;
  } cases[] = {
      {41, 20, 20, 0}, {41, 21, 20, AF_VECLAST}, {41, 40, 1, AF_VECLAST}, {5, 0, 5, AF_VECLAST}};
  for (const auto& c : cases) {
    Toolpath.Lines = Path(c.Lines);
    ExpectVec();
    TWaitLocals l = Request(c.Start);
    uint8_t act = 0;
    TActVec av;
    ASSERT_TRUE(Run(l, act, av)) << c.Start;
    EXPECT_EQ(av.StartFrame, c.Start);
    EXPECT_EQ(av.NVec, c.NVec) << c.Start;
    EXPECT_EQ(av.Flags, c.Flags) << c.Start;
    // Entries past nvec stay zero.
    for (size_t i = static_cast<size_t>(c.NVec); i < ACT_VEC_ENTRIES; ++i)
      EXPECT_EQ(av.V[i], TVecEntry{}) << c.Start;
    Restart();
  }
}

TEST_F(VectorBlockTest, LinesGoAsTheControllerTakesThem) {
  // Feed commands carry the feed in tens; moves point y the other way and, with the scanned
  // surface applied, add their surface correction to dz; other commands go as stored.
  Toolpath.Lines = {Command(254, 1, 70), Move(3, 4, 5, 0, 0, 0, 0, 2), Command(72, 0, 9)};
  for (bool surf : {false, true}) {
    Toolpath.SurfApplied = surf;
    ExpectVec();
    TWaitLocals l = Request(0);
    uint8_t act = 0;
    TActVec av;
    ASSERT_TRUE(Run(l, act, av));
    EXPECT_EQ(av.V[0], MakeVecCmdEntry(254, 1, 71));
    EXPECT_EQ(av.V[1], Entry(3, -4, surf ? 7 : 5));
    EXPECT_EQ(av.V[2], MakeVecCmdEntry(72, 0, 9));
    Restart();
  }
}

TEST_F(VectorBlockTest, TheHoldRequestKeepsTheResumeFrame) {
  // A job loaded for resuming (resume frame, no pause): the request 0xFFFF0000 asks for
  // nothing yet, any other request starts the block at the resume frame.
  Toolpath.Lines = Path(30);
  Sim.ExpectBlock(1);
  Sim.SendAck();
  TWaitLocals l = Request(static_cast<int32_t>(0xFFFF0000u));
  l.VecCtl.ResumeFrame = 12;
  l.WFrame = 3;
  uint8_t act = 0xEE;
  ASSERT_TRUE(ProcessWaitVector(l, act));
  EXPECT_EQ(act, ACT_NULL);
  EXPECT_EQ(Blocks(), std::vector<TBytes>{TBytes{ACT_NULL}});
  EXPECT_EQ(l.VecCtl.ResumeFrame, 12);
  EXPECT_EQ(l.WFrame, 3);
  EXPECT_TRUE(gWorkThread.Loop.CmdLog.HasVec);
  EXPECT_EQ(gWorkThread.Loop.CmdLog.VecStart, static_cast<int32_t>(0xFFFF0000u));
  Restart();

  // A paused job waits for the resume whatever the request.
  Sim.ExpectBlock(1);
  Sim.SendAck();
  l = Request(-1);
  l.VecCtl.ResumeFrame = 12;
  l.Pause.VecPause = 1;
  l.Pause.MxPauseFlag = 1;
  ASSERT_TRUE(ProcessWaitVector(l, act));
  EXPECT_EQ(act, ACT_NULL);
  EXPECT_EQ(l.VecCtl.ResumeFrame, 12);
  EXPECT_EQ(l.Pause.MxResumeFlag, 0);
  Restart();

  // Another request starts at the resume frame, with the lead-in of the resume.
  ExpectVec();
  l = Request(0);
  l.VecCtl.ResumeFrame = 12;
  TActVec av;
  ASSERT_TRUE(Run(l, act, av));
  EXPECT_EQ(act, ACT_VEC);
  EXPECT_EQ(av.StartFrame, 11);
  EXPECT_EQ(av.V[0].Dz, CMD);
  EXPECT_EQ(l.VecCtl.ResumeFrame, -1);
  EXPECT_EQ(l.WFrame, 12);
}

TEST_F(VectorBlockTest, APausedContourThatTurnsResumesAtOnce) {
  gWorkThread.Command.TaskTraceId = TR_CONT;
  Sim.ExpectBlock(1);
  Sim.SendAck();
  TWaitLocals l = Request(-1);
  l.Pause.VecPause = 1;
  l.Pause.IsVecChDir = 1;
  uint8_t act = 0;
  ASSERT_TRUE(ProcessWaitVector(l, act));
  EXPECT_EQ(act, ACT_NULL);
  EXPECT_EQ(l.Pause.MxResumeFlag, 1);
}

TEST_F(VectorBlockTest, AResumedMillingJobLeadsInAndFinishesThePausedMove) {
  TWorkThread& w = gWorkThread;
  w.Opt.Mode = MD_MILL;
  // Without a main frame the steps are 1600, 800 and 400 (1/16000 mm): 100, 50 and 25 um.
  Toolpath.Lines = Path(30);
  Toolpath.Lines[8] = Move(10, 20, -4, 1000, 2000, 500, -1);
  Toolpath.FeedAt = 1234;
  ExpectVec();
  TWaitLocals l = Request(-1);
  l.Pause = {1, 1, 0, 1, 0, 0, 0x10};
  l.VecCtl.ResumeFrame = 8;
  l.VecCtl.PauseX = 12;
  l.VecCtl.PauseY = -50;
  l.VecCtl.PauseZ = 7;
  l.VecCtl.SpindleM = 'C';
  l.VecCtl.SpindleS = 12000;
  l.VecCtl.GState.IsCoolant = true;
  uint8_t act = 0;
  TActVec av;
  ASSERT_TRUE(Run(l, act, av));
  EXPECT_EQ(Toolpath.FeedAtLine, 8);
  EXPECT_EQ(av.StartFrame, 5);  // three lead-in entries before line 8
  EXPECT_EQ(av.NVec, 20);
  EXPECT_EQ(av.Flags, AF_RESUME);
  EXPECT_EQ(av.V[0], MakeVecCmdEntry(254, 1, 123));
  EXPECT_EQ(av.V[1], Entry(static_cast<int16_t>(0x53 | ('C' << 8)), 12000, CMD));
  EXPECT_EQ(av.V[2], MakeVecCmdEntry(72, 0, 0));
  // dx = 10 + 1000/100 - 12; dy = -50 - 20 - 2000/50; dz = -4 + 500/25 - 7.
  EXPECT_EQ(av.V[3], Entry(8, -110, 9));
  EXPECT_EQ(av.V[4], Entry(9, 9, 0));
  EXPECT_EQ(av.V[19], Entry(24, 24, 0));
  // Sent: the job runs on from the resume frame, the pause is over.
  EXPECT_EQ(l.WFrame, 8);
  EXPECT_EQ(l.VecCtl.ResumeFrame, -1);
  EXPECT_EQ(l.Pause, TPauseBlock{});
}

TEST_F(VectorBlockTest, TheRestOfThePausedMoveRoundsHalfAwayFromZero) {
  struct {
    int32_t X;
    int16_t Want;
  } cases[] = {{50, 1}, {49, 0}, {-50, -1}, {-49, 0}, {150, 2}, {-150, -2}};
  for (const auto& c : cases) {
    Toolpath.Lines = {Move(0, 0, 0, c.X, 0, 0), Move(1, 1)};
    ExpectVec();
    TWaitLocals l = Request(-1);
    l.Pause = {1, 1, 0, 1, 0, 0, 0};
    l.VecCtl.ResumeFrame = 0;
    l.VecCtl.SpindleM = 'E';
    uint8_t act = 0;
    TActVec av;
    ASSERT_TRUE(Run(l, act, av));
    // Without milling and vector layer work the lead-in is the feed alone.
    EXPECT_EQ(av.StartFrame, 0);
    EXPECT_EQ(av.NVec, 3);
    EXPECT_EQ(av.V[1], Entry(c.Want, 0, 0)) << c.X;
    Restart();
  }
}

TEST_F(VectorBlockTest, ThePausedMoveCountsInTheMachinesStepsAndOnTheCylinder) {
  TOptionsGuard options;
  TFakeMainFrame frame;
  // Effective steps: X 4800 >> 1 = 2400 (150 um), Z 3200 >> 2 = 800 (50 um); Y 1600 (0.1 mm)
  // on a cylinder of 0.2 mm with 3600 steps a turn, where one step covers at most 255 arcs of
  // 0.1 mm x 2 pi / 3600, 0.0445 mm.
  XOptions.StepX = 4800;
  XOptions.StepY = 1600;
  XOptions.StepZ = 3200;
  XOptions.HStep = 0x201;
  XOptions.IsCylMode = 1;
  XOptions.YStepsRound = 3600;
  XOptions.CylDiam = 0.2;
  Toolpath.Lines = {Move(0, 0, 0, 3075, 1000, 1025), Move(1, 1)};
  ExpectVec();
  TWaitLocals l = Request(-1);
  l.Pause = {1, 1, 0, 1, 0, 0, 0};
  l.VecCtl.ResumeFrame = 0;
  l.VecCtl.SpindleM = 'E';
  uint8_t act = 0;
  TActVec av;
  ASSERT_TRUE(Run(l, act, av));
  // x 20.5 -> 21, y 22.47 -> 22, z 20.5 -> 21.
  EXPECT_EQ(av.V[1], Entry(21, -22, 21));
}

TEST_F(VectorBlockTest, AVectorLayerResumedInsideAFigure) {
  TWorkThread& w = gWorkThread;
  w.Command.IsVecLyrWork = true;
  w.CmdBlock.Flags = MC_VECTORSXY;
  Toolpath.Lines = Path(6);
  Toolpath.Lines[3] = Move(4, 4, 9, 0, 0, 1000, 0, 3);
  Toolpath.SurfApplied = true;
  Toolpath.FeedAt = 600;
  ExpectVec();
  TWaitLocals l = Request(-1);
  l.Pause = {1, 1, 0, 1, 0, 0, 0};
  l.VecCtl.ResumeFrame = 3;
  l.VecCtl.SpindleM = 'C';  // not a milling job: no spindle
  uint8_t act = 0;
  TActVec av;
  ASSERT_TRUE(Run(l, act, av));
  EXPECT_EQ(av.StartFrame, 1);
  EXPECT_EQ(av.NVec, 5);
  EXPECT_EQ(av.Flags, AF_VECLAST | AF_RESUME | AV_VECLYR_NOZCTL);
  EXPECT_EQ(av.V[0], MakeVecCmdEntry(254, 0, 60));
  EXPECT_EQ(av.V[1], MakeVecCmdEntry(253, 0, 0));
  // z stays out of the paused move with MC_VECTORSXY; the surface correction still counts.
  EXPECT_EQ(av.V[2], Entry(4, -4, 3));
  EXPECT_EQ(av.V[3], Entry(4, 4, 0));
  EXPECT_EQ(av.V[4], Entry(5, 5, 0));
}

TEST_F(VectorBlockTest, AContourRunsEitherWay) {
  TWorkThread& w = gWorkThread;
  w.Command.TaskTraceId = TR_CONT;
  w.Command.IsVecWork = false;
  SetContour({{10, 0}, {0, 20}, {-10, 0}}, 100, 200);
  struct {
    bool Back;
    bool Milling;
    std::vector<TVecEntry> Want;
    uint8_t Flags;
  } cases[] = {
      {false,
       false,
       {MakeVecCmdEntry(254, 0, 1000), Entry(10, 0, 0), Entry(0, 20, 0), Entry(-10, 0, 0),
        MakeVecCmdEntry('^', 0, 0)},
       AF_VECLAST},
      {true,
       false,
       {MakeVecCmdEntry('^', 0, 0), Entry(10, 0, 0), Entry(0, -20, 0), Entry(-10, 0, 0),
        MakeVecCmdEntry(254, 0, 1000)},
       AF_VECLAST | AF_VECDIRBACK},
      {false,
       true,
       {MakeVecCmdEntry(254, 0, 1000), Entry(10, 0, 0), Entry(0, -20, 0), Entry(-10, 0, 0),
        MakeVecCmdEntry('^', 0, 0)},
       AF_VECLAST},
  };
  for (const auto& c : cases) {
    w.Opt.Mode = c.Milling ? MD_MILL : MD_ENGRAVE;
    ExpectVec();
    TWaitLocals l = Request(0);
    l.VecCtl.IsVecBack = c.Back;
    uint8_t act = 0;
    TActVec av;
    ASSERT_TRUE(Run(l, act, av));
    EXPECT_EQ(av.NVec, 5);
    EXPECT_EQ(av.Flags, c.Flags);
    EXPECT_EQ(std::vector<TVecEntry>(av.V.begin(), av.V.begin() + 5), c.Want)
        << c.Back << c.Milling;
    EXPECT_EQ(l.VecCtl.IsVecBack, c.Back);
    Restart();
  }
}

TEST_F(VectorBlockTest, AContourTurnedAtThePause) {
  TWorkThread& w = gWorkThread;
  w.Command.TaskTraceId = TR_CONT;
  gWorkOffsets.PtWpzSteps = {5, 6};
  SetContour({{10, 0}, {0, 20}, {-10, 0}}, 100, 200);
  // Paused on frame 2 (the move up from (110, 200)) at (x 100, y 200) relative to the zero
  // point; the operator asks to go back. Five frames: frame 2 is frame 2 backwards as well.
  ExpectVec();
  TWaitLocals l = Request(-1);
  l.Pause = {1, 1, 0, 1, 0, 1, 0x20};
  l.VecCtl.ResumeFrame = 2;
  l.VecCtl.PauseX = 100;
  l.VecCtl.PauseY = 200;
  l.Status.State.W5 = 1;
  uint8_t act = 0;
  TActVec av;
  ASSERT_TRUE(Run(l, act, av));
  EXPECT_EQ(av.StartFrame, 2);
  EXPECT_EQ(av.NVec, 3);
  EXPECT_EQ(av.Flags, AF_VECLAST | AF_VECDIRBACK);
  // Backwards the move ends at its start (110, 200): 110 - 5 - 100, 200 - 6 - 200.
  EXPECT_EQ(av.V[0], Entry(5, -6, 0));
  EXPECT_EQ(av.V[1], Entry(-10, 0, 0));
  EXPECT_EQ(av.V[2], MakeVecCmdEntry(254, 0, 1000));
  EXPECT_TRUE(l.VecCtl.IsVecBack);
  EXPECT_EQ(l.Status.State.W5, 3);  // the controller's index counted from the other end
  EXPECT_EQ(l.Pause, TPauseBlock{});
}

TEST_F(VectorBlockTest, ABlockThatCannotBeBuiltIsProtocolError13) {
  struct {
    const char* What;
    int Lines;
    int Start;
    int Sel;
  } cases[] = {{"start at the end", 10, 10, -1},
               {"start past the selection", 30, 12, 10},
               {"selection past the lines", 8, 5, 10}};
  for (const auto& c : cases) {
    Toolpath.Lines = Path(c.Lines);
    gWorkThread.Loop.MillEndFrame_Sel = c.Sel;
    TWaitLocals l = Request(c.Start);
    const TWaitLocals before = l;
    uint8_t act = 0;
    EXPECT_FALSE(ProcessWaitVector(l, act)) << c.What;
    EXPECT_TRUE(Blocks().empty()) << c.What;
    EXPECT_EQ(Cfg.ErrWord, static_cast<uint32_t>(RS_WRONG_BYTE)) << c.What;
    EXPECT_EQ(l.WFrame, before.WFrame) << c.What;
    EXPECT_FALSE(gWorkThread.Loop.CmdLog.HasVec) << c.What;
    Restart();
  }
}

TEST_F(VectorBlockTest, AControllerThatDoesNotTakeTheBlockIsALinkError) {
  Toolpath.Lines = Path(30);
  struct {
    const char* What;
    bool AckCode;
    uint32_t Error;
  } cases[] = {{"no ack of the code", false, RS_TIMEOUT},
               {"no ack of the block", true, RS_TIMEOUT}};
  for (const auto& c : cases) {
    Sim.ExpectBlock(1);
    if (c.AckCode) {
      Sim.SendAck();
      Sim.ExpectBlock(ACT_VEC_SIZE);
    }
    TWaitLocals l = Request(4);
    l.Pause = {1, 1, 0, 1, 0, 0, 0};
    l.VecCtl.ResumeFrame = 4;
    const TWaitLocals before = l;
    uint8_t act = 0;
    EXPECT_FALSE(ProcessWaitVector(l, act)) << c.What;
    Settle();
    EXPECT_NE(Cfg.ErrWord & c.Error, 0u) << c.What;
    // Nothing of the block is kept: the next request repeats it.
    EXPECT_EQ(l.Pause, before.Pause) << c.What;
    EXPECT_EQ(l.VecCtl, before.VecCtl) << c.What;
    EXPECT_EQ(l.WFrame, before.WFrame) << c.What;
    Restart();
  }
}

TEST(VectorBlockText, TheLogShowsMovesAndCommands) {
  TActVec av;
  av.StartFrame = 5;
  av.NVec = 2;
  av.Flags = AF_VECLAST | AF_RESUME;
  av.V[0] = MakeVecCmdEntry(254, 1, 0xFFFF);
  av.V[1] = Entry(3, -4, 5);
  av.V[2] = Entry(9, 9, 9);  // past nvec: not shown
  EXPECT_EQ(FormatVecBlock(av, 8),
            "\nvctl.ResumeFrame = 8\nav.startframe = 5, av.nvec = 2, av.flags = 0x0014\n"
            "  av.v[ 0]: m=   254, b=     1, w=65535\n"
            "  av.v[ 1]: x=     3, y=    -4, z=    5\n");
}
