#pragma once
// SPLINE entities: their control points and knots as they are read, the checks of their counts,
// and the curve made either of exact cubic Bezier segments or of sampled points. Both run over
// the spline's own parameter range, knot degree to knot (control points), so clamped,
// unclamped and closed knot vectors read alike.

#include <array>
#include <cstdint>
#include <vector>

#include "document/drawing/dxf_records.h"
#include "toolpath/commands/sample_spline.h"
#include "toolpath/dxf/dxf_entity.h"

using TDxfPoint = std::array<double, 2>;

// Stores a coordinate (axis 0 for group 10, 1 for group 20) into the control point whose index
// is the number of control points given so far: code 5 "73" when all (or none) were announced,
// code 9 "10" or "20" when the coordinate is already there.
void SetSplineCoord(TDxfEntity& e, int axis, double value, int& err);
// Group 40 of a spline, the next knot: code 5 "72" beyond the announced count, code 6 "72"
// when it is smaller than the one before.
void AddSplineKnot(TDxfEntity& e, double value, int& err);

// The checks of a complete spline, in order: degree, knot count, knots given, control-point
// count, control points given, and the knot count against degree + control points + 1.
// Returns err's new value (0 when the spline may be drawn).
int CheckSpline(const TDxfEntity& e, int& err);

// The points of the curve a drawing may evaluate while sampling its splines: a fixed share,
// about 16 m of curve at a tolerance of one micrometre and a second's work, and a share per byte
// of the file, so that the work grows with the drawing. Only a malformed drawing needs more; it
// gets the rest of its splines as coarse as the halvings made so far.
constexpr int64_t DXF_SAMPLE_BUDGET = int64_t{1} << 25;
constexpr int64_t DXF_SAMPLE_BUDGET_PER_BYTE = 256;

// Points along the spline (drawing units) from the shared sampler of sample_spline.h: chords
// before merging shorter than the tolerance, runs of nearly collinear points merged into their
// farthest point. Halving stops 25 levels down, where the curve jumps, and when the budget of
// evaluations is spent.
std::vector<TDxfPoint> SampleSpline(const std::vector<TDxfPoint>& controls,
                                    const std::vector<double>& knots, int degree,
                                    double tolerance, int64_t& budget);

// A cubic spline as its exact Bezier segments, four points each, appended to the entity's
// vertex list in micrometres (NBeziers counts them); false when the spline is not cubic.
bool SplineToBeziers(TDxfEntity& e, bool inches);

// Completes a checked spline into a record: Bezier segments with useG5, else sampled points
// (tolerance: the largest axis step in drawing units) from the budget. True when a record was
// added.
bool FinishSpline(TDxfEntity& e, bool useG5, bool inches, int32_t stepX, int32_t stepY,
                  int64_t& budget, std::vector<TDxf>& records);
