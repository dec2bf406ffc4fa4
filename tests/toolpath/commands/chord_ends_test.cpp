#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "toolpath/commands/chord_ends.h"
#include "toolpath/gcode/gcode_number.h"

namespace {

constexpr double kHalfTurn = std::numbers::pi;

struct TArc {
  double A0, Sweep, R, CentreA, CentreB;
  int64_t N, StepA, StepB;
};

// The chord end from the library's own cosine and sine of the chord's angle.
void LibraryEnd(const TArc& arc, const TStepDiv& da, const TStepDiv& db, int64_t k, int64_t& a,
                int64_t& b) {
  const double step = arc.Sweep / static_cast<double>(arc.N);
  const double angle = arc.A0 + static_cast<double>(k) * step;
  a = da.RoundHalfAway(RoundHalfAway(arc.CentreA + arc.R * std::cos(angle)));
  b = db.RoundHalfAway(RoundHalfAway(arc.CentreB + arc.R * std::sin(angle)));
}

// Every chord end of the arc, asked in the order given, against the library's.
void ExpectLibraryEnds(const TArc& arc, const std::vector<int64_t>& order) {
  TStepDiv da, db;
  da.Set(arc.StepA);
  db.Set(arc.StepB);
  TChordEnds ends(da, db, arc.A0, arc.Sweep / static_cast<double>(arc.N), arc.R, arc.CentreA,
                  arc.CentreB, arc.N, -7, 9);
  for (const int64_t k : order) {
    int64_t a = 0, b = 0, wantA = -7, wantB = 9;
    ends.At(k, a, b);
    if (k < arc.N) LibraryEnd(arc, da, db, k, wantA, wantB);
    ASSERT_EQ(a, wantA) << "chord " << k << " of " << arc.N << ", radius " << arc.R;
    ASSERT_EQ(b, wantB) << "chord " << k << " of " << arc.N << ", radius " << arc.R;
  }
}

std::vector<int64_t> InOrder(int64_t n) {
  std::vector<int64_t> order;
  for (int64_t k = 1; k <= n; ++k) order.push_back(k);
  return order;
}

TEST(ChordEnds, PointsOnHalvesAndQuartersAreTheLibrarysOnes) {
  // Radii of a half step put the points at a quarter and a half turn on the rounding's halves,
  // where a turned cosine a little off would round the other way.
  const TArc arcs[] = {
      {0, 2 * kHalfTurn, 10.5, 0, 0, 4, 1, 1},
      {0, -2 * kHalfTurn, 10.5, 100, -100, 4, 1, 1},
      {kHalfTurn / 2, 2 * kHalfTurn, 32000.5, 5, 5, 8, 16, 16},
      {0, 2 * kHalfTurn, 0.5, 0, 0, 64, 1, 1},
      {kHalfTurn, kHalfTurn, 2.5, -3, 7, 2, 1, 3},
      // Chord 35 of this arc lies so near a half that the turned cosine or sine alone would
      // round it the other way.
      {1.8091962657949852, 4.4298371157699634, 1857960989.5, -452156, -178465, 45, 1, 1},
      // Points a half step from the grid, where the 1/16 micrometre first rounded decides the
      // step: 808 and 808 + 3 * 16 are 50.5 and 53.5 steps of 16, 4040 is 50.5 steps of 80.
      {0, 2 * kHalfTurn, 808, 0, 0, 4, 16, 16},
      {0, -2 * kHalfTurn, 808, 48, 48, 4, 16, 16},
      {kHalfTurn / 2, 2 * kHalfTurn, 4040, 0, 0, 16, 80, 80},
      {0, 2 * kHalfTurn, 4040, 0, 0, 4096, 80, 80},
  };
  for (const TArc& arc : arcs) ExpectLibraryEnds(arc, InOrder(arc.N));
}

TEST(ChordEnds, ManyArcsOfEverySizeGiveTheLibrarysEnds) {
  // Radii from a few steps to kilometres, centres anywhere, arcs of one chord to tens of
  // thousands (beyond the turns between exact pairs), either way round.
  uint32_t seed = 7;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / 16777216.0;
  };
  for (int i = 0; i < 400; ++i) {
    TArc arc;
    arc.R = std::pow(10.0, 1 + 9 * next());
    arc.CentreA = std::round((next() - 0.5) * 4e9);
    arc.CentreB = std::round((next() - 0.5) * 4e9);
    arc.A0 = 2 * kHalfTurn * next();
    arc.Sweep = (next() < 0.5 ? -1 : 1) * 2 * kHalfTurn * (0.01 + 0.99 * next());
    arc.N = 1 + static_cast<int64_t>(std::pow(10.0, 4.5 * next()));
    arc.StepA = 1 + static_cast<int64_t>(400 * next());
    arc.StepB = 1 + static_cast<int64_t>(400 * next());
    ExpectLibraryEnds(arc, InOrder(arc.N));
  }
}

