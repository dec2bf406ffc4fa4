// G5 cubic curves as chords: the curve is flattened into the toolpath's point buffer within
// one motor step, and the chords are sent as X/Y moves.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/math/rounding.h"
#include "toolpath/commands/sample_spline.h"
#include "toolpath/commands/step_grid.h"
#include "toolpath/model/toolpath.h"

namespace {

// A curve far longer than any table gets a coarser tolerance, so that its chords stay this
// many at most.
constexpr double kMaxChords = 1 << 17;


}  // namespace

void AddSplinePointTo(std::vector<Txy>& points, const TSplinePoint* point, int action) {
  if (action == 2) {
    if (!points.empty()) points.pop_back();
    return;
  }
  if (!point) return;
  const Txy p{RoundToInt(point->x), RoundToInt(point->y)};
  if (action == 1 && !points.empty()) {
    points.back() = p;
  } else if (action == 0) {
    points.push_back(p);
  }
}

void AddSplinePoint(const TSplinePoint* point, int action) {
  AddSplinePointTo(gToolpath.Points, point, action);
}

int TToolpath::SplineTo(const TGState& state, TVecCmd& buffer) {
  const double x0 = LineEnd[0] * 16.0, y0 = LineEnd[1] * 16.0;
  const double x3 = state.Pos[0] * 16.0, y3 = state.Pos[1] * 16.0;
  const std::vector<TSplinePoint> cps = {
      {x0, y0, 0},
      {x0 + state.Ijk[0] * 16.0, y0 + state.Ijk[1] * 16.0, 0},
      {x3 + state.P * 16.0, y3 + state.Q * 16.0, 0},
      {x3, y3, 0}};
  static const std::vector<double> kKnots = {0, 0, 0, 0, 1, 1, 1, 1};
  double tolerance = Step[0];
  for (int i = 1; i < 3; ++i)
    if (Step[i] > tolerance) tolerance = Step[i];
  const double polygon = std::hypot(cps[1].x - cps[0].x, cps[1].y - cps[0].y) +
                         std::hypot(cps[2].x - cps[1].x, cps[2].y - cps[1].y) +
                         std::hypot(cps[3].x - cps[2].x, cps[3].y - cps[2].y);
  if (polygon / tolerance > kMaxChords) tolerance = polygon / kMaxChords;

  Points.clear();
  // Into this toolpath's own buffer: a worker of the read generates into a toolpath of its own.
  SampleSpline(
      cps, kKnots,
      [this](const TSplinePoint* point, int action) { AddSplinePointTo(Points, point, action); },
      tolerance, 3, static_cast<int>(kKnots.size()));

  const int64_t endX = SnapToStep(int64_t{state.Pos[0]} * 16, Step[0]);
  const int64_t endY = SnapToStep(int64_t{state.Pos[1]} * 16, Step[1]);
  int appended = 0;
  const size_t count = Points.size();
  // The first point is the start, where the tool already is; the last is the exact end.
  for (size_t i = 1; i < count; ++i) {
    const bool last = i + 1 == count;
    const int64_t x = last ? endX : SnapToStep(Points[i].x, Step[0]);
    const int64_t y = last ? endY : SnapToStep(Points[i].y, Step[1]);
    const int64_t dx = (x - GridPos[0]) / Step[0];
    const int64_t dy = (y - GridPos[1]) / Step[1];
    if (dx == 0 && dy == 0) continue;
    if (std::abs(dx) > VEC_MAX_DELTA || std::abs(dy) > VEC_MAX_DELTA) {
      appended |= MoveTo(state, x, y, GridPos[2], buffer, true);
      continue;
    }
    TVecCmd c;
    c.Dx = static_cast<int16_t>(dx);
    c.Dy = static_cast<int16_t>(dy);
    AddCmd(buffer, c, state);
    GridPos[0] = x;
    GridPos[1] = y;
    appended = 1;
  }
  if (appended) return 1;
  return MoveTo(state, int64_t{state.Pos[0]} * 16, int64_t{state.Pos[1]} * 16, GridPos[2], buffer,
                true);
}
