#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "common/math/arc_geometry.h"
#include "toolpath/commands/gen_state.h"
#include "toolpath/commands/tp_gen_fixture.h"

namespace {

constexpr double kPi = std::numbers::pi;

// ---- Angles ----

struct TAngleCase {
  double Dx, Dy, Angle;
};

class TpGenAngle : public ::testing::TestWithParam<TAngleCase> {};

TEST_P(TpGenAngle, RunsFromZeroToTwoPi) {
  const TAngleCase& c = GetParam();
  EXPECT_NEAR(VecAngle2Pi(c.Dx, c.Dy), c.Angle, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Quadrants, TpGenAngle,
    ::testing::Values(TAngleCase{0, 0, 0}, TAngleCase{5, 0, 0}, TAngleCase{0, 5, kPi / 2},
                      TAngleCase{-5, 0, kPi}, TAngleCase{0, -5, 3 * kPi / 2},
                      TAngleCase{1, 1, kPi / 4}, TAngleCase{-1, 1, 3 * kPi / 4},
                      TAngleCase{-1, -1, 5 * kPi / 4}, TAngleCase{1, -1, 7 * kPi / 4},
                      TAngleCase{1, std::sqrt(3.0), kPi / 3},
                      TAngleCase{1e-9, -1, 3 * kPi / 2 + 1e-9}));

// ---- The centre of an arc given by its radius ----

struct TCentreCase {
  int Motion;
  int32_t End[2];
  int32_t R;
  int32_t Centre[2];
  int32_t ROut;
};

class TpGenCentre : public ::testing::TestWithParam<TCentreCase> {};

TEST_P(TpGenCentre, LiesOnTheArcsSide) {
  const TCentreCase& c = GetParam();
  const int32_t start[2] = {100, 200};
  const int32_t end[2] = {100 + c.End[0], 200 + c.End[1]};
  int32_t r = c.R;
  int32_t centre[2] = {-1, -1};
  ArcCentreFromRadius(c.Motion, start, end, r, centre);
  EXPECT_EQ(centre[0], 100 + c.Centre[0]);
  EXPECT_EQ(centre[1], 200 + c.Centre[1]);
  EXPECT_EQ(r, c.ROut);
}

INSTANTIATE_TEST_SUITE_P(
    Radii, TpGenCentre,
    ::testing::Values(
        // A positive R gives the short arc: its centre right of the chord for G2, left for G3.
        TCentreCase{2, {1000, 0}, 1000, {500, -866}, 1000},
        TCentreCase{3, {1000, 0}, 1000, {500, 866}, 1000},
        // A negative R the long arc.
        TCentreCase{2, {1000, 0}, -1000, {500, 866}, -1000},
        TCentreCase{3, {1000, 0}, -1000, {500, -866}, -1000},
        TCentreCase{2, {0, 1000}, 1000, {866, 500}, 1000},
        // A half circle.
        TCentreCase{2, {2000, 0}, 1000, {1000, 0}, 1000},
        // A chord longer than the diameter: R becomes half the chord.
        TCentreCase{2, {3000, 0}, 1000, {1500, 0}, 1500},
        TCentreCase{3, {3000, 0}, -1000, {1500, 0}, -1500},
        TCentreCase{2, {0, -3000}, 10, {0, -1500}, 1500}, TCentreCase{2, {3, 0}, 1, {2, 0}, 2},
        // No chord: the centre is the start.
        TCentreCase{2, {0, 0}, 1000, {0, 0}, 1000}));

// ---- Arcs as chords ----

// The commands' end points on the step grid, 1/16000 mm, from the origin.
std::vector<TpGenGrid> EndPoints(const std::vector<TVecCmd>& moves) {
  std::vector<TpGenGrid> out;
  TpGenGrid p;
  for (const TVecCmd& m : moves) {
    p.P[0] += int64_t{m.Dx} * 200;
    p.P[1] += int64_t{m.Dy} * 100;
    p.P[2] += int64_t{m.Dz} * 100;
    out.push_back(p);
  }
  return out;
}

struct TCircleCase {
  int Motion;
  int32_t I, J;  // micrometres
};

class TpGenCircle : public TpGenFixture, public ::testing::WithParamInterface<TCircleCase> {};

// Start equal to end with a centre offset: a full circle of chords that end on the circle.
TEST_P(TpGenCircle, FullCircleInChords) {
  const TCircleCase& c = GetParam();
  Move(0, 5000, 5000, 0);
  Arc(c.Motion, 5000, 5000, 0, c.I, c.J);
  EXPECT_EQ(gToolpath.NArcs, 1);
  const std::vector<TVecCmd> all = Commands();
  std::vector<TVecCmd> arc;
  for (const TVecCmd& m : Moves(all))
    if (m.LineIndex() == 1) arc.push_back(m);
  ASSERT_GT(arc.size(), 40u);
  const double cx = (5000.0 + c.I) * 16, cy = (5000.0 + c.J) * 16;
  const double r = std::hypot(c.I * 16.0, c.J * 16.0);
  int64_t p[2] = {5000 * 16, 5000 * 16};
  double turned = 0;
  double prev = std::atan2(p[1] - cy, p[0] - cx);
  for (const TVecCmd& m : arc) {
    EXPECT_EQ(m.Dz, 0);
    p[0] += int64_t{m.Dx} * 200;
    p[1] += int64_t{m.Dy} * 100;
    EXPECT_NEAR(std::hypot(p[0] - cx, p[1] - cy), r, 200);
    const double a = std::atan2(p[1] - cy, p[0] - cx);
    double d = a - prev;
    if (d > kPi) d -= 2 * kPi;
    if (d < -kPi) d += 2 * kPi;
    turned += d;
    prev = a;
  }
  EXPECT_EQ(p[0], 5000 * 16);
  EXPECT_EQ(p[1], 5000 * 16);
  // G2 turns clockwise, G3 counter-clockwise, once round.
  EXPECT_NEAR(turned, c.Motion == 2 ? -2 * kPi : 2 * kPi, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Offsets, TpGenCircle,
                         ::testing::Values(TCircleCase{2, 3000, 0}, TCircleCase{3, 3000, 0},
                                           TCircleCase{2, 0, -2500}, TCircleCase{3, -2000, 1500}));

TEST_F(TpGenFixture, RadiusShorterThanHalfTheChordMakesAHalfCircle) {
  ArcR(2, 3000, 0, 0, 1000);
  EXPECT_EQ(State.R, 1500);
  const std::vector<TpGenGrid> ends = EndPoints(Moves(Commands()));
  ASSERT_GT(ends.size(), 10u);
  int64_t top = 0;
  for (const TpGenGrid& e : ends) {
    EXPECT_NEAR(std::hypot(e.P[0] - 24000.0, static_cast<double>(e.P[1])), 24000, 200);
    if (e.P[1] > top) top = e.P[1];
  }
  EXPECT_EQ(top, 24000);  // through (1500, 1500) micrometres: clockwise over the top
  EXPECT_EQ(ends.back().P[0], 48000);
  EXPECT_EQ(ends.back().P[1], 0);
}

// Ends less than a step apart: the arc is the short one it is, no full circle.
TEST_F(TpGenFixture, ArcShorterThanAStepMovesNothing) {
  Arc(2, 1, 1, 0, 5000, 0);
  const std::vector<TVecCmd> cmds = Commands();
  EXPECT_TRUE(Moves(cmds).empty());
  ASSERT_FALSE(cmds.empty());
  EXPECT_EQ(cmds.back().Code(), VCMD_LINE);
  EXPECT_EQ(gToolpath.NArcs, 0);
}

// No radius to speak of: a straight move to the end point, Z included.
TEST_F(TpGenFixture, DegenerateArcFallsBackToAStraightMove) {
  Arc(3, 2000, 1000, -500, 0, 0);
  const std::vector<TVecCmd> moves = Moves(Commands());
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].Dx, 160);
  EXPECT_EQ(moves[0].Dy, 160);
  EXPECT_EQ(moves[0].Dz, -80);
  EXPECT_EQ(gToolpath.NArcs, 1);
}

TEST_F(TpGenFixture, HelixEndsAtItsZ) {
  Arc(3, 2000, 0, -1000, 1000, 0);
  const std::vector<TpGenGrid> ends = EndPoints(Moves(Commands()));
  ASSERT_FALSE(ends.empty());
  EXPECT_EQ(ends.back().P[0], 32000);
  EXPECT_EQ(ends.back().P[1], 0);
  EXPECT_EQ(ends.back().P[2], -16000);
  EXPECT_EQ(gToolpath.LineEnd[2], -1000);
}

struct TPlaneCase {
  int Plane;
  int Slot;   // the slot the arc bulges into
  int Third;  // the slot that stays
};

class TpGenPlane : public TpGenFixture, public ::testing::WithParamInterface<TPlaneCase> {};

TEST_P(TpGenPlane, ArcLiesInItsPlane) {
  const TPlaneCase& c = GetParam();
  State.Plane = c.Plane;
  const int along = c.Plane == 19 ? 1 : 0;  // the plane's first slot
  int32_t to[3] = {0, 0, 0};
  int32_t off[3] = {0, 0, 0};
  to[along] = 2000;
  off[along] = 1000;
  Arc(2, to[0], to[1], to[2], off[0], off[1], off[2]);
  const std::vector<TpGenGrid> ends = EndPoints(Moves(Commands()));
  ASSERT_GT(ends.size(), 10u);
  int64_t most = 0;
  for (const TpGenGrid& e : ends) {
    EXPECT_EQ(e.P[c.Third], 0);
    if (e.P[c.Slot] > most) most = e.P[c.Slot];
  }
  EXPECT_EQ(most, 16000);
  EXPECT_EQ(ends.back().P[along], 32000);
}

INSTANTIATE_TEST_SUITE_P(Planes, TpGenPlane,
                         ::testing::Values(TPlaneCase{17, 1, 2}, TPlaneCase{18, 2, 1},
                                           TPlaneCase{19, 2, 0}));

// ---- A worker's chords against the command file's ----

struct TChordListCase {
  const char* Name;
  int32_t Step[3];
  bool TwoLevel;
  // The arcs of Program, of RepeatedArcs, or of ScatteredArcs.
  enum { kMixed, kRepeated, kScattered } Arcs = kMixed;
};

class TpGenChordList : public TpGenFixture, public ::testing::WithParamInterface<TChordListCase> {
 protected:
  // Arcs of many kinds after moves that leave the tool on and off the grid of the arc's start:
  // small and large, both ways, full circles, a helix, a feed change on an arc, the other
  // planes, a radius too short, and a start put where a worker's stretch would start.
  void Program() {
    Move(0, 1000, 1000, 5000);
    Move(1, 1003, 998, -700);
    Arc(2, 5003, 998, -700, 2000, 0);
    Arc(3, 5003, 998, -700, -1500, 1500);
    Arc(3, 205003, 100998, -700, 100000, 50000);
    State.Feed = kTpGenFeed * 2;
    Arc(2, 204003, 101998, -900, -500, 500);
    Arc(2, 204003, 101998, -900, 0, 2500);
    ArcR(3, 200003, 105998, -900, 2000);
    ArcR(2, 190003, 105998, -900, -7000);
    Arc(2, 190004, 105998, -900, 3, 0);
    gToolpath.GridPos[0] += gToolpath.Step[0] / 2;
    Arc(3, 180004, 115998, -900, -10000, 0);
    State.Plane = 18;
    Arc(2, 185004, 115998, -2900, 2500, 0, -1000);
    State.Plane = 17;
    Move(0, 185004, 115998, 3000);
    Arc(3, 175004, 115998, 3000, -5000, 0);
    Arc(2, 150000, 90000, 0, -12500, -13000);
    Arc(2, 170000, 90000, 0, 10000, 0);
    // The bounds of X and Y start again from nothing, as where a worker's stretch starts, away
    // from the tool: the half circle's start, its greatest X, is no chord's end.
    for (int i = 0; i < 2; ++i) gToolpath.Min[i] = gToolpath.Max[i] = 0;
    Arc(2, 150000, 90000, 0, -10000, 0);
  }