TEST(ChordEnds, EndsAskedAgainOrOutOfOrderAreTheSame) {
  const TArc arc{0.3, 1.9 * kHalfTurn, 123456.0, -5000, 8000, 3000, 25, 25};
  std::vector<int64_t> order = {1, 1, 2, 3, 3, 2, 10, 11, 12, 5, 6, 2999, 3000, 3001, 1500, 1501};
  for (int64_t k = 1; k <= arc.N; k += 7) {
    order.push_back(k);
    order.push_back(k + 1);
    order.push_back(k);
  }
  ExpectLibraryEnds(arc, order);
}

// Runs of ends, of every length, from the first chord or after one asked out of order, give
// the library's ends and leave the next asked as At would.
TEST(ChordEnds, RunsGiveTheLibrarysEnds) {
  const TArc arcs[] = {
      {0.3, 1.9 * kHalfTurn, 123456.0, -5000, 8000, 3000, 25, 25},
      {0, 2 * kHalfTurn, 4040, 0, 0, 4096, 80, 80},
      {1.8091962657949852, 4.4298371157699634, 1857960989.5, -452156, -178465, 45, 1, 1},
      {2.5, -0.4, 32000, 1000, -7000, 21, 200, 100},
  };
  for (const TArc& arc : arcs) {
    for (const int count : {1, 7, 32, 5000}) {
      for (const int64_t from : {int64_t{1}, int64_t{5}}) {
        TStepDiv da, db;
        da.Set(arc.StepA);
        db.Set(arc.StepB);
        TChordEnds ends(da, db, arc.A0, arc.Sweep / static_cast<double>(arc.N), arc.R, arc.CentreA,
                        arc.CentreB, arc.N, -7, 9);
        int64_t a = 0, b = 0;
        // An end asked before the runs, out of their order.
        ends.At(arc.N / 2 + 1, a, b);
        const int64_t last = arc.N + 1;
        std::vector<int64_t> as(static_cast<size_t>(count)), bs(static_cast<size_t>(count));
        for (int64_t k = from; k <= last;) {
          const int got = ends.Run(k, last, as.data(), bs.data(), count);
          ASSERT_GT(got, 0);
          ASSERT_LE(got, count);
          for (int i = 0; i < got; ++i, ++k) {
            int64_t wantA = -7, wantB = 9;
            if (k < arc.N) LibraryEnd(arc, da, db, k, wantA, wantB);
            ASSERT_EQ(as[static_cast<size_t>(i)], wantA) << "chord " << k << " run " << count;
            ASSERT_EQ(bs[static_cast<size_t>(i)], wantB) << "chord " << k << " run " << count;
          }
        }
      }
    }
  }
}

// The ends made with the centre at the origin, shifted by a centre's steps, are the library's
// ends about that centre, for centres on the grid anywhere within reach: either side of zero,
// at the reach's edge, one step apart. An end on a half step, which some centre would round
// otherwise, must be marked odd; the others mostly are not.
struct TCentredCase {
  const char* Name;
  TArc Arc;     // its centre unused: the centres are the table's
  bool OnHalf;  // some end lies on a half step, where the centre's sign decides
};

