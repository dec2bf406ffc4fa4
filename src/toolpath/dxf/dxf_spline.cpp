#include "toolpath/dxf/dxf_spline.h"

#include <algorithm>
#include <cmath>

#include "toolpath/dxf/dxf_polyline.h"
#include "toolpath/model/toolpath.h"

namespace {

// Halving the parameter more often than this finds no shorter chord: the curve jumps there.
constexpr int kDxfMaxHalvings = 24;

// The span [knots[i], knots[i+1]] of the parameter range [knots[p], knots[n]] holding t; at the
// range's end the last span of non-zero length.
int FindDxfSpan(const std::vector<double>& u, int p, int n, double t) {
  const auto first = u.begin() + p;
  const auto last = u.begin() + n;  // knots[n], the range's end
  if (t >= *last) return static_cast<int>(std::lower_bound(first, last + 1, *last) - u.begin()) - 1;
  const int i = static_cast<int>(std::upper_bound(first + 1, last, t) - u.begin()) - 1;
  return std::clamp(i, p, n - 1);
}

class TDxfSplineSampler {
 public:
  TDxfSplineSampler(const std::vector<TDxfPoint>& controls, const std::vector<double>& knots,
                    int degree, double tolerance, int64_t& budget)
      : Controls(controls), Knots(knots), Degree(degree), Tol(tolerance),
        N(static_cast<int>(controls.size())), Budget(budget) {}

  std::vector<TDxfPoint> Run() {
    const double t0 = Knots[static_cast<size_t>(Degree)], t1 = Knots[static_cast<size_t>(N)];
    const TDxfPoint a = At(t0), b = At(t1);
    Emit(a);
    Last = a;
    const double tm = (t0 + t1) / 2;
    const TDxfPoint m = At(tm);
    Subdivide(a, m, t0, tm, 0);
    Subdivide(m, b, tm, t1, 0);
    if (HasPending) Out.back() = Pending;
    return std::move(Out);
  }

 private:
  TDxfPoint At(double t) {
    --Budget;
    return DeBoorPoint(Controls, Knots, Degree, t, FindDxfSpan(Knots, Degree, N, t));
  }
  void Emit(const TDxfPoint& p) { Out.push_back(p); }
  void SetLine(const TDxfPoint& p, const TDxfPoint& b) {
    La = b[1] - p[1];
    Lb = p[0] - b[0];
    Lc = -(La * p[0] + Lb * p[1]);
  }

  void Subdivide(const TDxfPoint& a, const TDxfPoint& b, double ta, double tb, int depth) {
    if (depth < kDxfMaxHalvings && Budget > 0 && std::hypot(b[0] - a[0], b[1] - a[1]) >= Tol) {
      const double tm = (ta + tb) / 2;
      const TDxfPoint m = At(tm);
      Subdivide(a, m, ta, tm, depth + 1);
      Subdivide(m, b, tm, tb, depth + 1);
      return;
    }
    if (std::hypot(b[0] - Last[0], b[1] - Last[1]) < Tol) return;
    const double norm = std::sqrt(La * La + Lb * Lb);
    const double d = norm < 1e-12 ? 1e50 : std::fabs(La * b[0] + Lb * b[1] + Lc) / norm;
    if (d >= Tol / 2) {
      if (HasPending) {
        Out.back() = Pending;
        SetLine(Pending, b);
      } else {
        SetLine(Last, b);
      }
      HasPending = false;
      Emit(b);
      Last = b;
    } else {
      Pending = b;
      HasPending = true;
    }
  }

  const std::vector<TDxfPoint>& Controls;
  const std::vector<double>& Knots;
  const int Degree;
  const double Tol;
  const int N;
  int64_t& Budget;
  std::vector<TDxfPoint> Out;
  double La = 0, Lb = 0, Lc = 0;
  TDxfPoint Last{}, Pending{};
  bool HasPending = false;
};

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

TDxfPoint DeBoorPoint(const std::vector<TDxfPoint>& controls, const std::vector<double>& knots,
                      int degree, double t, int span) {
  TDxfPoint d[DXF_MAX_DEGREE + 1];
  for (int j = 0; j <= degree; ++j) d[j] = controls[static_cast<size_t>(span - degree + j)];
  for (int r = 1; r <= degree; ++r) {
    for (int j = degree; j >= r; --j) {
      const int i = span - degree + j;
      const double lo = knots[static_cast<size_t>(i)];
      const double den = knots[static_cast<size_t>(i + degree - r + 1)] - lo;
      const double a = den > 1e-12 ? (t - lo) / den : 0;
      d[j] = {(1 - a) * d[j - 1][0] + a * d[j][0], (1 - a) * d[j - 1][1] + a * d[j][1]};
    }
  }
  return d[degree];
}

std::vector<TDxfPoint> SampleSpline(const std::vector<TDxfPoint>& controls,
                                    const std::vector<double>& knots, int degree,
                                    double tolerance, int64_t& budget) {
  return TDxfSplineSampler(controls, knots, degree, tolerance, budget).Run();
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
