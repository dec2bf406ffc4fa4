// B-spline flattening: the parameter range is halved until each piece's chord is shorter than
// the tolerance, and runs of nearly collinear chord ends are merged into their farthest point;
// pieces that lie along the last chord's line are merged whole without being halved.

#include "toolpath/commands/sample_spline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// A line through two points closer than this has no direction.
constexpr double kMinLineNorm = 1e-12;
constexpr double kNoLine = 1e50;
// A knot difference no larger than this is taken as none: de Boor's step keeps the point.
constexpr double kMinKnotSpan = 1e-12;
// The hull of a piece is worked out up to this degree; higher ones are halved point by point.
constexpr int kMaxHullDegree = 8;
// The share of the tolerance a piece's hull keeps clear of the strip's edge, for the rounding of
// the points evaluated inside it.
constexpr double kHullMargin = 1e-3;

template <class T>
T Clamped(T v, T lo, T hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

class TSampler {
 public:
  TSampler(const std::vector<TSplinePoint>& cps, const std::vector<double>& knots,
           const TSplinePointFn& emit, double tolerance, int degree, int knotCount, int maxDepth,
           int64_t& budget)
      : Cps(cps),
        Knots(knots),
        Emit(emit),
        Tol(tolerance),
        Tol2(tolerance * tolerance),
        Degree(degree),
        N(static_cast<int>(cps.size())),
        MaxDepth(maxDepth),
        IsBezier(IsCubicBezier(cps, knots, degree, knotCount)),
        Budget(budget) {}

  void Run() {
    const double u0 = Knots[static_cast<size_t>(Degree)];
    const double u1 = Knots[static_cast<size_t>(N)];
    const TSplinePoint a = At(u0);
    const TSplinePoint b = At(u1);
    Emit(&a, 0);
    Last = a;
    const double tm = (u0 + u1) / 2;
    const TSplinePoint m = At(tm);
    Subdivide(a, m, u0, tm, 1);
    Subdivide(m, b, tm, u1, 1);
    if (HasPending) {
      Emit(nullptr, 2);
      Emit(&Pending, 0);
    }
  }

 private:
  // The span [knots[i], knots[i+1]] of the range [knots[degree], knots[n]] holding t; at the
  // range's end the last span of non-zero length.
  int SpanOf(double t) const {
    const auto first = Knots.begin() + Degree;
    const auto last = Knots.begin() + N;
    if (t >= *last)
      return static_cast<int>(std::lower_bound(first, last + 1, *last) - Knots.begin()) - 1;
    const int i = static_cast<int>(std::upper_bound(first + 1, last, t) - Knots.begin()) - 1;
    return std::clamp(i, Degree, N - 1);
  }

  // One cubic Bezier segment (knots 0 0 0 0 1 1 1 1), as every G5 curve is: de Boor's steps
  // with their knot spans of 1, so the same sums, without the general case's lookups.
  static bool IsCubicBezier(const std::vector<TSplinePoint>& cps,
                            const std::vector<double>& knots, int degree, int knotCount) {
    if (degree != 3 || knotCount != 8 || cps.size() != 4 || knots.size() < 8) return false;
    for (size_t k = 0; k < 8; ++k)
      if (knots[k] != (k < 4 ? 0.0 : 1.0)) return false;
    return true;
  }

  TSplinePoint BezierAt(double t) const {
    double x[4], y[4];
    for (size_t j = 0; j < 4; ++j) {
      x[j] = Cps[j].x;
      y[j] = Cps[j].y;
    }
    const double alpha = t;
    for (int level = 1; level <= 3; ++level) {
      for (int j = 3; j >= level; --j) {
        x[j] = alpha * x[j] + (1 - alpha) * x[j - 1];
        y[j] = alpha * y[j] + (1 - alpha) * y[j - 1];
      }
    }
    return {x[3], y[3], 0};
  }

  TSplinePoint At(double t) {
    --Budget;
    if (IsBezier) return BezierAt(t);
    return DeBoorPoint(Cps, Knots, Degree, t, SpanOf(t));
  }

  // Squared distances spare a root on every comparison with the tolerance.
  static double Dist2(const TSplinePoint& p, const TSplinePoint& q) {
    const double dx = q.x - p.x, dy = q.y - p.y;
    return dx * dx + dy * dy;
  }

  void SetLine(const TSplinePoint& p, const TSplinePoint& b) {
    A = b.y - p.y;
    B = p.x - b.x;
    C = -(A * p.x + B * p.y);
  }

  // The piece [ta, tb] of one knot span as a Bezier curve: its control points are the blossoms
  // of the span's polynomial with ta and tb, and the piece lies in their hull. False where the
  // span borrows control points or knots beyond the ends, or has a knot difference of none.
  bool PieceHull(double ta, double tb, TSplinePoint* hull) const {
    const int i = SpanOf(ta);
    if (Degree > kMaxHullDegree || SpanOf(tb) != i || i < Degree ||
        static_cast<size_t>(i + Degree) >= Knots.size() || i >= N)
      return false;
    for (int h = 0; h <= Degree; ++h) {
      TSplinePoint d[kMaxHullDegree + 1];
      for (int j = 0; j <= Degree; ++j) d[j] = Cps[static_cast<size_t>(i - Degree + j)];
      for (int level = 1; level <= Degree; ++level) {
        const double t = level <= Degree - h ? ta : tb;
        for (int j = Degree; j >= level; --j) {
          const size_t k = static_cast<size_t>(i - Degree + j);
          const double span = Knots[k + static_cast<size_t>(Degree - level + 1)] - Knots[k];
          if (!(span > kMinKnotSpan)) return false;
          const double alpha = (t - Knots[k]) / span;
          d[j].x = alpha * d[j].x + (1 - alpha) * d[j - 1].x;
          d[j].y = alpha * d[j].y + (1 - alpha) * d[j - 1].y;
        }
      }
      hull[h] = d[Degree];
    }
    return true;
  }

  // Every chord end of the piece [ta, tb] would only move the pending point: the piece lies
  // within the strip about the last chord's line, and its end b is not within the tolerance of
  // the last point kept. Its last chord end is b itself, so b is what stays pending; halving the
  // piece further would find the same.
  bool StaysPending(double ta, double tb, const TSplinePoint& b) const {
    const double norm = std::sqrt(A * A + B * B);
    if (norm <= kMinLineNorm || Dist2(Last, b) < Tol2) return false;
    TSplinePoint hull[kMaxHullDegree + 1];
    if (!PieceHull(ta, tb, hull)) return false;
    const double reach = std::fabs(C) / norm + std::fabs(b.x) + std::fabs(b.y);
    const double limit = Tol / 2 * (1 - kHullMargin) - reach * 1e-12;
    for (int h = 0; h <= Degree; ++h) {
      if (std::fabs(A * hull[h].x + B * hull[h].y + C) / norm >= limit) return false;
    }
    return true;
  }

  void Subdivide(const TSplinePoint& a, const TSplinePoint& b, double ta, double tb, int depth) {
    if (Dist2(a, b) >= Tol2 && depth < MaxDepth && Budget > 0) {
      if (StaysPending(ta, tb, b)) {
        Pending = b;
        HasPending = true;
        return;
      }
      const double tm = (ta + tb) / 2;
      const TSplinePoint m = At(tm);
      Subdivide(a, m, ta, tm, depth + 1);
      Subdivide(m, b, tm, tb, depth + 1);
      return;
    }
    if (Dist2(Last, b) < Tol2) return;
    const double norm = std::sqrt(A * A + B * B);
    const double d = norm <= kMinLineNorm ? kNoLine : std::fabs(A * b.x + B * b.y + C) / norm;
    if (d >= Tol / 2) {
      if (HasPending) {
        Emit(&Pending, 1);
        SetLine(Pending, b);
      } else {
        SetLine(Last, b);
      }
      HasPending = false;
      Emit(&b, 0);
      Last = b;
    } else {
      Pending = b;
      HasPending = true;
    }
  }

  const std::vector<TSplinePoint>& Cps;
  const std::vector<double>& Knots;
  const TSplinePointFn& Emit;
  const double Tol;
  const double Tol2;
  const int Degree;
  const int N;  // control points: the range ends at knots[N]
  const int MaxDepth;
  const bool IsBezier;
  int64_t& Budget;
  double A = 0, B = 0, C = 0;  // the line of the last emitted chord: A·x + B·y + C = 0
  TSplinePoint Last;
  TSplinePoint Pending;
  bool HasPending = false;
};

}  // namespace

