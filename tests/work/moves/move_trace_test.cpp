/*
 * Checks the frames that MakeMoveFrames makes from a move, a machine state and the zero point, and
 * that BuildMoveTrace puts them into the TR_MOVE list. A trace starts with a frame of kind 0 and
 * ends with one of kind 3; the kind 2 frames between them carry the deltas. REF puts the reference
 * drives first. A far enough move with a safe height and a known reference point is lifted,
 * crossed and lowered. Other moves take one frame, or two when they rise, Z before X and Y.
 */
#include "work/moves/move_trace.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "common/options/options_record.h"
#include "link/worker/work_thread.h"
#include "support/options_guard.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/moves/move_flags.h"

namespace {

// Without a main frame 1 mm is 10 steps in X and 20 in Y.
constexpr int32_t kMmX = 10;
constexpr int32_t kMmY = 20;
// The drive is far longer than the other distances here, yet 500 - 2000000000 still fits in 32
// bits.
constexpr int32_t kRun = 2000000000;

// X and Y are work coordinates. The first kind 2 frame keeps the starting point whatever its
// delta; each later one holds the point after its own delta, and the stop frame repeats the last.
// So a single move of (30, -40) stays at (400, 500), but as the second frame of a rising move it
// shows (430, 460).
struct TF {
  int16_t Kind;
  uint16_t Flags;
  int32_t Dx, Dy, Dz;
  int32_t X, Y;
};

// Without a safe height the move cannot be a lifted one, so the plain cases leave zsafe out.
TMovePos Move(uint32_t flags, int32_t x, int32_t y, int32_t z, int32_t zsafe = NO_ZSAFE) {
  TMovePos m;
  m.Flags = flags;
  m.x = x;
  m.y = y;
  m.z = z;
  m.zsafe = zsafe;
  return m;
}

TMxState At(int32_t x, int32_t y, int32_t z, uint32_t flags) {
  TMxState s;
  s.X = x;
  s.Y = y;
  s.Z = z;
  s.Flags = flags;
  return s;
}

void ExpectFrames(const std::vector<TFrame>& got, const std::vector<TF>& want) {
  // A wrong count ends this helper at once, so the loop cannot index past the shorter list; the
  // calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].kind, want[i].Kind);
    EXPECT_EQ(got[i].flags, want[i].Flags);
    EXPECT_EQ(got[i].dx, want[i].Dx);
    EXPECT_EQ(got[i].dy, want[i].Dy);
    EXPECT_EQ(got[i].dz, want[i].Dz);
    EXPECT_EQ(got[i].x, want[i].X);
    EXPECT_EQ(got[i].y, want[i].Y);
  }
}

const TWpz kZero{100, 200, -40};

TEST(MoveTraceTest, TheReferenceSequenceDrivesZUpThenYAndXBackAndPauses) {
  // The machine stands at (500, 700): the first move starts at (400, 500) in work coordinates.
  const auto frames = MakeMoveFrames(Move(REF, 0, 0, 0), At(500, 700, -30, 0), kZero, TR_NULL, true);
  ExpectFrames(frames, {
                           {0, 0, 0, 0, 0, 0, 0},
                           {2, 0xC0, 0, 0, kRun, 400, 500},
                           {2, 0xC0, 0, -kRun, 0, 400, 500 - kRun},
                           {2, 0xC0, -kRun, 0, 0, 400 - kRun, 500 - kRun},
                           {2, 0x20, 0, 0, 0, 400 - kRun, 500 - kRun},
                           {3, 0, 0, 0, 0, 400 - kRun, 500 - kRun},
                       });
}