  // The same arcs again and again, moved: starts either side of zero, across it, off the grid
  // and at inch positions; centres off the grid; quarter turns, full circles, radii of a few
  // micrometres and of a metre and more, a helix, an arc after a rapid move; arcs whose least
  // end lies on zero and a step either side of it. The worker's list takes an arc's chords
  // from an earlier arc of its shape.
  void RepeatedArcs() {
    const int32_t starts[][2] = {{0, 0},         {-5003, 7001},  {-1000, -1000},   {123457, -98765},
                                 {76200, 17780}, {76201, 17780}, {-1999999, 1999}, {0, 0},
                                 {-2000, 2540},  {-4000, -2000}, {-4013, -2007},   {-3988, -1994},
                                 {0, -4000}};
    for (const auto& start : starts) {
      const int32_t x = start[0], y = start[1];
      Move(0, x, y, 500);
      Move(1, x, y, -300);
      Arc(2, x + 2000, y + 2000, -300, 2000, 0);
      Arc(3, x + 4000, y, -300, 0, -2000);
      Arc(2, x + 4000, y, -300, 2001, 3);
      Arc(3, x + 4003, y + 1, -300, 7, 0);
      Arc(2, x + 1004003, y + 1, -300, 500000, 0);
      Arc(3, x + 1004003, y + 1, -300, -1500000, 0);
      Arc(3, x + 1004003, y + 1, -800, 1500, 0);
      Move(0, x, y, -800);
      Arc(2, x + 2000, y + 2000, -800, 2000, 0);
      Arc(2, x, y, -800, -2000, 0);
    }
  }

