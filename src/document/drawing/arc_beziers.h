#pragma once
// A circular arc as cubic Bezier curves, the way vector paths hold arcs.

#include <array>

#include "common/math/geometry.h"

// The arc about centre from start to end, in a plane whose y grows downwards: motion 2 runs
// with growing angles (a clockwise arc of a y-up drawing), 3 against them. The sweep is cut
// into pieces of 90 degrees, a rest of 90 to 120 degrees into two halves. points receives the
// start and three points per piece (two handles and the piece's end, the last piece ending
// exactly at end); returns their number, 0 for an arc whose end is its start.
int ArcToBeziers(int motion, const std::array<double, 2>& start, const std::array<double, 2>& end,
                 const std::array<double, 2>& centre, std::array<TPointF, 13>& points);
