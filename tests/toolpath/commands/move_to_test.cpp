#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "toolpath/commands/tp_gen_fixture.h"

namespace {

// ---- Long moves split to fit the 16-bit delta ----

struct TSplitCase {
  int64_t D[3];                 // steps of the move
  std::vector<int64_t> XPieces;  // expected X deltas of the pieces
};

class TpGenSplit : public TpGenFixture, public ::testing::WithParamInterface<TSplitCase> {};

TEST_P(TpGenSplit, PiecesFitTheWordAndAddUp) {
  const TSplitCase& c = GetParam();
  TToolpath& t = gToolpath;
  State.Motion = 1;
  ASSERT_EQ(t.MoveTo(State, c.D[0] * t.Step[0], c.D[1] * t.Step[1], c.D[2] * t.Step[2], Buffer,
                     false),
            1);
  const std::vector<TVecCmd> moves = Moves(Commands());
  ASSERT_EQ(moves.size(), c.XPieces.size());
  int64_t sum[3] = {};
  for (size_t i = 0; i < moves.size(); ++i) {
    const TVecCmd& m = moves[i];
    EXPECT_EQ(m.Dx, c.XPieces[i]) << "piece " << i;
    for (int16_t d : {m.Dx, m.Dy, m.Dz}) EXPECT_LE(std::abs(d), VEC_MAX_DELTA);
    EXPECT_FALSE(m.Dx == 0 && m.Dy == 0 && m.Dz == 0) << "piece " << i;
    sum[0] += m.Dx;
    sum[1] += m.Dy;
    sum[2] += m.Dz;
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sum[i], c.D[i]) << "slot " << i;
    EXPECT_EQ(t.GridPos[i], c.D[i] * t.Step[i]) << "slot " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, TpGenSplit,
    ::testing::Values(TSplitCase{{40000, 0, 0}, {20000, 20000}},
                      TSplitCase{{65533, 0, 0}, {21844, 21845, 21844}},
                      TSplitCase{{-40000, 0, 0}, {-20000, -20000}},
                      TSplitCase{{32766, 0, 0}, {32766}},
                      TSplitCase{{32767, 0, 0}, {16384, 16383}},
                      TSplitCase{{-32767, 0, 0}, {-16384, -16383}},
                      TSplitCase{{30000, 30000, 0}, {30000}},  // no delta beyond the word
                      TSplitCase{{40000, 40000, 1000}, {20000, 20000}},
                      TSplitCase{{0, 0, -70000}, {0, 0, 0}},
                      TSplitCase{{100000, -5, 3}, {25000, 25000, 25000, 25000}},
                      TSplitCase{{1, 0, 98298}, {0, 1, 0, 0}}));

// ---- Rounding onto the step grid ----

struct TSnapCase {
  int64_t X;   // target, 1/16000 mm (X step 200)
  int16_t Dx;  // 0: no move
};

class TpGenSnap : public TpGenFixture, public ::testing::WithParamInterface<TSnapCase> {};

TEST_P(TpGenSnap, HalvesGoAwayFromZero) {
  const TSnapCase& c = GetParam();
  State.Motion = 1;
  EXPECT_EQ(gToolpath.MoveTo(State, c.X, 0, 0, Buffer, false), c.Dx != 0 ? 1 : 0);
  const std::vector<TVecCmd> moves = Moves(Commands());
  if (c.Dx == 0) {
    EXPECT_TRUE(moves.empty());
  } else {
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Dx, c.Dx);
  }
  EXPECT_EQ(gToolpath.GridPos[0], int64_t{c.Dx} * 200);
}

INSTANTIATE_TEST_SUITE_P(Targets, TpGenSnap,
                         ::testing::Values(TSnapCase{99, 0}, TSnapCase{100, 1}, TSnapCase{-99, 0},
                                           TSnapCase{-100, -1}, TSnapCase{299, 1},
                                           TSnapCase{300, 2}, TSnapCase{-300, -2},
                                           TSnapCase{0, 0}));

// ---- Moves from where the grid was left ----

// A move's delta is its target's grid point less where the tool stands, truncated to whole
// steps, also where the tool stands off the grid of a step that changed or was put there from
// outside (a batch of the read starting from its state).
TEST_F(TpGenFixture, DeltasCountFromTheStandingPointOnAnyGrid) {
  struct TStep {
    int32_t StepX;
    int64_t SetGridX;  // INT64_MIN: where the move before left it
    int64_t X;         // target, 1/16000 mm
    int16_t Dx;        // 0: no move
    int64_t GridX;     // after the move
  };
  constexpr int64_t kKeep = INT64_MIN;
  const TStep steps[] = {
      {200, kKeep, 16000, 80, 16000},
      // 16000 is off the 300 grid; its nearest point 15900 is less than a step away.
      {300, kKeep, 16000, 0, 16000},
      {300, kKeep, 32000, 53, 32100},
      {300, 45000, 48000, 10, 48000},
      {300, 32100, 48000, 53, 48000},
      // The same point on another step's grid: no move.
      {200, kKeep, 48000, 0, 48000},
      {300, -100, 0, 0, -100},
      {300, -400, 0, 1, 0},
      {300, kKeep, -450, -2, -600},
      {300, kKeep, -450, 0, -600},
  };
  TToolpath& t = gToolpath;
  TCmdList cmds;
  t.CmdSink = &cmds;
  State.Motion = 1;
  for (const TStep& s : steps) {
    t.Step[0] = s.StepX;
    if (s.SetGridX != kKeep) t.GridPos[0] = s.SetGridX;
    cmds.clear();
    EXPECT_EQ(t.MoveTo(State, s.X, 0, 0, Buffer, false), s.Dx != 0 ? 1 : 0) << s.X;
    const std::vector<TVecCmd> moves = Moves({cmds.begin(), cmds.end()});
    if (s.Dx == 0) {
      EXPECT_TRUE(moves.empty()) << s.X;
    } else {
      ASSERT_EQ(moves.size(), 1u) << s.X;
      EXPECT_EQ(moves[0].Dx, s.Dx) << s.X;
    }
    EXPECT_EQ(t.GridPos[0], s.GridX) << s.X;
  }
  t.CmdSink = nullptr;
}

