#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "toolpath/commands/arc_turn.h"

namespace {

struct TArcIn {
  double R, Sweep, StepLen, A0;
};

// The figures worked out anew, the plain way.
TArcTurn PlainTurn(const TArcIn& a) {
  TArcTurn t;
  const double delta = std::fabs(std::acos((a.R - a.StepLen) / (a.R + a.StepLen))) / 2;
  const double chords = std::fabs(a.Sweep / delta);
  t.N = static_cast<int64_t>(chords);
  if (t.N > 0 && chords - static_cast<double>(t.N) > 0.1) ++t.N;
  t.AngleStep = t.N > 0 ? a.Sweep / static_cast<double>(t.N) : a.Sweep;
  t.TurnCos = std::cos(t.AngleStep);
  t.TurnSin = std::sin(t.AngleStep);
  t.FirstCos = std::cos(a.A0 + t.AngleStep);
  t.FirstSin = std::sin(a.A0 + t.AngleStep);
  return t;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Arcs asked again, alternating, and arcs that differ from one asked before in one figure
// only (the start angle, the step, the sign of an empty sweep, the last bit of the radius):
// each takes the figures it takes worked out anew.
TEST(ArcTurn, RepeatedArcsTakeTheirOwnFigures) {
  constexpr double kPi = std::numbers::pi;
  std::vector<TArcIn> arcs = {
      {32000, -kPi / 2, 200, kPi},
      {32000, kPi / 2, 200, 0},
      {32000, -kPi / 2, 200, 0.25},
      {32000, -kPi / 2, 100, kPi},
      {32000, 0.0, 200, 1},
      {32000, -0.0, 200, 1},
      {std::nextafter(32000.0, 1e9), -kPi / 2, 200, kPi},
      {50, 2 * kPi, 200, 0.5},
      {1e9, 0.001, 16, -2.5},
  };
  // More arcs than are kept, so that they take each other's places.
  for (int i = 1; i < 40; ++i) arcs.push_back({1000.0 * i, kPi / i, 100, 0.1 * i});
  std::vector<size_t> order;
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t i = 0; i < arcs.size(); ++i) order.push_back(i);
    for (size_t i = 0; i + 1 < arcs.size(); ++i) {
      order.push_back(i);
      order.push_back(i + 1);
      order.push_back(i);
    }
  }
  for (const size_t i : order) {
    const TArcIn& a = arcs[i];
    const TArcTurn got = ArcTurnOf(a.R, a.Sweep, a.StepLen, a.A0);
    const TArcTurn want = PlainTurn(a);
    ASSERT_EQ(got.N, want.N) << "arc " << i;
    EXPECT_TRUE(SameBits(got.AngleStep, want.AngleStep)) << "arc " << i;
    EXPECT_TRUE(SameBits(got.TurnCos, want.TurnCos)) << "arc " << i;
    EXPECT_TRUE(SameBits(got.TurnSin, want.TurnSin)) << "arc " << i;
    EXPECT_TRUE(SameBits(got.FirstCos, want.FirstCos)) << "arc " << i;
    EXPECT_TRUE(SameBits(got.FirstSin, want.FirstSin)) << "arc " << i;
  }
}

}  // namespace
