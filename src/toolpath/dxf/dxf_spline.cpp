#include "toolpath/dxf/dxf_spline.h"

#include <algorithm>

#include "toolpath/dxf/dxf_polyline.h"
#include "toolpath/model/toolpath.h"

namespace {

// The range's halves are halved 24 times more at most: where the chords are still not short
// then, the curve jumps.
constexpr int kDxfMaxDepth = 25;

// Blossom value f(t1, t2, t3) of the cubic on span k (knots[k] < knots[k + 1]): de Boor's
// triangle with one argument per level. Each division is by a knot difference that spans
// [knots[k], knots[k + 1]], so none is smaller than the span.
TDxfPoint DxfBlossom(const std::vector<TDxfPoint>& p, const std::vector<double>& u, int k,
                  const double t[3]) {
  TDxfPoint d[4];
  for (int j = 0; j < 4; ++j) d[j] = p[static_cast<size_t>(k - 3 + j)];
  for (int r = 1; r <= 3; ++r) {
    for (int j = 3; j >= r; --j) {
      const int i = k - 3 + j;
      const double lo = u[static_cast<size_t>(i)], hi = u[static_cast<size_t>(i + 4 - r)];
      const double a = (t[r - 1] - lo) / (hi - lo);
      d[j] = {(1 - a) * d[j - 1][0] + a * d[j][0], (1 - a) * d[j - 1][1] + a * d[j][1]};
    }
  }
  return d[3];
}

}  // namespace

void SetSplineCoord(TDxfEntity& e, int axis, double value, int& err) {
  if (e.ControlsGiven >= e.NControls) {
    SetDxfError(err, GERR_COMMAND, "73");
    return;
  }
  TDxfPoint& c = e.Controls[static_cast<size_t>(e.ControlsGiven)];
  if (c[static_cast<size_t>(axis)] != DXF_ABSENT) {
    SetDxfError(err, GERR_FORMAT2, axis == 0 ? "10" : "20");
    return;
  }
  c[static_cast<size_t>(axis)] = value;
  if (c[static_cast<size_t>(1 - axis)] != DXF_ABSENT) ++e.ControlsGiven;
}

void AddSplineKnot(TDxfEntity& e, double value, int& err) {
  if (e.KnotsGiven >= e.NKnots) {
    SetDxfError(err, GERR_COMMAND, "72");
    return;
  }
  if (e.KnotsGiven > 0 && value < e.Knots[static_cast<size_t>(e.KnotsGiven - 1)]) {
    SetDxfError(err, GERR_NUMBER, "72");
    return;
  }
  e.Knots[static_cast<size_t>(e.KnotsGiven++)] = value;
}

int CheckSpline(const TDxfEntity& e, int& err) {
  if (err) return err;
  if (e.Degree == INT_MAX)
    SetDxfError(err, GERR_NO_PARAM, "71");
  else if (e.NKnots <= 0)
    SetDxfError(err, GERR_NO_PARAM, "72");
  else if (e.KnotsGiven != e.NKnots)
    SetDxfError(err, GERR_NUMBER, "72");
  else if (e.NControls <= 0)
    SetDxfError(err, GERR_NO_PARAM, "73");
  else if (e.ControlsGiven != e.NControls)
    SetDxfError(err, GERR_NUMBER, "73");
  else if (e.Degree + e.NControls + 1 != e.NKnots)
    SetDxfError(err, GERR_NUMBER, "72");
  return err;
}

std::vector<TDxfPoint> SampleSpline(const std::vector<TDxfPoint>& controls,
                                    const std::vector<double>& knots, int degree,
                                    double tolerance, int64_t& budget) {
  std::vector<TSplinePoint> cps;
  cps.reserve(controls.size());
  for (const TDxfPoint& c : controls) cps.push_back({c[0], c[1], 0});
  std::vector<TDxfPoint> out;
  const auto keep = [&out](const TSplinePoint* p, int action) {
    if (action == 2)
      out.pop_back();
    else if (action == 1)
      out.back() = {p->x, p->y};
    else
      out.push_back({p->x, p->y});
  };
  SampleSpline(cps, knots, keep, tolerance, degree, static_cast<int>(knots.size()), kDxfMaxDepth,
               &budget);
  return out;
}

bool SplineToBeziers(TDxfEntity& e, bool inches) {
  e.NBeziers = 0;
  if (e.Degree != 3) return false;
  const std::vector<double>& u = e.Knots;
  const int n = e.NControls;
  // Spans shorter than this share of the range are points of the curve, not pieces of it.
  const double minSpan = (u[static_cast<size_t>(n)] - u[3]) * 1e-9;
  for (int k = 3; k < n; ++k) {
    const double a = u[static_cast<size_t>(k)], b = u[static_cast<size_t>(k + 1)];
    if (!(b - a > minSpan)) continue;
    const double args[4][3] = {{a, a, a}, {a, a, b}, {a, b, b}, {b, b, b}};
    for (const auto& t : args) {
      const TDxfPoint p = DxfBlossom(e.Controls, u, k, t);
      TDxfVx v;
      v.X = DxfToMicrons(p[0], inches);
      v.Y = DxfToMicrons(p[1], inches);
      e.Vertices.push_back(v);
    }
    ++e.NBeziers;
  }
  return true;
}

bool FinishSpline(TDxfEntity& e, bool useG5, bool inches, int32_t stepX, int32_t stepY,
                  int64_t& budget, std::vector<TDxf>& records) {
  const int p = e.Degree, n = e.NControls;
  // Too few control points for one span, or a range of no length: no curve.
  if (n <= p || !(e.Knots[static_cast<size_t>(n)] > e.Knots[static_cast<size_t>(p)])) return false;
  if (useG5 && SplineToBeziers(e, inches)) return e.NBeziers > 0 && FinishPolyline(e, records);
  double tolerance = std::max(stepX, stepY) / 1000.0;
  if (inches) tolerance /= 25.4;
  for (const TDxfPoint& q : SampleSpline(e.Controls, e.Knots, p, tolerance, budget)) {
    TDxfVx v;
    v.X = DxfToMicrons(q[0], inches);
    v.Y = DxfToMicrons(q[1], inches);
    e.Vertices.push_back(v);
  }
  return FinishPolyline(e, records);
}