  // Arcs of a few hundred shapes drawn at random (radius, sweep, way round, start angle), each
  // drawn again at starts scattered over both signs: the shapes' ends near a half step come
  // up among them.
  void ScatteredArcs() {
    uint32_t seed = 2024;
    auto next = [&seed](int32_t span) {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(span));
    };
    for (int shape = 0; shape < 300; ++shape) {
      const int32_t radius = 5 + next(20000);
      const double from = 2 * kPi * next(1000) / 1000.0;
      const double to = from + (next(2) ? 1 : -1) * 2 * kPi * (1 + next(999)) / 1000.0;
      const int32_t i = -static_cast<int32_t>(std::lround(radius * std::cos(from)));
      const int32_t j = -static_cast<int32_t>(std::lround(radius * std::sin(from)));
      const int32_t dx = i + static_cast<int32_t>(std::lround(radius * std::cos(to)));
      const int32_t dy = j + static_cast<int32_t>(std::lround(radius * std::sin(to)));
      const int motion = to > from ? 3 : 2;
      for (int again = 0; again < 3; ++again) {
        const int32_t x = next(400000) - 200000, y = next(400000) - 200000;
        Move(1, x, y, -100);
        Arc(motion, x + dx, y + dy, -100, i, j);
      }
    }
  }
};

