#pragma once
// The outline of an elliptic workpiece as a polygon fine enough to stand for it.

#include <cstdint>
#include <vector>

#include "common/math/geometry.h"

// Appends the polygon of the ellipse inscribed in the box of 2a x 2b micrometres at the origin,
// from (2a, b) clockwise on screen (y-down), not closed. Its segments stray no more than about
// 50 µm from the curve where it bends most. False, with nothing appended, when the ellipse bends
// too tightly for that (smallest radius of curvature 50 µm or less) or has no extent.
bool AppendStoneEllipse(std::vector<Txy>& contour, int32_t a, int32_t b);
