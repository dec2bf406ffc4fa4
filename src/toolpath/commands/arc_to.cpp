// Arcs of G2 and G3 as chords: each chord's end lies on the circle, and the chords are as many
// as keep the arc within about one step of the circle.

#include <cmath>
#include <cstdint>
#include <numbers>

#include "toolpath/commands/arc_geometry.h"
#include "toolpath/model/toolpath.h"

namespace {

// The drive slots of a plane's two axes and of its third axis.
struct TPlaneSlots {
  int A, B, C;
};

TPlaneSlots SlotsOf(int plane) {
  if (plane == 18) return {0, 2, 1};
  if (plane == 19) return {1, 2, 0};
  return {0, 1, 2};
}

// std::llround's answer without its library call on every chord point: truncation leaves a
// fraction that a double holds exactly, which decides the half away from zero.
int64_t RoundHalfAway(double v) {
  const int64_t t = static_cast<int64_t>(v);
  const double f = v - static_cast<double>(t);
  if (f >= 0.5) return t + 1;
  if (f <= -0.5) return t - 1;
  return t;
}

}  // namespace

int TToolpath::ArcTo(TGState& state, TVecCmd& buffer, bool byRadius) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  const TPlaneSlots s = SlotsOf(state.Plane);
  const int32_t start[2] = {LineEnd[s.A], LineEnd[s.B]};
  const int32_t end[2] = {state.Pos[s.A], state.Pos[s.B]};
  int32_t centre[2];
  if (byRadius) {
    ArcCentreFromRadius(state.Motion, start, end, state.R, centre);
  } else {
    centre[0] = static_cast<int32_t>(static_cast<int64_t>(start[0]) + state.Ijk[s.A]);
    centre[1] = static_cast<int32_t>(static_cast<int64_t>(start[1]) + state.Ijk[s.B]);
  }
  RenewStepDivs();
  const TStepDiv& divA = StepDiv[s.A];
  const TStepDiv& divB = StepDiv[s.B];
  const int64_t stepA = divA.D, stepB = divB.D;
  const int64_t sa = divA.Snap(int64_t{start[0]} * 16);
  const int64_t sb = divB.Snap(int64_t{start[1]} * 16);
  const int64_t endA = divA.RoundHalfAway(int64_t{end[0]} * 16);
  const int64_t endB = divB.RoundHalfAway(int64_t{end[1]} * 16);
  const int64_t ea = endA * stepA, eb = endB * stepB;
  const int64_t ca = divA.Snap(int64_t{centre[0]} * 16);
  const int64_t cb = divB.Snap(int64_t{centre[1]} * 16);

  const double r = std::hypot(static_cast<double>(sa - ca), static_cast<double>(sb - cb));
  if (r > 0.0001) {
    // The sweep comes from the program's own points: an arc whose ends differ by less than a
    // step stays the short arc it is, while ends that are the same point make a full circle.
    const double c0 = centre[0] * 16.0, c1 = centre[1] * 16.0;
    const double a0 = VecAngle2Pi(start[0] * 16.0 - c0, start[1] * 16.0 - c1);
    double a1 = VecAngle2Pi(end[0] * 16.0 - c0, end[1] * 16.0 - c1);
    if (state.Motion == 3) {
      if (a1 <= a0) a1 += kTwoPi;
    } else if (a1 >= a0) {
      a1 -= kTwoPi;
    }
    const double sweep = a1 - a0;
    if (!(sa == ea && sb == eb && std::fabs(sweep) < std::numbers::pi)) {
      const double stepLen = static_cast<double>(stepA > stepB ? stepA : stepB);
      const double delta = std::fabs(std::acos((r - stepLen) / (r + stepLen))) / 2;
      const double chords = std::fabs(sweep / delta);
      int64_t n = static_cast<int64_t>(chords);
      if (n > 0 && chords - static_cast<double>(n) > 0.1) ++n;
      const double angleStep = n > 0 ? sweep / static_cast<double>(n) : sweep;
      int appended = 0;
      const int64_t last = n > 1 ? n : 1;
      // The chord ends in steps; the third axis stays where the line ends.
      int64_t p[3];
      p[s.C] = StepDiv[s.C].RoundHalfAway(int64_t{state.Pos[s.C]} * 16);
      for (int64_t k = 1; k <= last; ++k) {
        if (k >= n) {
          p[s.A] = endA;
          p[s.B] = endB;
        } else {
          const double a = a0 + static_cast<double>(k) * angleStep;
          p[s.A] = divA.RoundHalfAway(RoundHalfAway(static_cast<double>(ca) + r * std::cos(a)));
          p[s.B] = divB.RoundHalfAway(RoundHalfAway(static_cast<double>(cb) + r * std::sin(a)));
        }
        appended |= MoveToGrid(state, p, buffer, true);
      }
      if (appended) return 1;
    }
  }
  // A degenerate arc goes to its end point in a straight move.
  return MoveTo(state, int64_t{state.Pos[0]} * 16, int64_t{state.Pos[1]} * 16,
                int64_t{state.Pos[2]} * 16, buffer, true);
}