// A move shorter than half a step: the line gets its marker and nothing moves.
TEST_F(TpGenFixture, SubStepLineGetsOnlyItsMarker) {
  Move(1, 6, 0, 0);  // 96 of 200
  Move(1, 6, 3, 0);  // 48 of 100
  Move(1, 7, 3, 0);  // 112 of 200
  const std::vector<TVecCmd> cmds = Commands();
  // 254 (the first feed), 255, 255, the move.
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[0].Code(), VCMD_FEED);
  EXPECT_EQ(cmds[1].Code(), VCMD_LINE);
  EXPECT_EQ(cmds[1].LineIndex(), 0);
  EXPECT_EQ(cmds[1].Value(), 0);
  EXPECT_EQ(cmds[2].Code(), VCMD_LINE);
  EXPECT_EQ(cmds[2].LineIndex(), 1);
  EXPECT_FALSE(cmds[3].IsSpecial());
  EXPECT_EQ(cmds[3].Dx, 1);
  EXPECT_EQ(cmds[3].LineIndex(), 2);
}

// ---- The fast plunge ----

struct TPlungeCase {
  int32_t FromZ, ToZ;  // micrometres
  int32_t ToX;         // micrometres; a move with X is never split
  std::vector<int16_t> Dz;
  std::vector<int> Feeds;  // the feeds of the second line's feed commands
};

class TpGenPlunge : public TpGenFixture, public ::testing::WithParamInterface<TPlungeCase> {};

TEST_P(TpGenPlunge, DeepPlungeGoesRapidToTheLevel) {
  const TPlungeCase& c = GetParam();
  gToolpath.FastPlungeZ = 2000 * 16;
  Move(1, 0, 0, c.FromZ);
  // Only the second line's commands are looked at.
  ASSERT_EQ(gToolpath.Cmds.Close(false), 1);
  ASSERT_EQ(gToolpath.Cmds.BeginWrite(Path()), 1);
  Move(1, c.ToX, 0, c.ToZ);
  const std::vector<TVecCmd> cmds = Commands();
  std::vector<int16_t> dz;
  std::vector<int> feeds;
  for (const TVecCmd& cmd : cmds) {
    if (cmd.IsSpecial()) {
      ASSERT_EQ(cmd.Code(), VCMD_FEED);
      feeds.push_back(cmd.Value() * 10);
    } else {
      dz.push_back(cmd.Dz);
      EXPECT_EQ(cmd.LineIndex(), 1);
    }
  }
  EXPECT_EQ(dz, c.Dz);
  EXPECT_EQ(feeds, c.Feeds);
  EXPECT_EQ(gToolpath.GridPos[2], int64_t{c.ToZ} * 16);
}

INSTANTIATE_TEST_SUITE_P(
    Plunges, TpGenPlunge,
    ::testing::Values(
        // From 10 mm to -1 mm: rapid to 2 mm, then the working feed.
        TPlungeCase{10000, -1000, 0, {-1280, -480}, {kTpGenFastFeed, kTpGenFeed}},
        // From 1 mm the level is not below the tool: one move.
        TPlungeCase{1000, -1000, 0, {-320}, {}},
        // From 2 mm, at the level: one move.
        TPlungeCase{2000, -1000, 0, {-480}, {}},
        // A target above 0 is no plunge.
        TPlungeCase{10000, 1000, 0, {-1440}, {}},
        // A target at 0 is.
        TPlungeCase{10000, 0, 0, {-1280, -320}, {kTpGenFastFeed, kTpGenFeed}},
        // Moving X as well: one move.
        TPlungeCase{10000, -1000, 1000, {-1760}, {}}));

TEST_F(TpGenFixture, PlungeOffWithoutLevelAndForArcs) {
  Move(0, 0, 0, 10000);
  Move(1, 0, 0, -1000);
  gToolpath.FastPlungeZ = 2000 * 16;
  State.Motion = 1;
  EXPECT_EQ(gToolpath.MoveTo(State, 0, 0, 10000 * 16, Buffer, true), 1);
  EXPECT_EQ(gToolpath.MoveTo(State, 0, 0, -1000 * 16, Buffer, true), 1);
  const std::vector<TVecCmd> moves = Moves(Commands());
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_EQ(moves[1].Dz, -1760);
  EXPECT_EQ(moves[3].Dz, -1760);
}

TEST_F(TpGenFixture, CountsMovesOfZWithXOrY) {
  Move(1, 1000, 0, 0);
  Move(1, 1000, 0, -1000);
  Move(1, 2000, 1000, -2000);
  Move(1, 2000, 2000, -2000);
  Move(1, 2000, 2000, -2000);
  EXPECT_EQ(gToolpath.NZWithXyMoves, 1);
}

}  // namespace