TSplinePoint DeBoorPoint(const std::vector<TSplinePoint>& controlPoints,
                         const std::vector<double>& knots, int r, double t, int i) {
  if (controlPoints.empty() || knots.empty() || r < 0) return {};
  const int lastCp = static_cast<int>(controlPoints.size()) - 1;
  const int lastKnot = static_cast<int>(knots.size()) - 1;
  // Knot vectors that are not clamped, or too few control points, leave the end spans short
  // of points and knots: the nearest ones stand in for the missing.
  auto cp = [&](int k) { return controlPoints[static_cast<size_t>(Clamped(k, 0, lastCp))]; };
  auto knot = [&](int k) { return knots[static_cast<size_t>(Clamped(k, 0, lastKnot))]; };
  constexpr int kLocal = 16;
  TSplinePoint local[kLocal];
  std::vector<TSplinePoint> heap;
  TSplinePoint* d = local;
  if (r >= kLocal) {
    heap.resize(static_cast<size_t>(r) + 1);
    d = heap.data();
  }
  for (int j = 0; j <= r; ++j) d[j] = cp(i - r + j);
  for (int level = 1; level <= r; ++level) {
    for (int j = r; j >= level; --j) {
      const int k = i - r + j;
      const double span = knot(k + r - level + 1) - knot(k);
      const double alpha = span > kMinKnotSpan ? (t - knot(k)) / span : 0;
      d[j].x = alpha * d[j].x + (1 - alpha) * d[j - 1].x;
      d[j].y = alpha * d[j].y + (1 - alpha) * d[j - 1].y;
      d[j].w = alpha * d[j].w + (1 - alpha) * d[j - 1].w;
    }
  }
  return d[r];
}

void SampleSpline(const std::vector<TSplinePoint>& controlPoints, const std::vector<double>& knots,
                  const TSplinePointFn& callback, double tolerance, int degree, int knotCount,
                  int maxDepth, int64_t* budget) {
  const int64_t n = static_cast<int64_t>(controlPoints.size());
  if (degree < 0 || n <= degree || knotCount < n + degree + 1 ||
      static_cast<size_t>(knotCount) > knots.size() || !(tolerance > 0))
    return;
  const auto end = knots.begin() + knotCount;
  if (!std::is_sorted(knots.begin(), end) ||
      !(knots[static_cast<size_t>(n)] > knots[static_cast<size_t>(degree)]))
    return;
  int64_t ownBudget = SPLINE_MAX_POINTS;
  TSampler(controlPoints, knots, callback, tolerance, degree, knotCount, maxDepth,
           budget ? *budget : ownBudget)
      .Run();
}
