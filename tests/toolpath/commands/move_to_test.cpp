#include <gtest/gtest.h>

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
