#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "toolpath/commands/gen_batch.h"
#include "toolpath/commands/tp_gen_fixture.h"

namespace {

// ---- Straight lines against a plain formulation of the grid ----

// A point of a straight line, micrometres; motion 0 or 1.
struct TPoint {
  int Motion;
  int32_t X, Y, Z;
};

struct TStraightCase {
  const char* Name;
  int Steps[3];         // 1/16000 mm
  int32_t PlungeLevel;  // 1/16000 mm, G_NONE when off
  bool TwoLevel;
  std::vector<TPoint> Points;
};

// n / d rounded half away from zero, as plain as it can be said.
int64_t RoundAway(int64_t n, int64_t d) {
  const int64_t q = std::llabs(n) / d;
  const int64_t r = std::llabs(n) % d;
  const int64_t m = 2 * r >= d ? q + 1 : q;
  return n < 0 ? -m : m;
}

class TpGenStraight : public TpGenFixture, public ::testing::WithParamInterface<TStraightCase> {};

// Every line's moves add up to its end's grid point counted from the one before; a line whose
// end is on the same grid point gets its marker alone; a move within a command's word that
// neither plunges straight down nor drives the two-level head is one record with the line's
// start in micrometres; a straight plunge across the fast level is two.
TEST_P(TpGenStraight, MovesAddUpToTheGridPointsOfTheEnds) {
  const TStraightCase& c = GetParam();
  TToolpath& t = gToolpath;
  for (int i = 0; i < 3; ++i) t.Step[i] = c.Steps[i];
  t.FastPlungeZ = c.PlungeLevel;
  t.IsTwoLevelZ = c.TwoLevel;
  TCmdList cmds;
  t.CmdSink = &cmds;
  int64_t from[3] = {};
  for (const TPoint& p : c.Points) {
    const size_t first = cmds.size();
    Move(p.Motion, p.X, p.Y, p.Z);
    const int line = Line - 1;
    const int32_t to[3] = {p.X, p.Y, p.Z};
    int64_t steps[3], d[3];
    for (int i = 0; i < 3; ++i) {
      steps[i] = RoundAway(int64_t{to[i]} * 16, c.Steps[i]);
      d[i] = steps[i] - from[i];
    }
    int64_t sum[3] = {};
    int moves = 0;
    for (size_t k = first; k < cmds.size(); ++k) {
      const TVecCmd& m = cmds[k];
      EXPECT_EQ(m.LineIndex(), line) << c.Name;
      if (m.IsSpecial()) continue;
      ++moves;
      sum[0] += m.Dx;
      sum[1] += m.Dy;
      sum[2] += m.Dz;
    }
    if (d[0] == 0 && d[1] == 0 && d[2] == 0) {
      ASSERT_EQ(cmds.size(), first + 1) << c.Name << " line " << line;
      EXPECT_EQ(cmds[first].Code(), VCMD_LINE) << c.Name << " line " << line;
    } else if (!c.TwoLevel) {
      for (int i = 0; i < 3; ++i) EXPECT_EQ(sum[i], d[i]) << c.Name << " line " << line;
      const bool within = std::llabs(d[0]) <= VEC_MAX_DELTA && std::llabs(d[1]) <= VEC_MAX_DELTA &&
                          std::llabs(d[2]) <= VEC_MAX_DELTA;
      const bool plunge = c.PlungeLevel != G_NONE && d[0] == 0 && d[1] == 0 && d[2] < 0;
      if (plunge) {
        // Split in two where the snapped level lies between the ends, else whole.
        const int64_t level = RoundAway(c.PlungeLevel, c.Steps[2]) * c.Steps[2];
        const bool across =
            level < from[2] * c.Steps[2] && level > steps[2] * c.Steps[2] && steps[2] <= 0;
        EXPECT_EQ(moves, across ? 2 : 1) << c.Name << " line " << line;
      } else if (within) {
        ASSERT_EQ(moves, 1) << c.Name << " line " << line;
        const TVecCmd& m = cmds.back();
        EXPECT_EQ(m.X, static_cast<int32_t>(from[0] * c.Steps[0] / 16)) << c.Name;
        EXPECT_EQ(m.Y, static_cast<int32_t>(from[1] * c.Steps[1] / 16)) << c.Name;
        EXPECT_EQ(m.Z, static_cast<int32_t>(from[2] * c.Steps[2] / 16)) << c.Name;
        EXPECT_EQ(m.IsRapid(), p.Motion == 0) << c.Name;
      }
    } else {
      EXPECT_EQ(sum[0], d[0]) << c.Name << " line " << line;
      EXPECT_EQ(sum[1], d[1]) << c.Name << " line " << line;
    }
    for (int i = 0; i < 3; ++i) {
      from[i] = steps[i];
      EXPECT_EQ(t.GridPos[i], steps[i] * c.Steps[i]) << c.Name << " line " << line;
    }
  }
  t.CmdSink = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TpGenStraight,
    ::testing::Values(
        // Negative and zero ends, halves either side of zero (X step 12.5 um).
        TStraightCase{"signs",
                      {200, 100, 100},
                      G_NONE,
                      false,
                      {{1, -25, 0, 0},
                       {1, 0, -3, -7},
                       {0, 25, 3, 7},
                       {1, -6, -6, 0},
                       {1, 6, 6, 0},
                       {1, 0, 0, 0},
                       {1, -1000, -2000, -3000}}},
        // Steps that differ per axis, and ends that are not on any of their grids.
        TStraightCase{"steps",
                      {16, 300, 77},
                      G_NONE,
                      false,
                      {{1, 1, 1, 1}, {1, 10, 9, 5}, {1, -10, 28, -5}, {0, 12345, -6789, 2}}},
        // A line whose end rounds to the point it stands on gets its marker only.
        TStraightCase{"sub-step",
                      {200, 100, 100},
                      G_NONE,
                      false,
                      {{1, 100, 100, 100}, {1, 106, 103, 103}, {1, 94, 97, 97}}},
        // Beyond a command's delta, in pieces, on either side of zero.
        TStraightCase{"long",
                      {16, 16, 16},
                      G_NONE,
                      false,
                      {{1, 40000, 0, 0}, {1, -40000, 5, 1}, {0, 0, 0, -70000}, {1, 1, 2, 3}}},
        // Straight plunges past the fast level, one above it, and one that moves X as well.
        TStraightCase{"plunge",
                      {200, 100, 100},
                      -16000,
                      false,
                      {{0, 10, 10, 5000},
                       {1, 10, 10, -5000},
                       {1, 10, 10, 2000},
                       {1, 10, 10, -500},
                       {1, 10, 10, 2000},
                       {1, 20, 10, -5000}}},
        // The two-level head: X and Y still add up, Z goes as its specials.
        TStraightCase{"two-level",
                      {200, 100, 100},
                      G_NONE,
                      true,
                      {{1, 10, 10, -100}, {1, 50, 60, -100}, {1, 50, 60, 100}, {1, 0, 0, 0}}}),
    [](const ::testing::TestParamInfo<TStraightCase>& info) {
      std::string n = info.param.Name;
      for (char& ch : n)
        if (ch == '-') ch = '_';
      return n;
    });

// ---- A worker's stretch against the lines one by one ----

// A stretch of lines of every kind through GenerateBatch gives the records that the lines
// handed one by one to GenerateLineCmds give.
TEST_F(TpGenFixture, BatchMatchesTheLinesOneByOne) {
  struct TLine {
    int Motion;  // G_NONE: no motion word
    int32_t X, Y, Z;
    int32_t M;  // G_NONE, or the M code as stored
  };
  const TLine lines[] = {
      {1, 1000, 2000, -500, G_NONE},
      {0, 1000, 2000, 3000, G_NONE},
      {1, 1003, 2000, 3000, G_NONE},
      {1, 1500, -200, 3000, 64 + 3},
      {G_NONE, 1500, -200, 3000, 64 + 8},
      {2, 2500, 800, 3000, G_NONE},
      {1, 2500, 800, 3000, G_NONE},
      {74, 0, 0, 0, G_NONE},
      {1, -40000, 70000, -9, G_NONE},
      {G_NONE, -40000, 70000, -9, G_NONE},
      {0, 5, 5, 5, 64 + 5},
  };
  TToolpath& t = gToolpath;
  TGenBatch batch;
  batch.Start(State);
  TCmdList serial;
  t.CmdSink = &serial;
  for (const TLine& l : lines) {
    TGWords w = NoWords();
    w.W[GW_MOTION] = l.Motion;
    w.W[GW_X] = State.Pos[0] = l.X;
    w.W[GW_Y] = State.Pos[1] = l.Y;
    w.W[GW_Z] = State.Pos[2] = l.Z;
    if (l.Motion == 2) w.W[GW_I] = State.Ijk[0] = 500;
    w.W[GW_M] = l.M;
    Generate(w);
    batch.Keep(w, State);
  }
  t.CmdSink = nullptr;
  const TGenState after = t.SaveGenState(State.R);

  ClearGeneration();
  GenerateBatch(t, batch, t.SaveGenState(0));
  ASSERT_EQ(batch.Cmds.size(), serial.size());
  for (size_t i = 0; i < serial.size(); ++i) {
    const TVecCmd& a = batch.Cmds[i];
    const TVecCmd& b = serial[i];
    EXPECT_TRUE(a.Dx == b.Dx && a.Dy == b.Dy && a.Dz == b.Dz && a.X == b.X && a.Y == b.Y &&
                a.Z == b.Z && a.Line == b.Line)
        << "record " << i;
  }
  EXPECT_EQ(batch.Exit, after);
}

}  // namespace