class CentredEnds : public ::testing::TestWithParam<TCentredCase> {};

TEST_P(CentredEnds, ShiftedByAnyCentreAreTheLibrarysEnds) {
  const TCentredCase& c = GetParam();
  TArc arc = c.Arc;
  TStepDiv da, db;
  da.Set(arc.StepA);
  db.Set(arc.StepB);
  const double step = arc.Sweep / static_cast<double>(arc.N);
  const TChordEnds centred(da, db, arc.A0, step, arc.R, 0, 0, arc.N, 0, 0);
  const size_t count = static_cast<size_t>(arc.N - 1);
  std::vector<int32_t> as(count), bs(count);
  std::vector<uint8_t> odd(count);
  constexpr double kReach = 137438953472.0;  // 2^37
  centred.CentredEnds(kReach, as.data(), bs.data(), odd.data());
  const int64_t edgeA = static_cast<int64_t>(kReach) / arc.StepA;
  const int64_t edgeB = static_cast<int64_t>(kReach) / arc.StepB;
  const int64_t centres[][2] = {{0, 0},           {1, -1},         {-1, 1},
                                {-7, -3},         {12345, -6789},  {edgeA, edgeB},
                                {-edgeA, -edgeB}, {edgeA, -edgeB}, {-edgeA + 1, edgeB - 1}};
  const int64_t odds = std::count(odd.begin(), odd.end(), 1);
  for (const auto& centre : centres) {
    arc.CentreA = static_cast<double>(centre[0] * arc.StepA);
    arc.CentreB = static_cast<double>(centre[1] * arc.StepB);
    for (int64_t k = 1; k < arc.N; ++k) {
      const size_t i = static_cast<size_t>(k - 1);
      if (odd[i]) continue;
      int64_t wantA = 0, wantB = 0;
      LibraryEnd(arc, da, db, k, wantA, wantB);
      ASSERT_EQ(centre[0] + as[i], wantA) << "chord " << k << " centre " << centre[0];
      ASSERT_EQ(centre[1] + bs[i], wantB) << "chord " << k << " centre " << centre[1];
    }
  }
  if (c.OnHalf) {
    EXPECT_GT(odds, 0);
  } else {
    EXPECT_LE(odds * 4, arc.N - 1) << odds << " of " << arc.N - 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, CentredEnds,
    ::testing::Values(
        TCentredCase{"QuarterTurn", {kHalfTurn, -kHalfTurn / 2, 32000, 0, 0, 20, 200, 100}, false},
        TCentredCase{"FullCircle", {0.5, 2 * kHalfTurn, 48000, 0, 0, 60, 200, 100}, false},
        TCentredCase{"BackwardsOddSteps", {4, -1.5 * kHalfTurn, 77777, 0, 0, 33, 37, 91}, false},
        TCentredCase{"StepsApart", {1, kHalfTurn, 250000, 0, 0, 40, 25, 16000}, false},
        TCentredCase{"Tiny", {0.2, 2 * kHalfTurn, 150.25, 0, 0, 8, 16, 16}, false},
        TCentredCase{"Huge", {3, 0.3, 1073000000, 0, 0, 2000, 200, 100}, false},
        TCentredCase{"LongBeyondTheExactPairs", {0, 2 * kHalfTurn, 4041, 0, 0, 3000, 1, 1}, true},
        // Radii of a half step: the points at the quarter turns lie on halves.
        TCentredCase{"OnHalfSteps", {0, 2 * kHalfTurn, 10.5, 0, 0, 4, 1, 1}, true},
        TCentredCase{"OnHalfGridSteps", {0, 2 * kHalfTurn, 4040, 0, 0, 16, 80, 80}, true}),
    [](const ::testing::TestParamInfo<TCentredCase>& info) { return info.param.Name; });

}  // namespace
