#pragma once
// Flattening of a B-spline into points within a tolerance: the points are handed to a callback
// that appends (0), replaces the last (1) or removes the last (2) point. Also the G5 curve's
// flattening buffer callback.

#include <functional>
#include <vector>

#include "common/math/geometry.h"

struct TSplinePoint {
  double x = 0, y = 0, w = 0;  // w is never read
};

using TSplinePointFn = std::function<void(const TSplinePoint* point, int action)>;

void SampleSpline(const std::vector<TSplinePoint>& controlPoints, const std::vector<double>& knots,
                  const TSplinePointFn& callback, double tolerance, int degree, int knotCount);
// The curve point at parameter t in knot span i, for degree r.
TSplinePoint DeBoorPoint(const std::vector<TSplinePoint>& controlPoints,
                         const std::vector<double>& knots, int r, double t, int i);
// The callback of the toolpath's G5 curves: into gToolpath.Points, rounded half away from zero.
void AddSplinePoint(const TSplinePoint* point, int action);
// The same into the given points.
void AddSplinePointTo(std::vector<Txy>& points, const TSplinePoint* point, int action);