// The worker's list takes the chords on a path of its own; the command file gets every chord
// through the general move. Both must hold the same records and leave the same state.
TEST_P(TpGenChordList, WorkerListMatchesTheCommandFile) {
  const TChordListCase& c = GetParam();
  TToolpath& t = gToolpath;
  const TGState start = State;
  auto setUp = [&] {
    ClearGeneration();
    for (int i = 0; i < 3; ++i) t.Step[i] = c.Step[i];
    t.IsTwoLevelZ = c.TwoLevel;
    State = start;
    Line = 0;
  };
  const auto program = [&] {
    if (c.Arcs == TChordListCase::kRepeated) {
      RepeatedArcs();
    } else if (c.Arcs == TChordListCase::kScattered) {
      ScatteredArcs();
    } else {
      Program();
    }
  };
  setUp();
  TCmdList worker;
  t.CmdSink = &worker;
  program();
  t.CmdSink = nullptr;
  const TGenState workerEnd = t.SaveGenState(State.R);
  const int workerArcs = t.NArcs, workerNz = t.NZWithXyMoves;
  int32_t workerBounds[6];
  for (int i = 0; i < 3; ++i) {
    workerBounds[i] = t.Min[i];
    workerBounds[3 + i] = t.Max[i];
  }

  setUp();
  program();
  const std::vector<TVecCmd> file = Commands();
  ASSERT_GT(file.size(), 200u);
  ASSERT_EQ(worker.size(), file.size());
  for (size_t i = 0; i < file.size(); ++i) {
    ASSERT_EQ(std::memcmp(&worker[i], &file[i], sizeof(TVecCmd)), 0) << "command " << i;
  }
  EXPECT_TRUE(t.SaveGenState(State.R) == workerEnd);
  EXPECT_EQ(t.NArcs, workerArcs);
  EXPECT_EQ(t.NZWithXyMoves, workerNz);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t.Min[i], workerBounds[i]) << "slot " << i;
    EXPECT_EQ(t.Max[i], workerBounds[3 + i]) << "slot " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TpGenChordList,
    ::testing::Values(
        TChordListCase{"Default", {200, 100, 100}, false},
        TChordListCase{"Odd", {37, 91, 13}, false},
        // X steps so fine against Y's that a chord is beyond a command's word.
        TChordListCase{"ChordsBeyondTheWord", {1, 16000, 100}, false},
        TChordListCase{"TwoLevel", {200, 100, 100}, true},
        TChordListCase{"RepeatedDefault", {200, 100, 100}, false, TChordListCase::kRepeated},
        TChordListCase{"RepeatedOdd", {37, 91, 13}, false, TChordListCase::kRepeated},
        TChordListCase{"RepeatedStepsApart", {25, 16000, 100}, false, TChordListCase::kRepeated},
        TChordListCase{"RepeatedFine", {1, 1, 100}, false, TChordListCase::kRepeated},
        TChordListCase{"RepeatedTwoLevel", {200, 100, 100}, true, TChordListCase::kRepeated},
        TChordListCase{"ScatteredDefault", {200, 100, 100}, false, TChordListCase::kScattered},
        TChordListCase{"ScatteredFine", {16, 16, 16}, false, TChordListCase::kScattered}),
    [](const ::testing::TestParamInfo<TChordListCase>& info) { return info.param.Name; });

}  // namespace