TEST(MoveTraceTest, PlainMovesByZAndTheMachinesCoordinateMode) {
  // 0x1000 marks the reference point as known, so this state alone does not rule out a lifted
  // move.
  const TMxState s = At(500, 700, -30, 0x1000);
  // The flag bits add up: 0x40 for a relative machine, 0x10 for LOCKZ and 0xA0 for OUTZSW, so
  // OUTZSW on a relative machine gives 0xE0. Deltas of exactly 1 mm, 10 steps in X and 20 in Y, do
  // not lift even with zsafe 50; the limit has to be passed in one of the axes.
  const struct {
    const char* Name;
    TMovePos M;
    bool Abs;
    std::vector<TF> Frames;
  } cases[] = {
      {"down or level: one frame", Move(POS, 30, -40, -5), true,
       {{0, 0, 0, 0, 0, 0, 0}, {2, 0, 30, -40, -5, 400, 500}, {3, 0, 0, 0, 0, 400, 500}}},
      {"up: Z first, then X and Y", Move(POS, 30, -40, 7), false,
       {{0, 0, 0, 0, 0, 0, 0},
        {2, 0x40, 0, 0, 7, 400, 500},
        {2, 0x40, 30, -40, 0, 430, 460},
        {3, 0, 0, 0, 0, 430, 460}}},
      {"LOCKZ keeps Z in one frame", Move(POS | LOCKZ, 30, -40, 7), true,
       {{0, 0, 0, 0, 0, 0, 0}, {2, 0x10, 30, -40, 0, 400, 500}, {3, 0, 0, 0, 0, 400, 500}}},
      {"LOCKZ on a relative machine", Move(POS | LOCKZ, 30, 0, 0), false,
       {{0, 0, 0, 0, 0, 0, 0}, {2, 0x50, 30, 0, 0, 400, 500}, {3, 0, 0, 0, 0, 400, 500}}},
      {"OUTZSW", Move(POS | OUTZSW, 30, 0, -5), true,
       {{0, 0, 0, 0, 0, 0, 0}, {2, 0xA0, 30, 0, -5, 400, 500}, {3, 0, 0, 0, 0, 400, 500}}},
      {"OUTZSW on a relative machine", Move(POS | OUTZSW, 30, 0, -5), false,
       {{0, 0, 0, 0, 0, 0, 0}, {2, 0xE0, 30, 0, -5, 400, 500}, {3, 0, 0, 0, 0, 400, 500}}},
      {"OUTZSW only on the first of two frames", Move(POS | OUTZSW, 30, 0, 5), true,
       {{0, 0, 0, 0, 0, 0, 0},
        {2, 0xA0, 0, 0, 5, 400, 500},
        {2, 0, 30, 0, 0, 430, 500},
        {3, 0, 0, 0, 0, 430, 500}}},
      {"no delta: no move frame", Move(POS, 0, 0, 0), true,
       {{0, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 400, 500}}},
      {"a lift of at most 1 mm in X and Y is a plain move", Move(POS, kMmX, -kMmY, -3, 50), true,
       {{0, 0, 0, 0, 0, 0, 0}, {2, 0, kMmX, -kMmY, -3, 400, 500}, {3, 0, 0, 0, 0, 400, 500}}},
      {"no lift without a known reference point", Move(POS, 300, 0, -3, 50), true,
       {{0, 0, 0, 0, 0, 0, 0}, {2, 0, 300, 0, -3, 400, 500}, {3, 0, 0, 0, 0, 400, 500}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The case that needs a lost reference point is picked out by its X of 300, so another case
    // with that X would get the same state.
    const TMxState from = c.M.x == 300 ? At(500, 700, -30, 0) : s;
    ExpectFrames(MakeMoveFrames(c.M, from, kZero, TR_NULL, c.Abs), c.Frames);
  }
}

TEST(MoveTraceTest, ALiftedMoveRisesToTheSafeZCrossesAndComesDownToTheZeroPointsZ) {
  // The way down ends at the zero point's Z, not at the move's own z of 0: -40 + 200 - 190 = -30.
  // In the capped case the lift would be 5000 + 100 - 40 = 5060, but the machine is only 100 steps
  // below the top, so it rises 100 and goes down -40 + 100 - 100 = -40. The conditions 0x80 and
  // 0x800 are both bits of 0xBC0.
  const struct {
    const char* Name;
    TMovePos M;
    TMxState S;
    bool Abs;
    std::vector<TF> Frames;
  } cases[] = {
      // Lift = zsafe - S.z + W.z = 30 + 200 - 40 = 190; then down by W.z - S.z - lift.
      {"absolute", Move(POS, kMmX + 1, 0, 0, 30), At(500, 700, -200, 0x1000), true,
       {{0, 0, 0, 0, 0, 0, 0},
        {2, 0, 0, 0, 190, 400, 500},
        {2, 0, kMmX + 1, 0, 0, 411, 500},
        {2, 0, 0, 0, -30, 411, 500},
        {3, 0, 0, 0, 0, 411, 500}}},
      {"relative, far in Y", Move(POS, 0, -kMmY - 1, 0, 30), At(500, 700, -200, 0x1000), false,
       {{0, 0, 0, 0, 0, 0, 0},
        {2, 0x40, 0, 0, 190, 400, 500},
        {2, 0x40, 0, -kMmY - 1, 0, 400, 479},
        {2, 0x40, 0, 0, -30, 400, 479},
        {3, 0, 0, 0, 0, 400, 479}}},
      // The lift stops at the machine's top, Z 0.
      {"capped at the top", Move(POS, 500, 0, 0, 5000), At(500, 700, -100, 0x1000), true,
       {{0, 0, 0, 0, 0, 0, 0},
        {2, 0, 0, 0, 100, 400, 500},
        {2, 0, 500, 0, 0, 900, 500},
        {2, 0, 0, 0, -40, 900, 500},
        {3, 0, 0, 0, 0, 900, 500}}},
      // A machine condition of 0xBC0 pauses first.
      {"with a pause", Move(POS, 500, 0, 0, 30), At(500, 700, -200, 0x1000 | 0x80), true,
       {{0, 0, 0, 0, 0, 0, 0},
        {2, 0x20, 0, 0, 0, 400, 500},
        {2, 0, 0, 0, 190, 400, 500},
        {2, 0, 500, 0, 0, 900, 500},
        {2, 0, 0, 0, -30, 900, 500},
        {3, 0, 0, 0, 0, 900, 500}}},
      // At the top already: no lift, so a plain move (after the pause frame).
      {"at the top", Move(POS, 500, 0, -7, 50), At(500, 700, 0, 0x1000 | 0x800), true,
       {{0, 0, 0, 0, 0, 0, 0},
        {2, 0x20, 0, 0, 0, 400, 500},
        {2, 0, 500, 0, -7, 900, 500},
        {3, 0, 0, 0, 0, 900, 500}}},
      // After the reference sequence the move is a plain one.
      {"after REF", Move(POS | REF, 500, 0, -7, 50), At(500, 700, -200, 0x1000), true,
       {{0, 0, 0, 0, 0, 0, 0},
        {2, 0xC0, 0, 0, kRun, 400, 500},
        {2, 0xC0, 0, -kRun, 0, 400, 500 - kRun},
        {2, 0xC0, -kRun, 0, 0, 400 - kRun, 500 - kRun},
        {2, 0x20, 0, 0, 0, 400 - kRun, 500 - kRun},
        {2, 0, 500, 0, -7, 900 - kRun, 500 - kRun},
        {3, 0, 0, 0, 0, 900 - kRun, 500 - kRun}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectFrames(MakeMoveFrames(c.M, c.S, kZero, TR_NULL, c.Abs), c.Frames);
  }
}

TEST(MoveTraceTest, TheTraceBecomesTheMoveListAndTheFrameCounterStartsAgain) {
  TOptionsGuard options;
  // The machine's coordinate mode is not an argument of BuildMoveTrace; it comes from the options,
  // and the relative default gives the 0x40 expected below.
  XOptions = TOptions();  // engraving on a relative machine
  gWorkThread.Reset();
  // A count left from earlier work, to show that building the trace sets it back to 0.
  gWorkThread.Loop.WFrame = 17;
  BuildMoveTrace(Move(POS, 30, -40, -5), At(500, 700, -30, 0), kZero, TR_NULL);
  std::vector<TFrame> listed;
  {
    // The list is shared, so it is read and emptied under its lock; the frames are copied out and
    // compared after the lock is released.
    std::lock_guard lock(gFrameSet.Lock);
    const TFrameList& list = gFrameSet.Lists[TR_MOVE];
    for (int i = 0; i < list.GetCount(); ++i) {
      TFrame f{};
      ASSERT_TRUE(list.GetFrame(i, f));
      listed.push_back(f);
    }
    gFrameSet.Lists[TR_MOVE].Clear();
  }
  ExpectFrames(listed,
               {{0, 0, 0, 0, 0, 0, 0}, {2, 0x40, 30, -40, -5, 400, 500}, {3, 0, 0, 0, 0, 400, 500}});
  EXPECT_EQ(gWorkThread.Loop.WFrame, 0);
  gWorkThread.Reset();
}

}  // namespace
