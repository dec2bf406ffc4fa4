#pragma once
// Flattening of a B-spline into points within a tolerance: the points are handed to a callback
// that appends (0), replaces the last (1) or removes the last (2) point. The G5 curves and the
// SPLINE entities of drawings both flatten through it. Also the G5 curve's flattening buffer
// callback.

#include <cstdint>
#include <functional>
#include <vector>

#include "common/math/geometry.h"

struct TSplinePoint {
  double x = 0, y = 0, w = 0;  // w is never read
};

using TSplinePointFn = std::function<void(const TSplinePoint* point, int action)>;

// A curve that jumps (a knot of too high a multiplicity) never gets its chords short: the
// halving of the parameter range stops at this depth (the range's halves are at depth 1), and
// after this many curve points in one call, and the piece is taken as a chord as it is.
constexpr int SPLINE_MAX_DEPTH = 48;
constexpr int64_t SPLINE_MAX_POINTS = int64_t{1} << 19;

// Points along the spline over its own parameter range, knots[degree] to knots[n] for n control
// points, so that clamped, unclamped and closed knot vectors flatten alike: the range is halved
// until each piece's chord is shorter than the tolerance, a point within the tolerance of the
// last one kept is dropped, and runs of nearly collinear points are merged into their farthest
// point. Halving stops at maxDepth and when the budget of evaluations is spent; without a
// budget, each call may evaluate SPLINE_MAX_POINTS points. A spline whose knots are fewer than
// degree + n + 1 or fall, or whose range has no length, gives no points. A piece whose hull lies
// within half the tolerance of the last chord's line is not halved further: its points would
// only move the pending point to its end, so a long straight stretch costs a few points.
void SampleSpline(const std::vector<TSplinePoint>& controlPoints, const std::vector<double>& knots,
                  const TSplinePointFn& callback, double tolerance, int degree, int knotCount,
                  int maxDepth = SPLINE_MAX_DEPTH, int64_t* budget = nullptr);
// The curve point at parameter t in knot span i, for degree r (de Boor).
TSplinePoint DeBoorPoint(const std::vector<TSplinePoint>& controlPoints,
                         const std::vector<double>& knots, int r, double t, int i);
// The callback of the toolpath's G5 curves: into gToolpath.Points, rounded half away from zero.
void AddSplinePoint(const TSplinePoint* point, int action);
// The same into the given points.
void AddSplinePointTo(std::vector<Txy>& points, const TSplinePoint* point, int action);
